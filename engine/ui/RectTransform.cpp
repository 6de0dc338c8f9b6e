/*
 * Registers the layout settings by name for reflection; the screen rectangle and size stay out of
 * the list, being results of the last layout.
 */
#include "engine/ui/RectTransform.h"

namespace rr {

void RectTransform::Describe(Reflect<RectTransform>& r) {
    r.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("ignoreSafeArea", &RectTransform::ignoreSafeArea);
}
RR_REGISTER(RectTransform)

}  // namespace rr
