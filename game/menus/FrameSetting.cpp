#include "game/menus/FrameSetting.h"

#include "engine/core/Screen.h"

namespace rr::game {
namespace {

constexpr int kTargetFrameRate = 600;  // far above any display: the display's own rate decides

}  // namespace

void FrameSetting::Start() { Screen::Get().targetFrameRate = kTargetFrameRate; }

void FrameSetting::Describe(Reflect<FrameSetting>&) {}
RR_REGISTER(FrameSetting)

}  // namespace rr::game
