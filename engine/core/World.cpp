/*
 * Runs the frame and the life cycle of objects and components. Frame calls systems, component
 * lists, scheduled calls and routines in a fixed order, then FlushDeferred destroys what was
 * queued meanwhile. Activation flows from AddRoot through SetActiveInHierarchy and AttachComponent
 * to EnableComponent, which queues a Start for the next RunStarts. Handlers may change the world
 * while it is being walked, so a removed list entry becomes null until Compact, and the queues
 * hold handles that are looked up again before use.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace rr {

// ---- the frame -------------------------------------------------------------------------------

void World::Frame(float realSeconds) {
    inFrame_ = true;
    Time& time = Time::Get();
    time.Advance(realSeconds);
    for (System* s : systems_) s->BeginFrame();

    RunStarts();

    fixedAccumulator_ += time.deltaTime;
    const double step = time.fixedDeltaTime;
    // Spends game time in whole steps and keeps the rest: 0.05 s at a step of 0.02 s runs two
    // steps and carries 0.01 s into the next frame. A step of zero would never use up the
    // accumulator, hence the second test.
    while (fixedAccumulator_ >= step && step > 0) {
        fixedAccumulator_ -= step;
        RunList(kFixed);
        for (System* s : systems_) s->FixedStep(static_cast<float>(step));
    }

    RunList(kUpdate);
    scheduler_.Run(time.time);
    RunRoutines();
    RunList(kLate);
    for (System* s : systems_) s->EndFrame();
    for (System* s : systems_) s->Draw();
    inFrame_ = false;
    // Comes after inFrame_ is cleared, because the work run here may free objects.
    FlushDeferred();
}

void World::RunStarts() {
    // Starts that activate further objects give those their Start in the same pass.
    while (!pendingStart_.empty()) {
        std::vector<Handle> batch;
        // Swapping leaves the member empty, so Start handlers can queue more without disturbing
        // the loop over this batch.
        batch.swap(pendingStart_);
        for (Handle h : batch) {
            auto* c = static_cast<Component*>(Object::Lookup(h));
            // A component disabled before its Start is dropped here and queued again when enabled.
            // One enabled twice before its Start has two handles queued, and started_ stops the
            // second.
            if (!c || !c->live_ || c->started_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void World::RunList(List l) {
    auto& list = lists_[l];
    const size_t n = list.size();  // components added during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Null marks a component unregistered since the last Compact. One enabled during this
        // frame is listed already but gets no calls until its Start has run.
        if (!c || !c->started_) continue;
        switch (l) {
            case kUpdate: c->Update(); break;
            case kLate: c->LateUpdate(); break;
            case kFixed: c->FixedUpdate(); break;
        }
    }
}

void World::RunRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        // The entry is held by pointer, so it stays put when a routine starts another and the
        // vector grows. Such a new routine lies beyond n and has already had its first Tick.
        RoutineEntry* e = routines_[i].get();
        if (e->dead) continue;
        if (!Object::Lookup(e->owner)) {
            e->dead = true;
            continue;
        }
        if (e->routine.Tick()) e->dead = true;
    }
    // Entries are erased only after the pass, so the indices above hold while routines run.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& e) { return e->dead; }),
                    routines_.end());
}

size_t World::liveRoutines() const {
    size_t n = 0;
    for (const auto& e : routines_) n += e->dead ? 0 : 1;
    return n;
}

void World::StartRoutine(Component* c, const std::string& name, Routine r) {
    GameObject* go = c->gameObject();
    if (!go || !go->activeInHierarchy()) {
        Log::Error("routine " + name + " not started: " + (go ? go->path() : std::string("?")) + " is inactive");
        return;
    }
    auto e = std::make_unique<RoutineEntry>();
    e->owner = c->handle();
    e->object = go;
    e->name = Name(name);
    e->routine = std::move(r);
    // Taken before the move, and used instead of routines_.back(), because the first Tick may
    // itself start routines and append them.
    RoutineEntry* raw = e.get();
    routines_.push_back(std::move(e));
    // A routine runs to its first wait at once.
    if (raw->routine.Tick()) raw->dead = true;
}

void World::StopRoutines(const Component* c, Name name) {
    Handle h = c->handle();
    // Only marks the entries; RunRoutines frees them later, so a routine can stop itself from
    // within its own Tick.
    for (auto& e : routines_)
        if (e->owner == h && (name.empty() || e->name == name)) e->dead = true;
}

// ---- activation ------------------------------------------------------------------------------

void World::Register(Component* c) {
    const TypeInfo& t = c->typeInfo();
    const bool wants[3] = {t.hasUpdate, t.hasLateUpdate, t.hasFixedUpdate};
    for (int l = 0; l < 3; ++l) {
        // An index of 0 or more means the component is already in that list, so registering twice
        // adds nothing.
        if (!wants[l] || c->listIndex_[l] >= 0) continue;
        c->listIndex_[l] = static_cast<int>(lists_[l].size());
        lists_[l].push_back(c);
    }
}

void World::Unregister(Component* c) {
    for (int l = 0; l < 3; ++l) {
        int& i = c->listIndex_[l];
        if (i < 0) continue;
        // The slot is emptied rather than erased, since RunList may be walking this list and the
        // other components' indices must stay true.
        lists_[l][static_cast<size_t>(i)] = nullptr;
        i = -1;
        listDirty_[l] = true;
    }
}

void World::EnableComponent(Component* c) {
    if (c->live_) return;
    // Set before OnEnable runs, so a handler that enables again returns at once and one that
    // disables finds the component fully registered.
    c->live_ = true;
    Register(c);
    if (!c->started_) pendingStart_.push_back(c->handle());
    c->OnEnable();
}

void World::DisableComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    // Leaves the lists before OnDisable. Routines go on, as they end with the object's activity or
    // the component's destruction, not with its being disabled.
    Unregister(c);
    c->OnDisable();
}

void World::AttachComponent(Component* c) {
    GameObject* go = c->gameObject();
    if (!go->activeInHierarchy_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Checked again because Awake may have disabled the component, deactivated its object or
    // queued its destruction.
    if (c->enabled_ && go->activeInHierarchy_ && !c->destroying_) EnableComponent(c);
}

void World::SetActiveInHierarchy(GameObject* root, bool active) {
    // Flags first for the whole subtree, so handlers see a consistent hierarchy; handlers may
    // then change it again, which the loops below respect.
    std::vector<GameObject*> nodes;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* n = stack.back();
        stack.pop_back();
        nodes.push_back(n);
        // Children are pushed in reverse so that they are popped in order: a root with children A
        // and B gives root, A, everything active below A, then B. A child switched off itself is
        // skipped with its subtree, which is inactive either way.
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it)
            if ((*it)->activeSelf_) stack.push_back(*it);
    }
    for (GameObject* n : nodes) n->activeInHierarchy_ = active;
    GameObject::SceneChanged();

    for (GameObject* n : nodes) {
        if (n->activeInHierarchy_ != active) continue;  // a handler already changed it back
        // Index loop: a handler may add components to this object.
        for (size_t i = 0; i < n->components_.size(); ++i) {
            Component* c = n->components_[i].get();
            if (c->destroying_) continue;
            if (active) {
                // A handler of an earlier component may have switched the object off, and the rest
                // must then not wake.
                if (!n->activeInHierarchy_) break;
                AttachComponent(c);
            } else {
                DisableComponent(c);
            }
        }
        if (!active)
            for (auto& e : routines_)
                if (e->object == n) e->dead = true;  // routines end with their object's activity
    }
}

void World::AddRoot(GameObject* root) {
    if (root->inWorld_) return;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* n = stack.back();
        stack.pop_back();
        n->inWorld_ = true;
        for (GameObject* c : n->children_) stack.push_back(c);
    }
    // A root that has a parent is reached through that parent's children and is not listed here.
    if (!root->parent_) roots_.push_back(root);
    const bool parentActive = root->parent_ ? root->parent_->activeInHierarchy_ : true;
    if (root->activeSelf_ && parentActive) SetActiveInHierarchy(root, true);
}

// ---- destruction -----------------------------------------------------------------------------

void World::QueueDestroy(Object* o, float delay) {
    if (!o) return;
    if (delay > 0) {
        // The object is not marked as being destroyed until the delay is over. The due time is in
        // game time, so a time scale of 0 holds it back.
        delayed_.push_back(Delayed{o->handle(), Time::Get().time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        // The flag keeps an object from being queued twice.
        if (go->destroying_) return;
        go->destroying_ = true;
        GameObject::SceneChanged();
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (c->destroying_) return;
        c->destroying_ = true;
    }
    destroyQueue_.push_back(o->handle());
}

void World::DestroyComponentNow(Component* c) {
    DisableComponent(c);
    if (c->awoken_) c->OnDestroy();
    // Comes after OnDestroy, so routines and calls started by that handler end as well.
    StopRoutines(c, Name());
    scheduler_.Cancel(c, Name());
    GameObject* go = c->owner_;
    auto& v = go->components_;
    auto it = std::find_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; });
    // Erasing the owning pointer frees the component, so c must not be used after this.
    if (it != v.end()) v.erase(it);
}

void World::DestroyNow(Object* o) {
    if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyComponentNow(c);
        return;
    }
    auto* go = static_cast<GameObject*>(o);
    // Deactivating first runs OnDisable across the whole active subtree before the first
    // OnDestroy.
    if (go->inWorld_ && go->activeInHierarchy_) SetActiveInHierarchy(go, false);
    // OnDestroy for everything below, parents first.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* n = stack.back();
        stack.pop_back();
        for (size_t i = 0; i < n->components_.size(); ++i) {
            Component* c = n->components_[i].get();
            DisableComponent(c);
            Unregister(c);
            if (c->awoken_) {
                // Cleared before the call, so OnDestroy cannot run twice for this component.
                c->awoken_ = false;
                c->OnDestroy();
            }
            StopRoutines(c, Name());
        }
        for (GameObject* ch : n->children_) stack.push_back(ch);
    }
    // The pointer must leave its parent's list or roots_ before the delete, or later walks would
    // follow freed memory.
    if (GameObject* p = go->parent_) {
        auto& v = p->children_;
        v.erase(std::remove(v.begin(), v.end(), go), v.end());
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
    }
    go->parent_ = nullptr;
    delete go;
}

void World::FlushDeferred() {
    if (!delayed_.empty()) {
        const double now = Time::Get().time;
        std::vector<Delayed> keep;
        for (const Delayed& d : delayed_) {
            // A due object joins destroyQueue_ and is destroyed by the loop below in this same
            // flush; one already gone gives null, which QueueDestroy ignores.
            if (d.due <= now)
                QueueDestroy(Object::Lookup(d.object), 0);
            else if (Object::Lookup(d.object))
                keep.push_back(d);
        }
        delayed_.swap(keep);
    }
    // Destroy handlers may destroy more; loop until quiet.
    while (!destroyQueue_.empty()) {
        std::vector<Handle> batch;
        batch.swap(destroyQueue_);
        // Looked up one by one, since destroying a parent earlier in the batch may already have
        // freed a queued child.
        for (Handle h : batch)
            if (Object* o = Object::Lookup(h)) DestroyNow(o);
    }
    // End-of-frame work (a scene swap) comes after this frame's destruction.
    while (!endOfFrame_.empty()) {
        // Work added by these functions runs in this flush too, but objects they queue for
        // destruction wait for the next one.
        auto work = std::move(endOfFrame_);
        endOfFrame_.clear();
        for (auto& fn : work) fn();
    }
    Compact();
}

// Closes the gaps left by Unregister, keeping the order: A, null, B becomes A, B, and B's index
// goes from 2 to 1. It must not run during RunList, which walks by index.
void World::Compact() {
    for (int l = 0; l < 3; ++l) {
        if (!listDirty_[l]) continue;
        auto& list = lists_[l];
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[w] = list[r];
            list[w]->listIndex_[l] = static_cast<int>(w);
            ++w;
        }
        list.resize(w);
        listDirty_[l] = false;
    }
}

void World::UnloadScene() {
    for (System* s : systems_) s->SceneUnloading();
    // Collected first, because DestroyNow erases from roots_.
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_)
        if (!r->persistent_) doomed.push_back(r);
    if (!doomed.empty()) GameObject::SceneChanged();
    for (GameObject* r : doomed) {
        // Set by hand as these objects bypass QueueDestroy, which now ignores requests for them
        // from their own handlers.
        r->destroying_ = true;
        DestroyNow(r);
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [](const Delayed& d) { return !Object::Lookup(d.object); }),
                   delayed_.end());
    Compact();
}

void World::Clear() {
    // No handlers: the world is going away (or a test is starting afresh).
    for (GameObject* r : roots_) {
        std::vector<GameObject*> stack{r};
        while (!stack.empty()) {
            GameObject* n = stack.back();
            stack.pop_back();
            for (auto& c : n->components_) {
                // With live_ false and the indices at -1, DisableComponent and Unregister do
                // nothing for these components while they are deleted.
                c->live_ = false;
                for (int& i : c->listIndex_) i = -1;
            }
            for (GameObject* ch : n->children_) stack.push_back(ch);
        }
        delete r;
    }
    roots_.clear();
    GameObject::SceneChanged();
    for (auto& l : lists_) l.clear();
    pendingStart_.clear();
    routines_.clear();
    destroyQueue_.clear();
    delayed_.clear();
    endOfFrame_.clear();
    scheduler_.Clear();
    fixedAccumulator_ = 0;
}

// Only forgets the pointer and does not free the system. It must not be called from a system's own
// hook, because Frame is then iterating over systems_.
void World::RemoveSystem(System* s) { systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end()); }

}  // namespace rr
