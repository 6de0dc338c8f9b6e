#pragma once
// The second stage of a scene load: the parsed files flattened into one list of what to build,
// in build order, with includes spliced in, prefab instances expanded and their overrides listed.
// Nothing is built yet; a place is named by the names the entries will give their objects.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneFiles.h"

namespace rr {

/// What one entry of the flattened scene does.
enum class SceneOpKind : uint8_t { Make, Instance, Override, Insert };

/// One entry of the flattened scene.
struct SceneOp {
    SceneOpKind kind;
    int file;
    int base;    ///< the op of the prefab instance root "./" paths start from; -1 outside prefabs
    int parent;  ///< Make: the parent's op (-1 for a root); Instance, Override, Insert: the instance root
    const nlohmann::json* node;
    const std::string* path = nullptr;  ///< Override, Insert: the object below the instance root
    std::string_view name;              ///< Make: the object's name
    int child = -1;                     ///< Insert: the op of the object moved in
    int at = 0;                         ///< Insert: its place among the target's children
};

/// Flattens the first file of `files` (a scene, or one prefab for a prefab build).
class SceneFlattener {
public:
    /// Objects nest at most this deep, prefabs and includes counted.
    static constexpr int kMaxDepth = 128;
    /// A scene makes at most this many objects (includes spliced count too), so that includes
    /// repeating one another cannot multiply a few small files into gigabytes.
    static constexpr size_t kMaxObjects = 200000;

    /// Reads `files` (parsing on demand what was not queued) and reports to `errors`.
    SceneFlattener(SceneFiles& files, SceneLoadErrors& errors) : files_(files), errors_(errors) {}

    /// The flattened scene; what is wrong is in the errors.
    std::vector<SceneOp> Flatten(bool prefabBuild);

private:
    void SceneDoc(int file, int parent, int depth);
    void List(const nlohmann::json& list, int parent, int file, int base, int depth);
    int Entry(const nlohmann::json& e, int parent, int file, int base, int depth, const std::string* name);
    void Include(const nlohmann::json& e, const nlohmann::json& inc, int parent, int file, int depth);
    int Instance(const nlohmann::json& e, const nlohmann::json& pf, int parent, int file, int base, int depth,
                 const std::string* name);
    void Inserts(const nlohmann::json& list, const std::string& path, int root, int file, int outerBase, int depth);
    bool Count();
    std::string Chain() const;
    std::string Cycle(int i) const;
    std::string OpPath(int op) const;
    void ErrorAt(int file, int parentOp, const std::string& what);

    SceneFiles& files_;
    SceneLoadErrors& errors_;
    std::vector<SceneOp> ops_;
    std::vector<int> stack_;  // files being expanded, to find cycles and name the include chain
    size_t count_ = 0;
    bool tooMany_ = false;
};

}  // namespace rr
