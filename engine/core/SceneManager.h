#pragma once
// Scenes by name: a build list gives each an index; loading replaces every object except those
// marked to survive loads. A background load builds the new scene a step per frame and holds at
// 0.9 until its activation is allowed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace rr {

/// A scene being built, detached from the world. Nothing of it is visible until it is taken.
class SceneBuild {
public:
    virtual ~SceneBuild() = default;
    /// Does the next piece of work; returns progress 0..1, 1 when the scene is fully built.
    virtual float Step() = 0;
    /// Set once a step has failed; the build then does nothing more.
    virtual bool failed() const = 0;
    virtual std::string error() const = 0;
    /// Hands over the built root objects (detached). Called once, after progress reached 1.
    virtual std::vector<GameObject*> TakeRoots() = 0;
};

/// Where scenes come from (the scene files, or scenes built in code by tests).
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool Has(const std::string& name) const = 0;
    virtual std::unique_ptr<SceneBuild> Begin(const std::string& name) = 0;
};

/// Scenes made by functions; used by tests and benchmarks.
class FunctionSceneSource : public SceneSource {
public:
    using Maker = std::function<std::vector<GameObject*>()>;
    void Add(const std::string& name, Maker m) { makers_[name] = std::move(m); }
    bool Has(const std::string& name) const override { return makers_.count(name) != 0; }
    std::unique_ptr<SceneBuild> Begin(const std::string& name) override;

private:
    std::map<std::string, Maker> makers_;
};

/// The state of a background load.
struct AsyncOperation {
    float progress = 0;                ///< 0..0.9 while building and waiting, 1 when done
    bool allowSceneActivation = true;  ///< false holds the finished build at 0.9
    bool isDone = false;
    bool failed = false;
};

class SceneManager : public System {
public:
    /// Shorthand for the running Engine's scene manager.
    static SceneManager& Get() { return *current_; }

    void SetSource(SceneSource* s) { source_ = s; }
    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    /// Index in the build list, or -1.
    int BuildIndexOf(const std::string& name) const;

    /// Loads at once: the new scene is built, then the old one is destroyed and the new one
    /// created. On failure the current scene stays and an error is logged.
    bool LoadNow(const std::string& name);
    /// Loads at the end of this frame.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    /// Starts a background load.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    /// Drops every background load not yet swapped in, with the objects it has built so far
    /// (shutdown: they must go before the objects' table does).
    void CancelPending();

    const std::string& activeScene() const { return active_; }
    /// The scene the active one replaced; empty for the first.
    const std::string& previousScene() const { return previous_; }
    int activeBuildIndex() const { return BuildIndexOf(active_); }

    void BeginFrame() override;

private:
    friend class Engine;
    static inline SceneManager* current_ = nullptr;
    void Swap(const std::string& name, std::vector<GameObject*> roots);
    SceneSource* source_ = nullptr;
    std::vector<std::string> buildList_;
    std::string active_;
    std::string previous_;
    struct Pending {
        std::string name;
        std::unique_ptr<SceneBuild> build;
        std::shared_ptr<AsyncOperation> op;
        bool swapQueued = false;
    };
    std::vector<std::unique_ptr<Pending>> async_;
};

}  // namespace rr
