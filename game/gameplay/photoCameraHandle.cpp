/*
 * Pairs per-frame aiming with a single delayed capture; the two do not depend on each other, so
 * the picture is taken even while playertrans is empty.
 */
#include "game/gameplay/photoCameraHandle.h"

#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {
constexpr float kShutterDelay = 0.2f;
}  // namespace

void photoCameraHandle::Start() { Invoke(calls::Captured, kShutterDelay); }

void photoCameraHandle::Update() {
    if (playertrans) transform().LookAt(playertrans->transform().position());
}

void photoCameraHandle::Captured() {
    // The order matters: an empty flash also silences the shutter message, while an empty gameplay
    // still leaves the flash showing.
    if (!Need(flash, *this, "flash")) return;
    flash->SetActive(true);
    if (!Need(gameplay, *this, "gameplay")) return;
    gameplay->SendMessage(messages::TuKhichMeriPhoto);
}

void photoCameraHandle::Describe(Reflect<photoCameraHandle>& r) {
    r.field("playertrans", &photoCameraHandle::playertrans)
        .field("flash", &photoCameraHandle::flash)
        .field("gameplay", &photoCameraHandle::gameplay)
        .method(calls::Captured.data(), &photoCameraHandle::Captured);
}
RR_REGISTER(photoCameraHandle)

}  // namespace rr::game
