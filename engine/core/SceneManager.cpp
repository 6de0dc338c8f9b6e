/*
 * Replaces the world's scene by name, either in one blocking pass or one build step per frame, and
 * both ways end in Swap. Swaps requested during a frame are deferred through AfterFrameWork, since
 * they destroy objects whose handlers may still be running. Background loads sit in async_, where
 * BeginFrame advances them, and callers follow each through a shared AsyncOperation.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace rr {
namespace {

class FunctionBuild : public SceneBuild {
public:
    explicit FunctionBuild(FunctionSceneSource::Maker m) : maker_(std::move(m)) {}
    // A build dropped before it was taken (a cancelled load) takes its objects with it.
    ~FunctionBuild() override {
        for (GameObject* r : roots_) delete r;
    }
    float Step() override {
        if (!done_) {
            roots_ = maker_();
            done_ = true;
        }
        return 1;
    }
    bool failed() const override { return false; }
    std::string error() const override { return {}; }
    // Leaves roots_ empty, so the destructor does not delete objects that now belong to the
    // caller.
    std::vector<GameObject*> TakeRoots() override { return std::exchange(roots_, {}); }

private:
    FunctionSceneSource::Maker maker_;
    std::vector<GameObject*> roots_;
    bool done_ = false;
};

}  // namespace

std::unique_ptr<SceneBuild> FunctionSceneSource::Begin(const std::string& name) {
    auto it = makers_.find(name);
    if (it == makers_.end()) return nullptr;
    return std::make_unique<FunctionBuild>(it->second);
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

void SceneManager::Swap(const std::string& name, std::vector<GameObject*> roots) {
    World& w = World::Get();
    w.UnloadScene();
    previous_ = active_;
    active_ = name;
    for (GameObject* r : roots) w.AddRoot(r);
    Log::Info("scene loaded: " + name);
}

bool SceneManager::LoadNow(const std::string& name) {
    if (World::Get().inFrame()) {
        // Handlers are running over the current objects: swap once the frame is over.
        LoadScene(name);
        // True here means queued, not loaded: an unknown name is only logged when the deferred
        // call runs.
        return true;
    }
    if (!source_ || !source_->Has(name)) {
        Log::Error("scene \"" + name + "\" does not exist");
        return false;
    }
    std::unique_ptr<SceneBuild> b = source_->Begin(name);
    while (b && !b->failed() && b->Step() < 1.0f) {
    }
    if (!b || b->failed()) {
        Log::Error("scene \"" + name + "\" failed to load: " + (b ? b->error() : std::string("no build")));
        return false;
    }
    Swap(name, b->TakeRoots());
    return true;
}

void SceneManager::CancelPending() { async_.clear(); }

void SceneManager::LoadScene(const std::string& name) {
    World::Get().AfterFrameWork([this, name] { LoadNow(name); });
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("LoadScene: no scene at build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(buildList_[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!source_ || !source_->Has(name)) {
        Log::Error("scene \"" + name + "\" does not exist");
        // The caller still gets an operation, already done, so a loop polling isDone ends; failed
        // tells it apart from a success.
        op->failed = true;
        op->isDone = true;
        return op;
    }
    auto p = std::make_unique<Pending>();
    p->name = name;
    p->build = source_->Begin(name);
    p->op = op;
    async_.push_back(std::move(p));
    return op;
}

void SceneManager::BeginFrame() {
    for (auto& p : async_) {
        if (p->swapQueued) continue;
        // A finished build held back by allowSceneActivation is stepped again each frame, so Step
        // must keep returning 1 without repeating its work, as FunctionBuild does with done_.
        float progress = p->build->failed() ? 0 : p->build->Step();
        if (p->build->failed()) {
            Log::Error("scene \"" + p->name + "\" failed to load: " + p->build->error());
            p->op->failed = true;
            p->op->isDone = true;
            continue;
        }
        // Building fills the first nine tenths: a step returning 0.5 shows as 0.45 and a finished
        // build as 0.9, until the swap sets 1.
        p->op->progress = std::min(progress, 1.0f) * 0.9f;
        if (progress >= 1.0f && p->op->allowSceneActivation) {
            p->swapQueued = true;
            // Each Pending is its own heap object, so this pointer survives async_ growing or
            // closing gaps, and the erase below keeps the entry until the swap sets isDone.
            Pending* raw = p.get();
            World::Get().AfterFrameWork([this, raw] {
                Swap(raw->name, raw->build->TakeRoots());
                raw->op->progress = 1;
                raw->op->isDone = true;
            });
        }
    }
    // Removal waits until the loop is over because erasing inside it would invalidate the
    // iteration.
    async_.erase(std::remove_if(async_.begin(), async_.end(), [](const auto& p) { return p->op->isDone; }),
                 async_.end());
}

}  // namespace rr
