/*
 * Writes one animator parameter at start and leaves the playback itself to the animator; on an
 * object without an Animator, Start returns early and the parameter is not written.
 */
#include "game/world/AnimationController.h"

#include "engine/core/Animator.h"
#include "engine/core/Log.h"
#include "game/gameplay/SceneRef.h"

namespace rr::game {

void AnimationController::Start() {
    Animator* a = Need(GetComponent<Animator>(), *this, "the animator");
    if (!a) return;
    a->SetFloat("Direction", -1.0f);
    Log::Debug("AnimationController on " + gameObject()->path() + ": Direction -1");
}

void AnimationController::Describe(Reflect<AnimationController>& r) {
    r.method("ReverseAnimation", &AnimationController::ReverseAnimation);
}

RR_REGISTER(AnimationController)

}  // namespace rr::game
