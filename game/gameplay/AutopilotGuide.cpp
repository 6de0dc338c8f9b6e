#include "game/gameplay/AutopilotGuide.h"

#include "engine/vehicle/Autopilot.h"
#include "game/gameplay/CheckPointController.h"
#include "game/gameplay/FinishPoint.h"
#include "game/gameplay/LevelFail.h"
#include "game/gameplay/LevControllerT.h"
#include "game/gameplay/ObjectController.h"
#include "game/gameplay/PhotoController.h"
#include "game/world/EnemyScript.h"
#include "game/world/Fan.h"

namespace rr::game {

namespace {

// How many targets past the shown one the autopilot looks ahead to.
constexpr size_t kLookAhead = 3;

// The chain from `first` on through the link each target keeps to its successor.
template <typename T, typename Next>
std::vector<GameObject*> Chain(T* first, Next next) {
    std::vector<GameObject*> out;
    for (T* c = first; c && out.size() <= kLookAhead; ) {
        out.push_back(c->gameObject());
        GameObject* n = (c->*next).get();
        c = n ? n->template GetComponent<T>() : nullptr;
    }
    return out;
}

template <typename T>
T* Shown(const GameObject* root) {
    for (T* c : root->GetComponentsInChildren<T>())
        if (c->gameObject()->activeInHierarchy()) return c;
    return nullptr;
}

}  // namespace

std::vector<GameObject*> CurrentTargets() {
    // Looked up once per scene, not by name every physics step.
    static Ref<GameObject> tasksRoot;
    if (!tasksRoot) tasksRoot = GameObject::Find("Tasks");
    GameObject* tasks = tasksRoot.get();
    if (!tasks) return {};
    // The task being played is the one active task of the scene.
    for (int i = 0; i < tasks->childCount(); ++i) {
        GameObject* task = tasks->GetChild(i);
        if (!task->activeInHierarchy()) continue;
        // The band's stop at the bazaar stays once reached: nothing is left to drive to there.
        if (auto* c = Shown<CheckPointController>(task))
            return c->reachedStop() ? std::vector<GameObject*>{} : Chain(c, &CheckPointController::NextCheckPoint);
        if (auto* c = Shown<ObjectController>(task)) return Chain(c, &ObjectController::NextObject);
        if (auto* c = Shown<PhotoController>(task)) return Chain(c, &PhotoController::NextPhoto);
        // The finish and the race's banner are targets until they are reached; after that the
        // win plays out and nothing is left to drive to.
        if (auto* c = Shown<FinishPoint>(task)) return c->islevelWin ? std::vector<GameObject*>{} : std::vector{c->gameObject()};
        if (auto* c = Shown<LevControllerT>(task)) return c->PlayerWin ? std::vector<GameObject*>{} : std::vector{c->gameObject()};
        if (auto* c = Shown<EnemyScript>(task); c && !c->CollisionFlage) return {c->gameObject()};  // the thief
    }
    return {};
}

namespace {
// Named as the game is linked in, so `autodrive` and --autopilot drive to the task's targets
// and keep off the red pads and the fans' blades, as a player who sees them would.
const bool kGuided = [] {
    Autopilot::SetGuide(CurrentTargets);
    Autopilot::SetKeepOff([](const GameObject& o) { return o.GetComponent<LevelFail>() || o.GetComponent<Fan>(); });
    return true;
}();
}  // namespace

}  // namespace rr::game
