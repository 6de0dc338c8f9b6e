#pragma once
// Builds a scene from its JSON file (and the files it includes and the prefabs it places),
// entirely detached from the running world: no object is in the World and no lifecycle handler
// runs until the finished roots are handed over. A file with any error builds nothing; every
// error of the load is collected (up to a cap), each naming the file, the object path and the
// field. The file format is described in engine/scene/FORMAT.md.
//
// A build runs in stages, a step at a time so a loading screen can show progress: parse the files
// (SceneFiles), flatten includes and prefabs (SceneFlattener), build the objects (SceneBuilder),
// resolve the references (SceneResolver).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/scene/SceneLoadErrors.h"

namespace rr {

class SceneFileReader;

class SceneFileBuild : public SceneBuild {
public:
    /// At most this many errors are collected before a load gives up.
    static constexpr size_t kMaxErrors = SceneLoadErrors::kMax;

    /// A build of `sceneFile` (relative to `contentDir`/scenes/).
    SceneFileBuild(std::filesystem::path contentDir, std::string sceneFile);
    /// A build of `sceneFile` read, with what it includes and places, from `reader` (a content
    /// folder, or texts in memory).
    SceneFileBuild(std::shared_ptr<const SceneFileReader> reader, std::string sceneFile);
    /// A build of one instance of a prefab (relative to `contentDir`/prefabs/, no ".json").
    static std::unique_ptr<SceneFileBuild> Prefab(std::filesystem::path contentDir, std::string prefab);
    /// Deletes whatever was built and not taken.
    ~SceneFileBuild() override;

    /// Parses one file, builds a batch of objects, or resolves a batch of references.
    float Step() override;
    /// True once the load has given up; nothing of it survives.
    bool failed() const override;
    /// Every collected error, one per line.
    std::string error() const override;
    /// The collected errors.
    const std::vector<std::string>& errors() const;
    /// The built roots, detached; the caller owns them. Empty unless the build finished cleanly.
    std::vector<GameObject*> TakeRoots() override;

private:
    struct Impl;
    SceneFileBuild() = default;
    std::unique_ptr<Impl> impl_;
};

/// Runs a whole build at once. On failure returns nothing and fills `errors` (when given).
std::vector<GameObject*> LoadSceneFile(const std::filesystem::path& contentDir, const std::string& sceneFile,
                                       std::vector<std::string>* errors = nullptr);

/// Runs a whole build of `sceneFile` from `reader` at once, as LoadSceneFile does.
std::vector<GameObject*> LoadSceneFrom(std::shared_ptr<const SceneFileReader> reader, const std::string& sceneFile,
                                       std::vector<std::string>* errors = nullptr);

/// One detached instance of a prefab, or nullptr with `errors` filled.
GameObject* LoadPrefab(const std::filesystem::path& contentDir, const std::string& prefab,
                       std::vector<std::string>* errors = nullptr);

}  // namespace rr
