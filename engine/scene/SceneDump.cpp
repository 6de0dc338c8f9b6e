/*
 * Writes live objects back as JSON, from the world's roots down through children, components and
 * fields. Values go out through the same field codecs the loader reads them with, and a position,
 * rotation and scale are the local ones, as the loader sets them. DumpObject calls itself for each
 * child, so the output nests exactly as the objects do.
 */
#include "engine/scene/SceneDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/Euler.h"

namespace rr {

using json = nlohmann::json;

namespace {

json Vec3(const glm::vec3& v) {
    json a = json::array();
    for (int i = 0; i < 3; ++i) a.push_back(JsonNumber(v[i]));
    return a;
}

}  // namespace

json DumpComponent(const Component* c) {
    json j = {{"type", c->typeInfo().name}, {"enabled", c->enabled()}};
    for (const FieldInfo& f : c->typeInfo().fields) {
        // A field named like one of the component's own keys is written "field:NAME".
        const std::string key = f.name == "type" || f.name == "enabled" ? "field:" + f.name : f.name;
        if (!f.array) {
            j[key] = f.codec->toJson(f.get(c, 0), f);
            continue;
        }
        json a = json::array();
        // An empty list field is still written, as [], so it can be told from a field that is
        // absent.
        const size_t n = f.size(c);
        for (size_t i = 0; i < n; ++i) a.push_back(f.codec->toJson(f.get(c, i), f));
        j[key] = std::move(a);
    }
    return j;
}

// Rotation is converted to Euler degrees because the loader reads it that way. "active" is the
// object's own flag, so an object switched off through its parent still shows true.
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
