#pragma once
// One declaration per component of what scene files may set and what may be reached by name.
//
//   class Timer : public Component {
//       RR_TYPE(Timer)
//   public:
//       float MaxTime = 0;
//       Ref<Text> TimerText;
//       void StartTimer(float t);
//   };
//   void Timer::Describe(Reflect<Timer>& r) {
//       r.field("MaxTime", &Timer::MaxTime).field("TimerText", &Timer::TimerText)
//        .method("StartTimer", &Timer::StartTimer);
//   }
//   RR_REGISTER(Timer)
//
// Loading, cloning, dumping, named messages, scheduled calls, routines and control bindings all
// read this one description.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Name.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace rr {

class Component;
class GameObject;
struct TypeInfo;

/// One call a UI control makes: a method of a component on a target object, with a constant
/// argument (or, when the constant is none and the method takes one, the control's own value).
struct ControlBinding {
    Ref<GameObject> target;
    const TypeInfo* type = nullptr;
    Name method;
    Value arg;
};
using Bindings = std::vector<ControlBinding>;

/// A file-backed asset (a sound clip, a picture, a font) named by its path under content/.
/// Scene files and reflection see only the path (a String field); the asset is loaded through
/// T::Load(path) -> std::shared_ptr<T> (which caches) on first use and again when the path changes.
template <class T>
struct Asset {
    std::string path;  // must stay the first member: reflection addresses it as the field
    Asset() = default;
    Asset(std::string p) : path(std::move(p)) {}  // NOLINT
    /// The loaded asset, or nullptr when the path is empty or fails to load.
    T* get() const {
        if (path != loadedPath_ || (!loaded_ && !path.empty() && !tried_)) {
            loaded_ = path.empty() ? nullptr : T::Load(path);
            loadedPath_ = path;
            tried_ = true;
        }
        return loaded_.get();
    }
    std::shared_ptr<T> shared() const {
        get();
        return loaded_;
    }
    /// Points at an asset made in code (a downloaded picture, a generated clip).
    void Set(std::shared_ptr<T> a, std::string label = "<runtime>") {
        loaded_ = std::move(a);
        path = loadedPath_ = std::move(label);
        tried_ = true;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

private:
    mutable std::shared_ptr<T> loaded_;
    mutable std::string loadedPath_;
    mutable bool tried_ = false;
};

/// Calls every binding in order. `dynamicArg` is passed where a binding has no constant.
void InvokeBindings(const Bindings& bindings, const Value& dynamicArg = {});

/// A field a scene file may set. Scalars are element 0 of a one-element view.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    const FieldCodec* codec = nullptr;  ///< how values of `kind` are copied, stored and shown
    bool array = false;
    const TypeInfo* (*refType)() = nullptr;  ///< component type of a ComponentRef
    std::function<size_t(const Component*)> size;
    std::function<void(Component*, size_t)> resize;
    /// Address of element i: bool*, int*, float*, std::string*, glm::vec2/3/4*, glm::quat*,
    /// RefBase* for both reference kinds, ControlBinding* for bindings.
    std::function<void*(Component*, size_t)> at;
    /// The same address, for reading only.
    std::function<const void*(const Component*, size_t)> get;
};

/// A method reachable by name.
struct MethodInfo {
    std::string name;
    Name id;
    ArgKind arg = ArgKind::None;
    bool routine = false;  ///< returns a Routine; calling it starts the routine on the component
    std::function<void(Component*, const Value&)> call;
};

/// Everything the engine knows about one component type.
struct TypeInfo {
    std::string name;
    const TypeInfo* parent = nullptr;
    std::function<std::unique_ptr<Component>()> create;  ///< empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<std::unique_ptr<MethodInfo>> methods;
    std::vector<std::pair<uint32_t, const MethodInfo*>> byId;
    bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(Name n) const {
        for (const auto& [id, m] : byId)
            if (id == n.id()) return m;
        return nullptr;
    }
    /// True when this type is `other` or derives from it.
    bool IsA(const TypeInfo* other) const;
};

/// All registered component types, by name.
class Registry {
public:
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
    static void Add(TypeInfo* t);
};

template <class T>
const TypeInfo& TypeOf();

namespace detail {

template <class M>
struct FieldTraits;
template <> struct FieldTraits<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct FieldTraits<int> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct FieldTraits<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct FieldTraits<std::string> { static constexpr FieldKind kind = FieldKind::String; };
template <> struct FieldTraits<glm::vec2> { static constexpr FieldKind kind = FieldKind::Vec2; };
template <> struct FieldTraits<glm::vec3> { static constexpr FieldKind kind = FieldKind::Vec3; };
template <> struct FieldTraits<glm::vec4> { static constexpr FieldKind kind = FieldKind::Vec4; };
template <> struct FieldTraits<glm::quat> { static constexpr FieldKind kind = FieldKind::Quat; };
template <> struct FieldTraits<Ref<GameObject>> { static constexpr FieldKind kind = FieldKind::ObjectRef; };
template <> struct FieldTraits<ControlBinding> { static constexpr FieldKind kind = FieldKind::Binding; };
template <class T>
struct FieldTraits<Asset<T>> { static constexpr FieldKind kind = FieldKind::String; };
template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    static const TypeInfo* refType() { return &TypeOf<T>(); }
};

template <class E>
auto* ElementAddress(E& e) {
    using B = std::remove_const_t<E>;
    using V = std::conditional_t<std::is_const_v<E>, const void, void>;
    if constexpr (std::is_base_of_v<RefBase, B>)
        return static_cast<V*>(static_cast<std::conditional_t<std::is_const_v<E>, const RefBase, RefBase>*>(&e));
    else if constexpr (requires { e.path; e.shared(); })
        return static_cast<V*>(&e.path);  // an Asset: the field is its path
    else
        return static_cast<V*>(&e);
}

