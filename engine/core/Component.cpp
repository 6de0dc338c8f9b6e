/*
 * Connects a component to its object and to the running world. Lookups go to the owner, while
 * enabling, timed calls and routines are handed to World, with methods named by text first
 * resolved through the type's description. A name that does not resolve is logged and nothing is
 * scheduled or started.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace rr {

void Component::Describe(Reflect<Component>&) {}
RR_REGISTER(Component)

const TypeInfo& Component::typeInfo() const { return TypeOf<Component>(); }

// Needs an owner, as does name(); CompareTag and SendMessage check for one and return false
// without it.
Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

bool Component::CompareTag(std::string_view tag) const { return owner_ && owner_->CompareTag(tag); }

void Component::SetEnabled(bool on) {
    // Setting the same state again does nothing, so the handlers do not run twice.
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored, but the world is told only for an active object that is not
    // being destroyed.
    if (!owner_ || !owner_->activeInHierarchy() || destroying_) return;
    if (on)
        World::Get().AttachComponent(this);
    else
        World::Get().DisableComponent(this);
}

namespace {

const MethodInfo* ReachableForCall(const Component* c, Name method, const char* what) {
    const MethodInfo* m = c->typeInfo().FindMethod(method);
    if (!m) {
        Log::Error(std::string(what) + ": " + c->typeInfo().name + " has no method " + method.str());
        return nullptr;
    }
    // Scheduled calls carry no argument, so a method that wants one is refused now, not when its
    // time comes.
    if (m->arg != ArgKind::None) {
        Log::Error(std::string(what) + ": " + c->typeInfo().name + "." + method.str() + " takes an argument");
        return nullptr;
    }
    return m;
}

}  // namespace

void Component::Invoke(Name method, float delay) {
    // The final 0 is the period, marking a single call. A negative delay counts as 0.
    if (const MethodInfo* m = ReachableForCall(this, method, "Invoke"))
        World::Get().scheduler().Add(this, m, Time::Get().time + std::max(delay, 0.0f), 0);
}

void Component::InvokeRepeating(Name method, float first, float period) {
    if (period <= 1e-5f) {
        Log::Error("InvokeRepeating " + method.str() + ": the period must be above 0.00001 s");
        return;
    }
    if (const MethodInfo* m = ReachableForCall(this, method, "InvokeRepeating"))
        World::Get().scheduler().Add(this, m, Time::Get().time + std::max(first, 0.0f), period);
}

void Component::CancelInvoke(Name method) { World::Get().scheduler().Cancel(this, method); }

void Component::CancelInvoke() { World::Get().scheduler().Cancel(this, Name()); }

bool Component::IsInvoking(Name method) const { return World::Get().scheduler().IsPending(this, method); }

void Component::StartCoroutine(Name method) {
    const MethodInfo* m = typeInfo().FindMethod(method);
    // Ordinary methods are refused as well; only one described as a routine may start here.
    if (!m || !m->routine) {
        Log::Error("StartCoroutine: " + typeInfo().name + " has no routine " + method.str());
        return;
    }
    m->call(this, Value{});
}

void Component::StartCoroutine(const std::string& name, Routine r) { World::Get().StartRoutine(this, name, std::move(r)); }

void Component::StopCoroutine(Name name) { World::Get().StopRoutines(this, name); }

// An empty Name selects every routine of this component, just as it selects every pending call in
// CancelInvoke().
void Component::StopAllCoroutines() { World::Get().StopRoutines(this, Name()); }

bool Component::SendMessage(Name method, const Value& arg) { return owner_ && owner_->SendMessage(method, arg); }

namespace detail {
void StartRoutineOn(Component* c, const std::string& name, Routine r) { World::Get().StartRoutine(c, name, std::move(r)); }
}  // namespace detail

}  // namespace rr
