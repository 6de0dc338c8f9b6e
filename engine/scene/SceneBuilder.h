#pragma once
// The third stage of a scene load: the flattened entries made into detached objects, a batch a
// step, their components added and their fields read through each field's codec. References are
// only noted here, with the path written, for the last stage to find once every object exists.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/scene/SceneFlatten.h"

namespace rr {

class Component;
class GameObject;

/// A reference read from a file, waiting for its object.
struct PendingRef {
    RefSlot kind;
    uint32_t index;   ///< the element of a list field
    uint32_t serial;  ///< when the field was written; a later override of it wins
    int file;
    int base;         ///< the prefab instance root "./" paths start from; -1 outside prefabs
    Component* comp;
    const FieldInfo* field;
    const std::string* path;
    const TypeInfo* type;
};

/// The serial of the last override of each reference field.
struct FieldKeyHash {
    /// Hashes a component and one of its fields.
    size_t operator()(const std::pair<const Component*, const FieldInfo*>& k) const noexcept {
        return std::hash<const void*>()(k.first) * 31u ^ std::hash<const void*>()(k.second);
    }
};
using OverriddenRefs = std::unordered_map<std::pair<const Component*, const FieldInfo*>, uint32_t, FieldKeyHash>;

/// Builds the objects of a flattened scene, one entry at a time.
class SceneBuilder {
public:
    /// Builds `ops` of `files`, reporting to `errors`.
    SceneBuilder(const SceneFiles& files, const std::vector<SceneOp>& ops, SceneLoadErrors& errors);
    /// Deletes whatever was built and not taken.
    ~SceneBuilder() { DeleteBuilt(); }

    /// Builds entry `i` (entries are built in order).
    void Build(size_t i);
    /// Deletes every object built.
    void DeleteBuilt();

    /// The built roots, detached; taking them leaves the builder empty.
    std::vector<GameObject*> TakeRoots() { return std::move(roots_); }
    /// The roots built so far.
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// The object of each entry (Make entries only).
    const std::vector<GameObject*>& objects() const { return objs_; }
    /// The references noted, in the order they were read.
    const std::vector<PendingRef>& refs() const { return refs_; }
    /// The reference fields an override wrote, with the serial of that write.
    const OverriddenRefs& overridden() const { return overridden_; }

private:
    enum class Mode { Make, Instance, Override };
    struct ElementContext;

    void BuildOp(const SceneOp& op, size_t i);
    static GameObject* OverrideTarget(GameObject* root, std::string_view path);
    const TypeInfo* TypeNamed(const std::string& name);
    void Apply(GameObject* o, const SceneOp& op, Mode mode);
    void AddComponents(GameObject* o, const nlohmann::json& list, const SceneOp& op);
    void PatchComponents(GameObject* o, const nlohmann::json& map, const SceneOp& op);
    void SetFields(Component* comp, const nlohmann::json& fields, const SceneOp& op, bool overriding);
    void ReadField(Component* comp, const FieldInfo& f, const nlohmann::json& v, const SceneOp& op, bool overriding);
    void ReadElement(Component* comp, const FieldInfo& f, size_t i, const nlohmann::json& v, const SceneOp& op, uint32_t s);
    void ObjectError(int file, const GameObject* o, const std::string& what);
    void FieldError(int file, const Component* c, const FieldInfo& f, long index, const std::string& what);

    const SceneFiles& files_;
    const std::vector<SceneOp>& ops_;
    SceneLoadErrors& errors_;
    std::vector<GameObject*> objs_;
    std::vector<GameObject*> roots_;
    std::vector<PendingRef> refs_;
    OverriddenRefs overridden_;
    uint32_t serial_ = 0;
    std::unordered_map<std::string, const TypeInfo*> types_;
};

}  // namespace rr
