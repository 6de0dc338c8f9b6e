/*
 * Keeps the score of a photo task. Start reveals the first spot and sets up the counter in the
 * same call, with no delay, and each finished spot then reports through UpdateTargetCount.
 */
#include "game/gameplay/PhotosHander.h"

#include "game/gameplay/TargetChain.h"
#include "game/state/GameKeys.h"

namespace rr::game {

void PhotosHander::Start() {
    // An empty chain ends the setup here, leaving the counter panel as the scene has it.
    if (!RevealFirstTarget(Photos, *this)) return;
    InitTargets();
}

void PhotosHander::InitTargets() {
    if (!Need(PhotoTarget, *this, "PhotoTarget")) return;
    PhotoTarget->SetActive(true);
    // Counts the children rather than the Photos entries, so any child that is not a photo spot
    // would raise the total.
    maxTargetCount = gameObject()->childCount();
    ShowCount();
}

void PhotosHander::UpdateTargetCount() {
    ++currentTargetCount;
    ShowCount();
}

void PhotosHander::ShowCount() {
    if (Need(TargetText, *this, "TargetText")) TargetText->SetText(TargetCountText(currentTargetCount, maxTargetCount));
}

void PhotosHander::Describe(Reflect<PhotosHander>& r) {
    r.field("Photos", &PhotosHander::Photos)
        .field("PhotoTarget", &PhotosHander::PhotoTarget)
        .field("currentTargetCount", &PhotosHander::currentTargetCount)
        .field("maxTargetCount", &PhotosHander::maxTargetCount)
        .field("TargetText", &PhotosHander::TargetText)
        .method(calls::InitTargets.data(), &PhotosHander::InitTargets)
        .method("UpdateTargetCount", &PhotosHander::UpdateTargetCount);
}
RR_REGISTER(PhotosHander)

}  // namespace rr::game
