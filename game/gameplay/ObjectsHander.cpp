/*
 * Keeps the score of an object hunt. Start reveals the first object and schedules InitTargets,
 * which fixes the total and writes the first label; after that each pickup calls
 * UpdateTargetCount, which rewrites it.
 */
#include "game/gameplay/ObjectsHander.h"

#include "game/gameplay/TargetChain.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {
constexpr float kCounterDelay = 1.0f;
}  // namespace

void ObjectsHander::Start() {
    // Without a first object there is nothing to collect, so the counter is not scheduled either.
    if (!RevealFirstTarget(Objects, *this)) return;
    Invoke(calls::InitTargets, kCounterDelay);
}

void ObjectsHander::InitTargets() {
    if (!Need(ObjectTarget, *this, "ObjectTarget")) return;
    ObjectTarget->SetActive(true);
    if (!Need(ObjectTimer, *this, "ObjectTimer")) return;
    ObjectTimer->SetActive(true);
    // The total comes from the children, not from the Objects list: with five children the label
    // reads "0 / 5" even if the list holds fewer entries.
    maxTargetCount = gameObject()->childCount();
    ShowCount();
}

void ObjectsHander::UpdateTargetCount() {
    ++currentTargetCount;
    ShowCount();
}

void ObjectsHander::ShowCount() {
    // A missing label costs only the display; the count itself has already moved on.
    if (Need(TargetText, *this, "TargetText")) TargetText->SetText(TargetCountText(currentTargetCount, maxTargetCount));
}

void ObjectsHander::Describe(Reflect<ObjectsHander>& r) {
    r.field("Objects", &ObjectsHander::Objects)
        .field("ObjectTimer", &ObjectsHander::ObjectTimer)
        .field("ObjectTarget", &ObjectsHander::ObjectTarget)
        .field("currentTargetCount", &ObjectsHander::currentTargetCount)
        .field("maxTargetCount", &ObjectsHander::maxTargetCount)
        .field("TargetText", &ObjectsHander::TargetText)
        .method(calls::InitTargets.data(), &ObjectsHander::InitTargets)
        .method("UpdateTargetCount", &ObjectsHander::UpdateTargetCount);
}
RR_REGISTER(ObjectsHander)

}  // namespace rr::game
