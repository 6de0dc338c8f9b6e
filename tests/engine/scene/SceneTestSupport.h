#pragma once
// Shared set-up for the scene file tests: the fixture content folder and a clean world whose
// scene manager reads it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/scene/FileSceneSource.h"
#include "tests/engine/core/Recorder.h"
#include "tests/engine/scene/SceneParts.h"

namespace rr::test {

inline std::filesystem::path SceneFixtures() { return RR_SOURCE_DIR "/tests/engine/scene/fixtures"; }

/// A content folder of this test process's own under the temporary directory, removed afterwards
/// (so two builds running the same test at once do not share it).
class TempContent {
public:
    explicit TempContent(const std::string& name)
        : top_(std::filesystem::path(::testing::TempDir()) / ("rr-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(top_);
        std::filesystem::create_directories(dir() / "scenes");
        std::filesystem::create_directories(dir() / "prefabs");
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(top_, ec);
    }
    /// The content folder (named "content", as the game's is).
    std::filesystem::path dir() const { return top_ / "content"; }

private:
    std::filesystem::path top_;
};

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        SceneManager::Get().SetSource(&source_);
        SceneManager::Get().SetBuildList(source_.BuildList());
    }
    void TearDown() override {
        World::Get().Clear();
    }
    /// The first root of the running world with that name.
    static GameObject* Root(const std::string& name) {
        for (GameObject* r : World::Get().roots())
            if (r->name() == name) return r;
        return nullptr;
    }

    FileSceneSource source_{SceneFixtures()};
};

/// True when some line of `errors` contains `fragment`.
inline bool AnyContains(const std::vector<std::string>& errors, const std::string& fragment) {
    for (const auto& e : errors)
        if (e.find(fragment) != std::string::npos) return true;
    return false;
}

inline std::string Joined(const std::vector<std::string>& errors) {
    std::string s;
    for (const auto& e : errors) s += "\n  " + e;
    return s;
}

}  // namespace rr::test
