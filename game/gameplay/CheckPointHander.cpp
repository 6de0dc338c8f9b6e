/*
 * Opens a checkpoint objective and keeps its count: revealing the first target comes first, then
 * the panel and the total, and each later UpdateTargetCount call raises the count and rewrites the
 * text.
 */
#include "game/gameplay/CheckPointHander.h"

#include "game/gameplay/TargetChain.h"
#include "game/state/GameKeys.h"

namespace rr::game {

void CheckPointHander::Start() {
    // When no first target can be revealed, the panel is not switched on and the total is not
    // counted.
    if (!RevealFirstTarget(CheckPoints, *this)) return;
    InitTargets();
}

void CheckPointHander::InitTargets() {
    if (!Need(CheckPointTarget, *this, "CheckPointTarget")) return;
    CheckPointTarget->SetActive(true);
    // Counted once at the start, because a passed checkpoint destroys itself and a later count
    // would miss it.
    maxTargetCount = gameObject()->childCount();
    ShowCount();
}

void CheckPointHander::UpdateTargetCount() {
    ++currentTargetCount;
    ShowCount();
}

void CheckPointHander::ShowCount() {
    if (Need(TargetText, *this, "TargetText")) TargetText->SetText(TargetCountText(currentTargetCount, maxTargetCount));
}

void CheckPointHander::Describe(Reflect<CheckPointHander>& r) {
    r.field("CheckPoints", &CheckPointHander::CheckPoints)
        .field("CheckPointTarget", &CheckPointHander::CheckPointTarget)
        .field("currentTargetCount", &CheckPointHander::currentTargetCount)
        .field("maxTargetCount", &CheckPointHander::maxTargetCount)
        .field("TargetText", &CheckPointHander::TargetText)
        .method(calls::InitTargets.data(), &CheckPointHander::InitTargets)
        .method("UpdateTargetCount", &CheckPointHander::UpdateTargetCount);
}
RR_REGISTER(CheckPointHander)

}  // namespace rr::game
