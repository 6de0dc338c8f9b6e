/*
 * Exposes the blur's amount to reflection under its text name.
 */
#include "engine/render/MotionBlur.h"

namespace rr {

void MotionBlur::Describe(Reflect<MotionBlur>& r) { r.field("amount", &MotionBlur::amount); }
RR_REGISTER(MotionBlur)

}  // namespace rr
