#pragma once
// Base of every script component. Lifecycle handlers are no-ops unless overridden; the engine
// only walks the per-frame lists of the types that override Update, LateUpdate or FixedUpdate.
#include <string>
#include <string_view>

#include "engine/core/Name.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace rr {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    static constexpr const char* kTypeName = "Component";
    static void Describe(Reflect<Component>& r);
    /// The registered description of this component's own type.
    virtual const TypeInfo& typeInfo() const;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    /// Enables or disables the component; runs OnEnable / OnDisable when that changes liveness.
    void SetEnabled(bool on);
    /// Enabled and on an object active in the hierarchy of the running world.
    bool isActiveAndEnabled() const { return live_; }

    // Lifecycle, in the order a component meets them.
    /// Once, when its object is first active in the hierarchy. Fields are set by then.
    virtual void Awake() {}
    /// Each time it becomes enabled and active in the hierarchy.
    virtual void OnEnable() {}
    /// Each time it stops being enabled and active (also just before destruction).
    virtual void OnDisable() {}
    /// Once, before its first Update, after every Awake of the same load.
    virtual void Start() {}
    /// Every frame.
    virtual void Update() {}
    /// Every frame, after every Update, scheduled call and routine of the frame.
    virtual void LateUpdate() {}
    /// Every physics step (fixed game time), so never while the time scale is 0.
    virtual void FixedUpdate() {}
    /// When destroyed, if Awake had run.
    virtual void OnDestroy() {}

    // Contacts, delivered after the physics step to both objects involved.
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    /// The player tapped this object's collider.
    virtual void OnPointerTap() {}

    // Names, reached through the type's description.
    /// Runs the named method of this component once after `delay` game seconds.
    void Invoke(Name method, float delay);
    /// Runs it after `first` game seconds and then every `period` until cancelled.
    void InvokeRepeating(Name method, float first, float period);
    /// Removes every pending call of that name on this component.
    void CancelInvoke(Name method);
    /// Removes every pending call on this component.
    void CancelInvoke();
    bool IsInvoking(Name method) const;

    /// Starts the routine method of that name.
    void StartCoroutine(Name method);
    /// Starts an already-made routine under a name (for StopCoroutine).
    void StartCoroutine(const std::string& name, Routine r);
    void StopCoroutine(Name name);
    void StopAllCoroutines();

    /// Sends a named message to this component's own object.
    bool SendMessage(Name method, const Value& arg = {});

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroying_ = false;
    int listIndex_[3] = {-1, -1, -1};
};

}  // namespace rr

#include "engine/core/GameObject.h"
