#pragma once
// The running scene written back as JSON in the shape the scene loader reads, so a scene can be
// read and diffed (`rickshaw --dump-scene NAME`). Each object also carries its "path",
// which the loader ignores.
#include <nlohmann/json.hpp>

namespace rr {

class Component;
class GameObject;

/// {"scene": the active scene's name, "objects": every root of the World in order, active or not}.
nlohmann::json DumpWorld();
/// One object with its components and children.
nlohmann::json DumpObject(const GameObject* o);
/// One component: "type", "enabled" and every field it describes.
nlohmann::json DumpComponent(const Component* c);

}  // namespace rr
