#pragma once
// The first stage of a scene load: the scene file, the files it includes and the prefabs it
// places, read and parsed one file a step. Every value is checked for depth before it is parsed,
// and whatever the JSON library refuses becomes a load error naming the file.
#include <deque>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneLoadErrors.h"

namespace rr {

/// Where a load reads its files: scene files by their path under scenes/, prefabs by name.
class SceneFileReader {
public:
    virtual ~SceneFileReader() = default;
    /// How messages name the file: "content/scenes/menu/menu.json", "content/prefabs/Car.json".
    virtual std::string Label(bool prefab, const std::string& name) const = 0;
    /// The file's text, or nullopt with `why` (missing, outside its folder, too large).
    virtual std::optional<std::string> Read(bool prefab, const std::string& name, std::string& why) const = 0;
};

/// Reads a content folder on disk: scenes/NAME and prefabs/NAME.json, never outside them.
class ContentSceneFiles : public SceneFileReader {
public:
    /// Files below `contentDir`.
    explicit ContentSceneFiles(const std::filesystem::path& contentDir);
    /// "content/scenes/NAME" or "content/prefabs/NAME.json".
    std::string Label(bool prefab, const std::string& name) const override;
    /// Reads the file through the content sandbox.
    std::optional<std::string> Read(bool prefab, const std::string& name, std::string& why) const override;

private:
    std::filesystem::path scenesDir_, prefabsDir_;
    std::string dirLabel_;
};

/// Texts held in memory, for tools, fuzzing and tests: a whole scene from buffers.
class MemorySceneFiles : public SceneFileReader {
public:
    std::unordered_map<std::string, std::string> scenes;   ///< by path under scenes/
    std::unordered_map<std::string, std::string> prefabs;  ///< by prefab name
    /// "memory/scenes/NAME" or "memory/prefabs/NAME.json".
    std::string Label(bool prefab, const std::string& name) const override;
    /// The text held under that name.
    std::optional<std::string> Read(bool prefab, const std::string& name, std::string& why) const override;
};

/// One file of a load.
struct SceneFile {
    std::string label;  ///< as messages name it
    std::string name;   ///< as the scene names it
    bool prefab = false;
    bool queued = false;
    bool parsed = false;
    bool ok = false;    ///< parsed cleanly
    std::string why;    ///< why it cannot be read; empty after a syntax error (reported at once)
    nlohmann::json doc;
};

/// The files of one load, parsed a file a step, each once.
class SceneFiles {
public:
    /// No value in a file may nest deeper than this (objects nest two levels each).
    static constexpr int kMaxValueDepth = 512;

    /// Files from `reader`; errors go to `errors`.
    SceneFiles(std::shared_ptr<const SceneFileReader> reader, SceneLoadErrors& errors);

    /// The index of a file, added on first mention.
    int Add(bool prefab, const std::string& name);
    /// Queues a file to be parsed by a later step.
    void Queue(int i);
    /// Parses the next queued file (and queues what it names); false when the queue was empty.
    bool ParseNext();
    /// Parses a file now, when it was not yet.
    void Parse(int i);

    /// A file by index.
    const SceneFile& operator[](int i) const { return files_[static_cast<size_t>(i)]; }
    /// How many files are known.
    size_t size() const { return files_.size(); }
    /// How many are queued and not parsed yet.
    size_t waiting() const { return queue_.size(); }
    /// Drops the parsed documents once nothing points into them.
    void Release();

private:
    void ScanList(const nlohmann::json& list);
    void ScanEntry(const nlohmann::json& e);

    std::shared_ptr<const SceneFileReader> reader_;
    SceneLoadErrors& errors_;
    std::deque<SceneFile> files_;  // a deque: a file's doc stays put while scanning it adds more files
    std::unordered_map<std::string, int> index_;
    std::deque<int> queue_;
};

/// Parses `text` into `out` as json::parse does (throwing what it throws); false, with `out`
/// null, when a value nests deeper than `maxDepth`.
bool ParseJsonCapped(std::string_view text, int maxDepth, nlohmann::json& out);
/// The line of the first point where `text` nests JSON values deeper than `maxDepth`, or 0.
size_t JsonTooDeepAt(std::string_view text, int maxDepth);

}  // namespace rr