template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
    else if constexpr (std::is_same_v<D, GameObject*>) return ArgKind::Object;
    else static_assert(sizeof(A) == 0, "reachable methods take none, int, float, bool, string or GameObject*");
}

template <class A>
decltype(auto) ArgFrom(const Value& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>) return v.AsInt();
    else if constexpr (std::is_same_v<D, float>) return v.AsFloat();
    else if constexpr (std::is_same_v<D, bool>) return v.AsBool();
    else if constexpr (std::is_same_v<D, std::string>) return v.AsString();
    else return v.AsObject();
}

void StartRoutineOn(Component* c, const std::string& name, Routine r);

template <class M>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

}  // namespace detail

/// The builder a component's Describe fills in.
template <class T>
class Reflect {
public:
    explicit Reflect(TypeInfo& info) : info_(info) {}

    /// Takes every field and method of a described base class.
    template <class B>
    Reflect& base() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo& b = TypeOf<B>();
        info_.parent = &b;
        for (const auto& f : b.fields) info_.fields.push_back(f);
        for (const auto& m : b.methods) addMethod(std::make_unique<MethodInfo>(*m));
        return *this;
    }

    template <class M>
    Reflect& field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        if constexpr (detail::IsVector<M>::value) {
            using E = typename M::value_type;
            f.kind = detail::FieldTraits<E>::kind;
            f.array = true;
            if constexpr (requires { detail::FieldTraits<E>::refType(); }) f.refType = &detail::FieldTraits<E>::refType;
            f.size = [member](const Component* c) { return (static_cast<const T*>(c)->*member).size(); };
            f.resize = [member](Component* c, size_t n) { (static_cast<T*>(c)->*member).resize(n); };
            f.at = [member](Component* c, size_t i) { return detail::ElementAddress((static_cast<T*>(c)->*member)[i]); };
            f.get = [member](const Component* c, size_t i) {
                return detail::ElementAddress((static_cast<const T*>(c)->*member)[i]);
            };
        } else {
            f.kind = detail::FieldTraits<M>::kind;
            if constexpr (requires { detail::FieldTraits<M>::refType(); }) f.refType = &detail::FieldTraits<M>::refType;
            f.size = [](const Component*) { return size_t(1); };
            f.resize = [](Component*, size_t) {};
            f.at = [member](Component* c, size_t) { return detail::ElementAddress(static_cast<T*>(c)->*member); };
            f.get = [member](const Component* c, size_t) { return detail::ElementAddress(static_cast<const T*>(c)->*member); };
        }
        f.codec = &CodecOf(f.kind);
        for (auto& existing : info_.fields)
            if (existing.name == f.name) {
                existing = std::move(f);
                return *this;
            }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class... A>
    Reflect& method(const char* name, R (T::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "reachable methods take at most one argument");
        static_assert(std::is_same_v<R, void> || std::is_same_v<R, Routine>);
        auto m = std::make_unique<MethodInfo>();
        m->name = name;
        m->id = Name(name);
        if constexpr (sizeof...(A) == 1) m->arg = detail::ArgKindOf<A...>();
        m->routine = std::is_same_v<R, Routine>;
        std::string nameCopy = name;
        m->call = [fn, nameCopy](Component* c, const Value& v) {
            T* t = static_cast<T*>(c);
            if constexpr (std::is_same_v<R, Routine>) {
                if constexpr (sizeof...(A) == 0) detail::StartRoutineOn(c, nameCopy, (t->*fn)());
                else detail::StartRoutineOn(c, nameCopy, (t->*fn)(detail::ArgFrom<A...>(v)));
            } else {
                if constexpr (sizeof...(A) == 0) (t->*fn)();
                else (t->*fn)(detail::ArgFrom<A...>(v));
            }
            (void)v;
        };
        addMethod(std::move(m));
        return *this;
    }

private:
    void addMethod(std::unique_ptr<MethodInfo> m) {
        for (auto& [id, existing] : info_.byId)
            if (id == m->id.id()) {
                existing = m.get();
                info_.methods.push_back(std::move(m));
                return;
            }
        info_.byId.emplace_back(m->id.id(), m.get());
        info_.methods.push_back(std::move(m));
    }
    TypeInfo& info_;
};

class Component;

/// The description of T, built on first use from T::Describe.
template <class T>
const TypeInfo& TypeOf() {
    static TypeInfo* info = [] {
        auto* t = new TypeInfo();
        t->name = T::kTypeName;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t->create = [] { return std::unique_ptr<Component>(new T()); };
        using Base = Component;
        t->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Base::*)()>;
        t->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Base::*)()>;
        t->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Base::*)()>;
        Reflect<T> r(*t);
        T::Describe(r);
        Registry::Add(t);
        return t;
    }();
    return *info;
}

}  // namespace rr

/// Inside a component class: its registered name and its Describe declaration.
#define RR_TYPE(T)                                   \
public:                                              \
    static constexpr const char* kTypeName = #T;     \
    static void Describe(::rr::Reflect<T>& r);       \
    const ::rr::TypeInfo& typeInfo() const override { return ::rr::TypeOf<T>(); } \
private:

/// In the component's .cpp: registers the type at start-up so scene files can name it.
#define RR_REGISTER(T) \
    static const ::rr::TypeInfo& rr_registered_##T [[maybe_unused]] = ::rr::TypeOf<T>();
