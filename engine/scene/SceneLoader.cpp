/*
 * Drives a scene or prefab load as a state machine that a caller advances with Step. Impl owns the
 * data of all stages: the parsed files, the ops made from them, and the builder and resolver
 * working on those. Errors do not stop a stage at once; they gather in one shared list, and Finish
 * turns a build with any error into a failure. Finished roots wait in Impl until TakeRoots hands
 * them over. The free functions at the end run the same steps in a loop for callers that want the
 * result at once.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFiles.h"
#include "engine/scene/SceneFlatten.h"
#include "engine/scene/SceneResolve.h"

namespace rr {

namespace fs = std::filesystem;

namespace {

// Upper limits for one Step, in ops and in references. Flattening has no such limit and runs whole
// in a single step.
constexpr size_t kBuildBatch = 256;
constexpr size_t kResolveBatch = 2048;

// The stages of a build and how far along the progress bar each one ends.
constexpr float kParsedAt = 0.2f, kFlattenedAt = 0.25f, kBuiltAt = 0.9f;

}  // namespace

struct SceneFileBuild::Impl {
    enum class Stage { Parse, Flatten, Build, Resolve, Done, Failed };

    // Must stay declared before files, which is constructed with a reference to it.
    SceneLoadErrors errors;
    SceneFiles files;
    bool prefabBuild = false;
    Stage stage = Stage::Parse;
    std::vector<SceneOp> ops;
    std::optional<SceneBuilder> builder;
    std::optional<SceneResolver> resolver;
    std::vector<GameObject*> roots;  // the finished build, until taken
    size_t built = 0, resolved = 0;
    float progress = 0;

    Impl(std::shared_ptr<const SceneFileReader> reader, bool prefab, const std::string& name)
        : files(std::move(reader), errors), prefabBuild(prefab) {
        // The first file added gets index 0, which is where the flattener looks for the root.
        files.Queue(files.Add(prefab, name));
    }
    ~Impl() {
        for (GameObject* r : roots) delete r;
    }

    float Step() {
        switch (stage) {
            case Stage::Parse:
                files.ParseNext();
                if (files.waiting() == 0) stage = Stage::Flatten;
                // Parsing a file can reveal more, so the ratio can drop: 1 of 4 files done gives
                // 0.05, but 2 of 10 gives 0.04. The max keeps the bar from moving back.
                progress = std::max(progress, kParsedAt * static_cast<float>(files.size() - files.waiting()) /
                                                  static_cast<float>(files.size()));
                break;
            case Stage::Flatten:
                ops = SceneFlattener(files, errors).Flatten(prefabBuild);
                // The builder is given ops by reference, so ops must be filled first and left
                // unchanged until the builder is gone.
                builder.emplace(files, ops, errors);
                stage = Stage::Build;
                progress = kFlattenedAt;
                break;
            case Stage::Build: {
                const size_t end = std::min(ops.size(), built + kBuildBatch);
                for (; built < end; ++built) builder->Build(built);
                if (built == ops.size()) {
                    resolver.emplace(files, *builder, errors);
                    stage = Stage::Resolve;
                }
                // With 512 of 1024 ops built this gives 0.25 + 0.65 * 0.5 = 0.575. An empty list
                // counts as complete, which avoids dividing by zero.
                progress = kFlattenedAt + (kBuiltAt - kFlattenedAt) * (ops.empty() ? 1.f : static_cast<float>(built) / ops.size());
                break;
            }
            case Stage::Resolve: {
                const size_t total = builder->refs().size();
                const size_t end = std::min(total, resolved + kResolveBatch);
                for (; resolved < end; ++resolved) resolver->Resolve(resolved);
                progress = kBuiltAt + (1 - kBuiltAt) * (total == 0 ? 1.f : static_cast<float>(resolved) / total);
                if (resolved == total) Finish();
                break;
            }
            case Stage::Done:
            case Stage::Failed: break;
        }
        // Checked once a step, so the current batch runs to its end even when the error cap is
        // passed early in it.
        if (stage != Stage::Done && stage != Stage::Failed && errors.full()) Fail();
        if (stage == Stage::Failed) return std::min(progress, kBuiltAt);
        // Callers take 1 to mean finished, so an unfinished build is held at 0.999 and a failed
        // one at 0.9 or less.
        return stage == Stage::Done ? 1.f : std::min(progress, 0.999f);
    }

    void Finish() {
        if (!errors.empty()) return Fail();
        stage = Stage::Done;
        progress = 1;
        // Has to happen before ReleaseWork, which destroys the builder that holds the roots.
        roots = builder->TakeRoots();
        ReleaseWork();
    }

    void Fail() {
        stage = Stage::Failed;
        ReleaseWork();
    }

    // The resolver and builder point into the ops, the ops into the parsed files: gone together.
    void ReleaseWork() {
        resolver.reset();
        builder.reset();
        ops = {};
        files.Release();
    }
};

SceneFileBuild::SceneFileBuild(fs::path contentDir, std::string sceneFile)
    : SceneFileBuild(std::make_shared<ContentSceneFiles>(contentDir), std::move(sceneFile)) {}

SceneFileBuild::SceneFileBuild(std::shared_ptr<const SceneFileReader> reader, std::string sceneFile)
    : impl_(std::make_unique<Impl>(std::move(reader), false, sceneFile)) {}

std::unique_ptr<SceneFileBuild> SceneFileBuild::Prefab(fs::path contentDir, std::string prefab) {
    // Plain new, because make_unique cannot reach the private constructor. impl_ is null until the
    // next statement fills it.
    std::unique_ptr<SceneFileBuild> b(new SceneFileBuild());
    b->impl_ = std::make_unique<Impl>(std::make_shared<ContentSceneFiles>(contentDir), true, prefab);
    return b;
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
SceneFileBuild::~SceneFileBuild() = default;

float SceneFileBuild::Step() { return impl_->Step(); }

bool SceneFileBuild::failed() const { return impl_->stage == Impl::Stage::Failed; }

std::string SceneFileBuild::error() const {
    std::string s;
    for (const auto& e : impl_->errors.lines()) s += (s.empty() ? "" : "\n") + e;
    return s;
}

const std::vector<std::string>& SceneFileBuild::errors() const { return impl_->errors.lines(); }

std::vector<GameObject*> SceneFileBuild::TakeRoots() {
    std::vector<GameObject*> out;
    // The swap empties the stored list, so the destructor will not delete what the caller now
    // owns, and a second call returns nothing.
    if (impl_->stage == Impl::Stage::Done) out.swap(impl_->roots);
    return out;
}

namespace {

std::vector<GameObject*> RunBuild(SceneFileBuild& b, std::vector<std::string>* errors) {
    // A failed build does not return 1, so the loop needs the failed() test to end.
    while (!b.failed() && b.Step() < 1.0f) {
    }
    if (b.failed()) {
        if (errors) *errors = b.errors();
        return {};
    }
    return b.TakeRoots();
}

}  // namespace

std::vector<GameObject*> LoadSceneFile(const fs::path& contentDir, const std::string& sceneFile,
                                       std::vector<std::string>* errors) {
    SceneFileBuild b(contentDir, sceneFile);
    return RunBuild(b, errors);
}

std::vector<GameObject*> LoadSceneFrom(std::shared_ptr<const SceneFileReader> reader, const std::string& sceneFile,
                                       std::vector<std::string>* errors) {
    SceneFileBuild b(std::move(reader), sceneFile);
    return RunBuild(b, errors);
}

GameObject* LoadPrefab(const fs::path& contentDir, const std::string& prefab, std::vector<std::string>* errors) {
    auto b = SceneFileBuild::Prefab(contentDir, prefab);
    auto roots = RunBuild(*b, errors);
    // A prefab build flattens one entry with no parent, so success gives a single root, which the
    // caller owns.
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace rr
