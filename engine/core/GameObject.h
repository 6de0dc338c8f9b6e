#pragma once
// A scene object: name, tag, own active flag, parent, ordered children, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"

namespace rr {

class Component;

class GameObject : public Object {
public:
    /// A detached object, not yet in the running world (scene building, tests).
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    /// A new object in the running world, under `parent` or at the root.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string n);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t);
    /// Exact, case-sensitive comparison.
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    /// Its own flag and every parent's flag, in the running world.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child by index, or nullptr when out of range.
    GameObject* GetChild(int i) const;
    int siblingIndex() const;
    /// Moves to place `i` (clamped) among its siblings, under the same parent.
    void SetSiblingIndex(int i);
    /// Moves under a new parent (nullptr: the root), keeping the world pose unless told not to.
    void SetParent(GameObject* p, bool worldPositionStays = true);
    /// A descendant by relative path "A/B/C" (inactive ones included), or nullptr.
    GameObject* FindChild(std::string_view path) const;
    /// Path from the scene root, "Canvas/HUD/Pause".
    std::string path() const;
    /// True when `o` is this object or below it.
    bool IsAncestorOf(const GameObject* o) const;

    /// Adds a component; in the running world it is created (and enabled) at once.
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(TypeOf<T>()));
    }
    /// First component that is `type` or derives from it.
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponent(TypeOf<T>()));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (c->typeInfo().IsA(&TypeOf<T>())) out.push_back(static_cast<T*>(c.get()));
        return out;
    }
    /// Depth-first from this object; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(FindInChildren(TypeOf<T>(), includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Component*> all;
        CollectInChildren(TypeOf<T>(), includeInactive, all);
        std::vector<T*> out;
        for (auto* c : all) out.push_back(static_cast<T*>(c));
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls the named method on every component that has it, now. False, with one error log
    /// line, when the object is inactive or no component has the method.
    bool SendMessage(Name method, const Value& arg = {});

    /// First active object with that name (or path "A/B"), searching every root.
    static GameObject* Find(std::string_view nameOrPath);
    /// First active object with that tag.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    /// How many finds by name or tag have run: each walks the whole scene, so nothing that runs
    /// every step of a drive may call one (a test counts them).
    static uint64_t searches();
    /// Goes up whenever what a find would return may have changed: an object activated,
    /// deactivated, destroyed, moved in the tree, renamed or retagged.
    static uint64_t sceneChanges();

    /// A copy of `original` with its children and components; references inside the copy point
    /// into the copy. Placed under `parent` (or the root) and created at once.
    static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    static GameObject* Instantiate(const GameObject* original, const glm::vec3& pos, const glm::quat& rot,
                                   GameObject* parent = nullptr);
    /// A detached copy, not in the world (scene building uses this for prefabs).
    static GameObject* CloneDetached(const GameObject* original);

    /// Destroys an object or a component at the end of this frame, or after `delay` game seconds.
    static void Destroy(Object* o, float delay = 0);
    /// Keeps a root object alive across scene loads.
    static void DontDestroyOnLoad(GameObject* o);
    bool persistent() const { return persistent_; }
    /// Destruction has been asked for; it happens at the end of the frame.
    bool destroying() const { return destroying_; }
    bool inWorld() const { return inWorld_; }

private:
    friend class World;
    friend class Component;
    Component* FindInChildren(const TypeInfo& t, bool includeInactive) const;
    static void SceneChanged();
    void CollectInChildren(const TypeInfo& t, bool includeInactive, std::vector<Component*>& out) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool inWorld_ = false;
    bool persistent_ = false;
    bool destroying_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;  // owned
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace rr
