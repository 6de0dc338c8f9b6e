/*
 * Builds and edits the tree of scene objects: it links children to parents, hands objects to the
 * World, searches the tree and clones parts of it. An object starts detached and joins the world
 * through World::AddRoot, either directly as a root or from SetParent once its new parent is in
 * the world. Changes of the effective active flag are passed to World::SetActiveInHierarchy.
 * Cloning copies a detached tree while recording which copy belongs to which original, then
 * redirects references, and only after that lets the copy join. Two file-wide counters record
 * searches and changes that may affect their results.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rr {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Children are owned through raw pointers, so deleting one object deletes its whole subtree,
// before its own components go. The destructor does not unlink the object from its parent's list
// or from the world's roots; whoever deletes it must have done that.
GameObject::~GameObject() {
    for (GameObject* c : children_) delete c;
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto* go = new GameObject(std::move(name));
    if (parent)
        go->SetParent(parent, false);
    else
        World::Get().AddRoot(go);
    return go;
}

GameObject* GameObject::GetChild(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

// Gives -1 for a detached object without a parent, since the world's roots do not list it.
int GameObject::siblingIndex() const {
    const auto& v = parent_ ? parent_->children_ : World::Get().roots();
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

void GameObject::SetSiblingIndex(int i) {
    auto& v = parent_ ? parent_->children_ : World::Get().roots_;
    auto it = std::find(v.begin(), v.end(), this);
    if (it == v.end()) return;  // a detached root has no siblings
    v.erase(it);
    // The index counts places after the object has been taken out. Moving A to 2 in [A, B, C]
    // leaves [B, C], clamps 2 to the range 0..2 and gives [B, C, A]; 9 ends up in the same place
    // and -1 becomes 0.
    v.insert(v.begin() + std::clamp(i, 0, static_cast<int>(v.size())), this);
    SceneChanged();  // the draw order of a UI moves with it
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // A detached object only records its own flag; the effective one is worked out when it joins
    // the world.
    if (!inWorld_ || destroying_) return;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool now = on && parentActive;
    // Under an inactive parent `now` stays false, so switching the object's own flag changes
    // nothing effective and the World is not called.
    if (now != activeInHierarchy_) World::Get().SetActiveInHierarchy(this, now);
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
    if (p == parent_) return;
    SceneChanged();
    // IsAncestorOf counts the object itself, so this also refuses making an object its own parent.
    // Either case would close a loop that path() and the recursive walks never leave.
    if (p && IsAncestorOf(p)) {
        Log::Error("SetParent: " + path() + " cannot go under its own descendant");
        return;
    }
    // The world pose has to be read before parent_ changes, because afterwards it would be worked
    // out against the new parent.
    const glm::vec3 pos = transform_.position();
    const glm::quat rot = transform_.rotation();
    World& w = World::Get();
    if (parent_) {
        auto& v = parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    } else if (inWorld_) {
        w.roots_.erase(std::remove(w.roots_.begin(), w.roots_.end(), this), w.roots_.end());
    }
    parent_ = p;
    if (p)
        p->children_.push_back(this);
    transform_.dirty_ = false;  // force the walk below to reach every descendant
    transform_.MarkDirty();
    if (worldPositionStays) transform_.SetPositionAndRotation(pos, rot);

    const bool worldNow = p ? p->inWorld_ : inWorld_;
    if (worldNow && !inWorld_) {
        w.AddRoot(this);  // a detached object joins the world under its new parent
        return;
    }
    // Reached only by an object that was already in the world and had a parent, since the early
    // return covers p == parent_; it therefore cannot be listed twice among the roots.
    if (!p && inWorld_) w.roots_.push_back(this);
    if (!inWorld_) return;
    const bool now = activeSelf_ && (p ? p->activeInHierarchy_ : true);
    if (now != activeInHierarchy_) w.SetActiveInHierarchy(this, now);
}

// Takes one path segment per pass: "A/B" looks for a child "A", then for "B" below it. An empty
// path gives the object itself. Only the first child with a matching name is followed, so a second
// "A" is not tried when the first has no "B".
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : cur->children_)
            if (c->name_ == seg) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

bool GameObject::IsAncestorOf(const GameObject* o) const {
    for (; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("AddComponent: " + type.name + " cannot be created");
        return nullptr;
    }
    std::unique_ptr<Component> c = type.create();
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    // The owner is set and the component stored first, so code run while attaching already finds
    // it on this object.
    if (inWorld_) World::Get().AttachComponent(raw);
    return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (c->typeInfo().IsA(&type)) return c.get();
    return nullptr;
}

Component* GameObject::FindInChildren(const TypeInfo& t, bool includeInactive) const {
    // The effective flag is false on a detached object, so a detached tree yields nothing unless
    // inactive objects are included.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (Component* c = GetComponent(t)) return c;
    for (GameObject* ch : children_)
        if (Component* c = ch->FindInChildren(t, includeInactive)) return c;
    return nullptr;
}

void GameObject::CollectInChildren(const TypeInfo& t, bool includeInactive, std::vector<Component*>& out) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (c->typeInfo().IsA(&t)) out.push_back(c.get());
    for (GameObject* ch : children_) ch->CollectInChildren(t, includeInactive, out);
}

bool GameObject::SendMessage(Name method, const Value& arg) {
    if (!activeInHierarchy_) {
        Log::Error("SendMessage " + method.str() + " has no receiver: " + path() + " is inactive");
        return false;
    }
    bool received = false;
    // Walks by index and reads the size again each pass, because a called method may add
    // components and reallocate the vector. Components added that way are visited too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        const MethodInfo* m = c->typeInfo().FindMethod(method);
        if (!m) continue;
        // A component whose method takes an argument this one cannot convert to is skipped and
        // does not count as a receiver.
        if (m->arg != ArgKind::None && !arg.ConvertsTo(m->arg)) {
            Log::Error("SendMessage " + method.str() + " to " + path() + ": " + c->typeInfo().name + " takes " +
                       ArgKindName(m->arg) + ", got " + ArgKindName(arg.kind()));
            continue;
        }
        received = true;
        m->call(c, arg);
    }
    if (!received) Log::Error("SendMessage " + method.str() + " has no receiver on " + path());
    return received;
}

namespace {

// Depth-first, parent before children, in sibling order. An inactive or dying node hides its whole
// subtree from the search.
template <class F>
GameObject* FirstActive(const std::vector<GameObject*>& nodes, F&& match) {
    for (GameObject* n : nodes) {
        if (!n->activeInHierarchy() || n->destroying()) continue;
        if (match(n)) return n;
        if (GameObject* f = FirstActive(n->children(), match)) return f;
    }
    return nullptr;
}

template <class F>
void AllActive(const std::vector<GameObject*>& nodes, F&& match, std::vector<GameObject*>& out) {
    for (GameObject* n : nodes) {
        if (!n->activeInHierarchy() || n->destroying()) continue;
        if (match(n)) out.push_back(n);
        AllActive(n->children(), match, out);
    }
}

uint64_t g_searches = 0, g_sceneChanges = 0;

}  // namespace

uint64_t GameObject::searches() { return g_searches; }
uint64_t GameObject::sceneChanges() { return g_sceneChanges; }
void GameObject::SceneChanged() { ++g_sceneChanges; }

void GameObject::SetName(std::string n) {
    name_ = std::move(n);
    SceneChanged();
}

void GameObject::SetTag(std::string t) {
    tag_ = std::move(t);
    SceneChanged();
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    ++g_searches;
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos)
        return FirstActive(World::Get().roots(), [&](GameObject* g) { return g->name_ == nameOrPath; });
    // "Canvas/HUD/Pause" splits into the root name "Canvas" and the rest "HUD/Pause". Unlike a
    // plain name, a path must start at a root. If the rest is not found or not active under one
    // root, the next root of the same name is tried.
    std::string_view first = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
    for (GameObject* r : World::Get().roots()) {
        if (r->name_ != first || !r->activeInHierarchy_ || r->destroying_) continue;
        GameObject* c = r->FindChild(rest);
        // FindChild also returns inactive objects, so the result needs its own check.
        if (c && c->activeInHierarchy_) return c;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    ++g_searches;
    return FirstActive(World::Get().roots(), [&](GameObject* g) { return g->tag_ == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    ++g_searches;
    std::vector<GameObject*> out;
    AllActive(World::Get().roots(), [&](GameObject* g) { return g->tag_ == tag; }, out);
    return out;
}

// ---- cloning ---------------------------------------------------------------------------------

namespace {

void CopyField(const FieldInfo& f, const Component* src, Component* dst) {
    const size_t n = f.size(src);
    // The destination must have as many elements as the source before `at` can address them.
    f.resize(dst, n);
    for (size_t i = 0; i < n; ++i) f.codec->copy(f.get(src, i), f.at(dst, i));
}

// Runs only after the whole tree is copied: a reference may name an object or component that comes
// later in the walk and has no entry in the map until then. Kinds without references have no remap
// function.
void Remap(Component* c, const CloneMap& map) {
    for (const FieldInfo& f : c->typeInfo().fields) {
        if (!f.codec->remap) continue;
        const size_t n = f.size(c);
        for (size_t i = 0; i < n; ++i) f.codec->remap(f.at(c, i), map);
    }
}

// The copies stay detached throughout, so SetActive only stores the flag, AddComponent attaches
// nothing and SetParent merely links. No component joins the world with half-filled fields. The
// persistent flag is not copied.
GameObject* CopyTree(const GameObject* src, CloneMap& map, std::vector<Component*>& made) {
    auto* dst = new GameObject(src->name());
    map[src] = dst;
    dst->SetTag(src->tag());
    dst->SetLayer(src->layer());
    dst->SetActive(src->activeSelf());
    dst->transform().SetLocalPosition(src->transform().localPosition());
    dst->transform().SetLocalRotation(src->transform().localRotation());
    dst->transform().SetLocalScale(src->transform().localScale());
    for (const auto& sc : src->components()) {
        Component* dc = dst->AddComponent(sc->typeInfo());
        if (!dc) continue;
        map[sc.get()] = dc;
        dc->SetEnabled(sc->enabled());
        for (const FieldInfo& f : sc->typeInfo().fields) CopyField(f, sc.get(), dc);
        made.push_back(dc);
    }
    // Each child's subtree is complete before it is linked, and linking in source order keeps the
    // sibling order.
    for (const GameObject* ch : src->children()) CopyTree(ch, map, made)->SetParent(dst, false);
    return dst;
}

}  // namespace

GameObject* GameObject::CloneDetached(const GameObject* original) {
    if (!original) return nullptr;
    CloneMap map;
    std::vector<Component*> made;
    GameObject* copy = CopyTree(original, map, made);
    for (Component* c : made) Remap(c, map);
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject* original, GameObject* parent) {
    GameObject* copy = CloneDetached(original);
    if (!copy) return nullptr;
    copy->SetName(original->name() + "(Clone)");
    if (parent)
        copy->SetParent(parent, false);
    else
        World::Get().AddRoot(copy);
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject* original, const glm::vec3& pos, const glm::quat& rot,
                                    GameObject* parent) {
    GameObject* copy = CloneDetached(original);
    if (!copy) return nullptr;
    copy->SetName(original->name() + "(Clone)");
    if (parent) copy->SetParent(parent, false);
    // The pose is in world space, so it is applied after linking to a parent. A root gets it
    // before AddRoot and so enters the world already in place.
    copy->transform().SetPositionAndRotation(pos, rot);
    if (!parent) World::Get().AddRoot(copy);
    return copy;
}

void GameObject::Destroy(Object* o, float delay) { World::Get().QueueDestroy(o, delay); }

void GameObject::DontDestroyOnLoad(GameObject* o) {
    if (!o) return;
    // A child is first moved to the root with its world pose kept, since the flag is meant for
    // root objects.
    if (o->parent_) o->SetParent(nullptr, true);
    o->persistent_ = true;
}

}  // namespace rr
