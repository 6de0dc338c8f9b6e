// The engine's teardown order, the shorthands reaching the running engine's parts, and what the
// running engine does when a phone takes the app away or asks for memory back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AppLifecycle.h"
#include "engine/core/Log.h"

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "tests/support/EngineReset.h"

namespace rr::test {

/// Notes, as it goes, how many roots the running world still had.
class Witness : public Component {
    RR_TYPE(Witness)
public:
    ~Witness() override { seen().push_back(World::Get().roots().size()); }
    static std::vector<size_t>& seen() {
        static std::vector<size_t> s;
        return s;
    }
};
void Witness::Describe(Reflect<Witness>&) {}
RR_REGISTER(Witness)

namespace {

// Quitting while the next scene is built in the background: the objects that load has made go
// first, while the running scene, the world and the table of every object are all still there.
TEST(EngineTest, ABackgroundLoadStillPendingGoesBeforeTheSceneAndTheWorld) {
    FunctionSceneSource scenes;
    scenes.Add("Running", [] { return std::vector<GameObject*>{new GameObject("Here")}; });
    scenes.Add("Next", [] {
        auto* held = new GameObject("Held");
        held->AddComponent<Witness>();
        return std::vector<GameObject*>{held};
    });
    World::Get().AddSystem(&SceneManager::Get());
    SceneManager::Get().SetSource(&scenes);
    ASSERT_TRUE(SceneManager::Get().LoadNow("Running"));
    auto op = SceneManager::Get().LoadSceneAsync("Next");
    op->allowSceneActivation = false;
    for (int i = 0; i < 3; ++i) World::Get().Frame(1 / 60.f);
    ASSERT_FLOAT_EQ(op->progress, 0.9f);  // built, held, not in the world

    Witness::seen().clear();
    ResetEngine();
    EXPECT_EQ(Witness::seen(), std::vector<size_t>{1});
    EXPECT_FALSE(op->isDone);
}

// Each shorthand is the running engine's own part, and a new engine starts from nothing.
TEST(EngineTest, TheShorthandsAreTheRunningEnginesPartsAndANewEngineStartsAfresh) {
    Engine& e = Engine::Get();
    EXPECT_EQ(&World::Get(), &e.world());
    EXPECT_EQ(&Time::Get(), &e.time());
    EXPECT_EQ(&Screen::Get(), &e.screen());
    EXPECT_EQ(&SceneManager::Get(), &e.scenes());
    EXPECT_EQ(&Prefs::Get(), &e.prefs());
    EXPECT_EQ(&PhysicsWorld::Get(), &e.physics());

    World::Get().AddRoot(new GameObject("Left"));
    World::Get().Frame(0.5f);
    Screen::Get().Resize(10, 10);
    ASSERT_TRUE(Prefs::Get().Open(":memory:"));
    ResetEngine();
    EXPECT_TRUE(World::Get().roots().empty());
    EXPECT_EQ(Time::Get().frameCount, 0);
    EXPECT_EQ(Screen::Get().width, 1280);
    EXPECT_FALSE(Prefs::Get().isOpen());
}

/// A folder of its own under the test temp folder, removed afterwards.
struct TempFolder {
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rr-engine-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// The phone takes the app away: game time and sound stop, and the saved keys are put into the
// database file itself, so a copy of that file alone (a backup, or what a kill leaves) has them.
TEST(EngineTest, GoingToTheBackgroundStopsTimeAndSoundAndPutsEverySavedKeyInTheFile) {
    namespace fs = std::filesystem;
    TempFolder dir;
    const std::string db = (dir.path / "prefs.db").string();
    Engine::Get().StartServices(true);
    ASSERT_TRUE(Prefs::Get().Open(db));
    Prefs::Get().SetInt("BusTotalCoins", 3400);
    Prefs::Get().Batch([] {
        Prefs::Get().SetInt("UnlockCarIndex1", 1);
        Prefs::Get().SetInt("lockFrom", 16);
    });
    ASSERT_GT(fs::file_size(db + "-wal"), 0u) << "the writes sit in the journal until folded in";

    AppLifecycle::Set(AppLifecycle::Background, true);
    EXPECT_TRUE(Time::Get().paused);
    EXPECT_TRUE(Audio::paused());
    const double before = Time::Get().time;
    World::Get().Frame(0.5f);
    EXPECT_EQ(Time::Get().time, before);
    EXPECT_EQ(fs::file_size(db + "-wal"), 0u);
    fs::copy_file(db, dir.path / "copy.db");
    Prefs copy;
    ASSERT_TRUE(copy.Open((dir.path / "copy.db").string()));
    EXPECT_EQ(copy.GetInt("BusTotalCoins"), 3400);
    EXPECT_EQ(copy.GetInt("UnlockCarIndex1"), 1);
    EXPECT_EQ(copy.GetInt("lockFrom"), 16);

    AppLifecycle::Set(AppLifecycle::Background, false);
    EXPECT_FALSE(Time::Get().paused);
    EXPECT_FALSE(Audio::paused());
    World::Get().Frame(0.5f);
    EXPECT_GT(Time::Get().time, before);
    EXPECT_EQ(Prefs::Get().GetInt("lockFrom"), 16);
}

// The phone asks for memory back: decoded sounds nothing holds any more go (the bytes held drop by
// exactly theirs), those still playing stay the same clip, and a dropped one loads again.
TEST(EngineTest, LowMemoryLetsGoOfTheSoundsNothingHoldsAndKeepsTheRest) {
    Engine::Get().StartServices(true);
    AudioClip::ClearCache();
    std::shared_ptr<AudioClip> held = AudioClip::Load("sounds/siren_loop.wav");
    const size_t menuMusic = [] {
        auto left = AudioClip::Load("sounds/music_menu.wav");  // the menu's, left behind by a drive
        return left ? left->frames() * size_t(left->channels()) * sizeof(float) : 0;
    }();
    ASSERT_TRUE(held);
    ASSERT_GT(menuMusic, 0u);

    const size_t before = AppLifecycle::CacheBytes();
    const size_t freed = AppLifecycle::LowMemory();
    const size_t after = AppLifecycle::CacheBytes();
    std::printf("low memory: the caches held %zu bytes, %zu after (%zu freed)\n", before, after, freed);
    EXPECT_EQ(freed, menuMusic);
    EXPECT_EQ(before - after, freed);
    EXPECT_EQ(AudioClip::Load("sounds/siren_loop.wav"), held) << "a sound in use is not loaded twice";
    EXPECT_TRUE(AudioClip::Load("sounds/music_menu.wav"));
    EXPECT_EQ(AppLifecycle::CacheBytes(), before);
    EXPECT_TRUE(Log::Contains("low memory: let go of " + std::to_string(freed) + " bytes (sounds " +
                              std::to_string(freed) + ")"));
}

}  // namespace
}  // namespace rr::test
