#pragma once
// The last stage of a scene load: every reference a file wrote as a path found among the built
// objects, a batch a step. A path from a root takes the first root of that name that has the
// rest of the path; "./" paths start from the prefab instance they were written in.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneBuilder.h"

namespace rr {

/// Finds the objects the pending references of one build name.
class SceneResolver {
public:
    /// Resolves among what `builder` built, reporting to `errors`.
    SceneResolver(const SceneFiles& files, const SceneBuilder& builder, SceneLoadErrors& errors)
        : files_(files), builder_(builder), errors_(errors) {}

    /// Fills reference `i` of the builder's list, unless a later override replaced its field.
    void Resolve(size_t i);

private:
    GameObject* ChildNamed(const GameObject* parent, std::string_view name);
    GameObject* Below(GameObject* o, std::string_view path);
    GameObject* Find(const PendingRef& r, bool& outsidePrefab);
    void FieldError(const PendingRef& r, const std::string& what);

    const SceneFiles& files_;
    const SceneBuilder& builder_;
    SceneLoadErrors& errors_;
    std::unordered_map<std::string_view, std::vector<GameObject*>> rootsByName_;
    std::unordered_map<const GameObject*, std::unordered_map<std::string_view, GameObject*>> childIndex_;
};

}  // namespace rr
