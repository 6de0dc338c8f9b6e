#pragma once
// The running world: every live object, the per-frame lists, deferred destruction, scheduled
// calls and routines, and the one function that defines a frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"

namespace rr {

/// An engine service that joins the frame at fixed points (input, physics, rendering, sound).
class System {
public:
    virtual ~System() = default;
    /// Before anything else in the frame (input events are read here).
    virtual void BeginFrame() {}
    /// After the FixedUpdate handlers of each physics step; contacts are dispatched here.
    virtual void FixedStep(float /*dt*/) {}
    /// After LateUpdate (sound; the UI hands its canvases to the renderer here).
    virtual void EndFrame() {}
    /// After every system's EndFrame: the finished frame is drawn, whatever order the systems
    /// were added in.
    virtual void Draw() {}
    /// Just before the objects of a scene are destroyed by a scene load.
    virtual void SceneUnloading() {}
};

class World {
public:
    /// Shorthand for the running Engine's world.
    static World& Get() { return *current_; }

    /// One frame of `realSeconds`:
    ///   time; systems' BeginFrame; Start of components that have not started; fixed steps
    ///   (FixedUpdate, then systems' FixedStep); Update; scheduled calls; routines; LateUpdate;
    ///   systems' EndFrame; systems' Draw; then deferred work: due delayed destroys, destroys, scene swap.
    void Frame(float realSeconds);

    /// Puts a detached root object (and its subtree) into the running world, creating its
    /// components. Objects inactive in the hierarchy are created later, when activated.
    void AddRoot(GameObject* root);
    const std::vector<GameObject*>& roots() const { return roots_; }

    /// Destroys every object now, persistent ones included (tests, shutdown). No handlers run
    /// after this for the removed objects.
    void Clear();
    /// Destroys every non-persistent object now, running their OnDisable and OnDestroy.
    void UnloadScene();

    void AddSystem(System* s) { systems_.push_back(s); }
    void RemoveSystem(System* s);
    /// The first added system of type T, or null.
    template <class T>
    T* FindSystem() const {
        for (System* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    Scheduler& scheduler() { return scheduler_; }

    /// Runs deferred destruction and compaction now (end of frame work, also used by tests).
    void FlushDeferred();

    // Used by GameObject and Component.
    void QueueDestroy(Object* o, float delay);
    void StartRoutine(Component* c, const std::string& name, Routine r);
    void StopRoutines(const Component* c, Name name);  ///< empty name: all of c's
    void SetActiveInHierarchy(GameObject* root, bool active);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void AttachComponent(Component* c);
    void AfterFrameWork(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

    /// True while Frame runs (objects must not be freed then: loads wait for the frame's end).
    bool inFrame() const { return inFrame_; }

    /// Counters for tests and benchmarks.
    size_t liveRoutines() const;

private:
    friend class GameObject;
    friend class Engine;
    static inline World* current_ = nullptr;
    enum List { kUpdate, kLate, kFixed };
    void Register(Component* c);
    void Unregister(Component* c);
    void RunStarts();
    void RunList(List l);
    void RunRoutines();
    void DestroyNow(Object* o);
    void DestroyComponentNow(Component* c);
    void Compact();

    struct RoutineEntry {
        Handle owner;
        GameObject* object;  // only compared, never followed after the owner is gone
        Name name;
        Routine routine;
        bool dead = false;
    };
    struct Delayed {
        Handle object;
        double due;
    };

    std::vector<GameObject*> roots_;  // owned
    std::vector<Component*> lists_[3];
    bool listDirty_[3] = {false, false, false};
    std::vector<Handle> pendingStart_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<Handle> destroyQueue_;
    std::vector<Delayed> delayed_;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<System*> systems_;
    Scheduler scheduler_;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
};

}  // namespace rr
