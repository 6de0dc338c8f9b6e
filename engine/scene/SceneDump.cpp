#include "engine/scene/SceneDump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/scene/Euler.h"

namespace rr {

using json = nlohmann::json;

namespace {

// A float as the shortest decimal that reads back to the same float, so the dump shows 0.1 and
// not 0.10000000149011612, and loading it gives the identical value.
json Number(float f) {
    if (!std::isfinite(f)) return nullptr;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

json Vec(const float* v, int n) {
    json a = json::array();
    for (int i = 0; i < n; ++i) a.push_back(Number(v[i]));
    return a;
}

json Vec3(const glm::vec3& v) { return Vec(&v.x, 3); }

json PathOf(const Object* o) {
    if (auto* go = dynamic_cast<const GameObject*>(o)) return go->path();
    return nullptr;
}

json ComponentRefOf(const Object* o, const FieldInfo& f) {
    auto* c = dynamic_cast<const Component*>(o);
    if (!c || !c->gameObject()) return nullptr;
    const GameObject* go = c->gameObject();
    const TypeInfo* want = f.refType ? f.refType() : nullptr;
    if (want && go->GetComponent(*want) == c) return go->path();
    return json{{"path", go->path()}, {"type", c->typeInfo().name}};
}

json BindingOf(const ControlBinding& b) {
    json j = {{"target", b.target.get() ? json(b.target->path()) : json(nullptr)},
              {"component", b.type ? json(b.type->name) : json(nullptr)},
              {"method", b.method.str()}};
    switch (b.arg.kind()) {
        case ArgKind::None: break;
        case ArgKind::Int: j["arg"] = b.arg.AsInt(); break;
        case ArgKind::Float: j["arg"] = Number(b.arg.AsFloat()); break;
        case ArgKind::Bool: j["arg"] = b.arg.AsBool(); break;
        case ArgKind::String: j["arg"] = b.arg.AsString(); break;
        case ArgKind::Object: j["arg"] = {{"object", b.arg.AsObject() ? json(b.arg.AsObject()->path()) : json(nullptr)}}; break;
    }
    return j;
}

json Element(Component* c, const FieldInfo& f, size_t i) {
    void* p = f.at(c, i);
    switch (f.kind) {
        case FieldKind::Bool: return *static_cast<bool*>(p);
        case FieldKind::Int: return *static_cast<int*>(p);
        case FieldKind::Float: return Number(*static_cast<float*>(p));
        case FieldKind::String: return *static_cast<std::string*>(p);
        case FieldKind::Vec2: return Vec(&static_cast<glm::vec2*>(p)->x, 2);
        case FieldKind::Vec3: return Vec(&static_cast<glm::vec3*>(p)->x, 3);
        case FieldKind::Vec4: return Vec(&static_cast<glm::vec4*>(p)->x, 4);
        case FieldKind::Quat: return Vec3(EulerDegrees(*static_cast<glm::quat*>(p)));
        case FieldKind::ObjectRef: return PathOf(static_cast<RefBase*>(p)->object());
        case FieldKind::ComponentRef: return ComponentRefOf(static_cast<RefBase*>(p)->object(), f);
        case FieldKind::Binding: return BindingOf(*static_cast<ControlBinding*>(p));
    }
    return nullptr;
}

}  // namespace

json DumpComponent(const Component* c) {
    json j = {{"type", c->typeInfo().name}, {"enabled", c->enabled()}};
    // Reading a field goes through the same accessors the loader writes with; they take a
    // mutable component but do not change it.
    auto* m = const_cast<Component*>(c);
    for (const FieldInfo& f : c->typeInfo().fields) {
        // A field named like one of the component's own keys is written "field:NAME".
        const std::string key = f.name == "type" || f.name == "enabled" ? "field:" + f.name : f.name;
        if (!f.array) {
            j[key] = Element(m, f, 0);
            continue;
        }
        json a = json::array();
        const size_t n = f.size(m);
        for (size_t i = 0; i < n; ++i) a.push_back(Element(m, f, i));
        j[key] = std::move(a);
    }
    return j;
}

json DumpObject(const GameObject* o) {
    json j = {{"name", o->name()},
              {"path", o->path()},
              {"tag", o->tag()},
              {"active", o->activeSelf()},
              {"layer", o->layer()},
              {"position", Vec3(o->transform().localPosition())},
              {"rotation", Vec3(EulerDegrees(o->transform().localRotation()))},
              {"scale", Vec3(o->transform().localScale())}};
    json comps = json::array();
    for (const auto& c : o->components()) comps.push_back(DumpComponent(c.get()));
    j["components"] = std::move(comps);
    json kids = json::array();
    for (const GameObject* ch : o->children()) kids.push_back(DumpObject(ch));
    j["children"] = std::move(kids);
    return j;
}

json DumpWorld() {
    json objects = json::array();
    for (const GameObject* r : World::Get().roots()) objects.push_back(DumpObject(r));
    return {{"scene", SceneManager::Get().activeScene()}, {"objects", std::move(objects)}};
}

}  // namespace rr
