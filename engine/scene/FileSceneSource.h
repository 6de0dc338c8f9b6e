#pragma once
// The game's scenes, from the content folder: content/scenes/build.json lists every scene by name
// with its file, in build order (a scene's position there is its build index).
//
//   {"scenes": [{"name": "MainMenu_Zadored", "file": "menu/menu.json"}, ...]}
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace rr {

class FileSceneSource : public SceneSource {
public:
    /// Reads `contentDir`/scenes/build.json; problems with it are logged and kept in errors().
    explicit FileSceneSource(std::filesystem::path contentDir);

    /// True for a scene listed in build.json.
    bool Has(const std::string& name) const override;
    /// A step-by-step build of the named scene's file, or nullptr for an unknown name.
    std::unique_ptr<SceneBuild> Begin(const std::string& name) override;

    /// Scene names in build order.
    const std::vector<std::string>& BuildList() const { return names_; }
    /// The scene's file relative to scenes/, or empty for an unknown name.
    std::string FileOf(const std::string& name) const;
    /// The content folder scenes and prefabs are read from.
    const std::filesystem::path& contentDir() const { return contentDir_; }
    /// What was wrong with build.json; empty when it read cleanly.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::filesystem::path contentDir_;
    std::vector<std::string> names_;
    std::vector<std::string> files_;  // parallel to names_
    std::vector<std::string> errors_;
};

}  // namespace rr
