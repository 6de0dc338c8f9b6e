// The nine-level flow's level manager: pause, failure, unlocking and moving between scenes.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/farm/PlayerPositionManager.h"
#include "game/gameplay/GameManager.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

// Runs the level manager in small scenes built in code and checks its effect on menus, time scale,
// preferences and the active scene. One builder serves all four scene names, so the manager is
// there whichever scene a call leads to. Load makes a scene active and remembers its title, and
// Manager finds the root object through that title, so the two must stay in step. The level count
// is static and outlives a scene, so it is zeroed before and after each test.
class GameManagerTest : public TrackSideTest {
protected:
    /// A level scene: the manager with its three menus and a sound source.
    static std::vector<GameObject*> LevelScene(const std::string& title) {
        auto* root = new GameObject("Level " + title);
        auto* speaker = new GameObject("Speaker");
        auto* source = speaker->AddComponent<AudioSource>();
        source->playOnAwake = false;
        auto* manager = root->AddComponent<GameManager>();
        // The order matters: the menus are fetched below by child index, 0 for Pause, 1 for Failed
        // and 2 for Complete.
        for (const char* menu : {"Pause", "Failed", "Complete"}) {
            auto* m = new GameObject(menu);
            m->SetParent(root, false);
        }
        manager->pauseMenu = root->GetChild(0);
        manager->levelFailedMenu = root->GetChild(1);
        manager->levelCompleteMenu = root->GetChild(2);
        manager->levelFailSound = Asset<AudioClip>("sounds/failure.wav");
        // Only the two roots are returned; the menus hang under the level root.
        return {speaker, root};
    }
    // Looked up afresh on each call, because a scene change replaces the manager. The result of
    // Find is not checked, so title must name the loaded scene.
    GameManager* Manager() const { return GameObject::Find("Level " + title)->GetComponent<GameManager>(); }
    void SetUp() override {
        TrackSideTest::SetUp();
        PlayerPositionManager::currentLevel = 0;
        // The lambda copies a pointer to a string literal, which stays valid after the loop ends.
        for (const char* name : {"levelA", "levelB", "loading", "startMenu"})
            scenes.Add(name, [name] { return LevelScene(name); });
        SceneManager::Get().SetBuildList({"startMenu", "levelA", "levelB", "loading"});
    }
    void TearDown() override {
        PlayerPositionManager::currentLevel = 0;
        TrackSideTest::TearDown();
    }
    void Load(const std::string& name) {
        title = name;
        // A failed assertion here leaves only Load; the calling test carries on.
        ASSERT_TRUE(SceneManager::Get().LoadNow(name));
        Frame();
    }
    std::string title;
};

TEST_F(GameManagerTest, PauseAndFailureStopTheWorldBehindTheirMenus) {
    Time::Get().timeScale = 0.3f;  // left over from the scene before: creation restores it
    Load("levelA");
    GameManager* m = Manager();
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);
    EXPECT_FALSE(m->pauseMenu->activeSelf());
    EXPECT_FALSE(m->levelFailedMenu->activeSelf());
    EXPECT_FALSE(m->levelCompleteMenu->activeSelf());
    ASSERT_NE(m->mAudioSource.get(), nullptr);

    m->pauseGame();
    EXPECT_TRUE(m->pauseMenu->activeSelf());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.0f);
    m->resumeGame();
    EXPECT_FALSE(m->pauseMenu->activeSelf());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);

    m->levelFailed();
    EXPECT_TRUE(m->levelFailedMenu->activeSelf());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.0f);
    // The failure sound is really mixed, even with the world stopped.
    device->SetCapture(true);
    // Run counts real time, so frames go on although the time scale is 0.
    Run(0.2);
    float loudest = 0;
    for (float s : device->captured()) loudest = std::max(loudest, std::abs(s));
    EXPECT_GT(loudest, 0.01f);
}

TEST_F(GameManagerTest, UnlockingMapsLevelNumbersOntoTheNineKeys) {
    Load("levelA");
    struct Case {
        int number;
        const char* key;  // nullptr: nothing written
    } cases[] = {{0, "levelTwo"}, {1, "levelThere"}, {8, "levelTen"}, {9, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Clears what the previous case wrote, so a 1 can only come from this call.
        Prefs::Get().DeleteAll();
        Manager()->unlockLevels(c.number);
        // A null key must be ruled out before the comparison, since a string_view cannot be
        // compared with a null pointer. For number 8 only levelTen may read 1, and the highest
        // open level is 9.
        for (std::string_view key : keys::NineLevels)
            EXPECT_EQ(Prefs::Get().GetInt(key), c.key && key == c.key ? 1 : 0) << key;
        // The mission list's highest open level follows: the level opened is number + 1 there.
        EXPECT_EQ(Prefs::Get().GetInt(keys::UnlockedLevels), c.key ? c.number + 1 : 0);
    }
    // Replaying an early level never closes the later ones again.
    Manager()->unlockLevels(4);
    // On its own this would give 1; the 5 from number 4 has to survive.
    Manager()->unlockLevels(0);
    EXPECT_EQ(Prefs::Get().GetInt(keys::UnlockedLevels), 5);
}

TEST_F(GameManagerTest, NextLevelUnlocksCountsUpAndLoadsTheLoadingScene) {
    PlayerPositionManager::currentLevel = 1;
    Load("levelA");
    Manager()->nextLevel();
    Frame();
    EXPECT_EQ(SceneManager::Get().activeScene(), "loading");
    EXPECT_EQ(PlayerPositionManager::currentLevel, 2);
    // In the table above levelThere belongs to number 1, so the unlock goes by the count before it
    // rises to 2.
    EXPECT_EQ(Prefs::Get().GetInt(keys::levelThere), 1);

    // Past the ninth level nothing is unlocked, but the count and the load go on.
    Prefs::Get().DeleteAll();
    PlayerPositionManager::currentLevel = 9;
    // The first nextLevel left levelA, so Manager must now look for "Level loading".
    title = "loading";
    Manager()->nextLevel();
    Frame();
    EXPECT_EQ(PlayerPositionManager::currentLevel, 10);
    EXPECT_EQ(SceneManager::Get().activeScene(), "loading");
    for (std::string_view key : keys::NineLevels) EXPECT_EQ(Prefs::Get().GetInt(key), 0) << key;
}

TEST_F(GameManagerTest, RestartReloadsTheLoadedSceneAndBackGoesToTheStartMenu) {
    Load("levelB");
    // Both copies of the scene use the same object name, so only the handle tells old from new,
    // and it can be looked up after the object is destroyed.
    const Handle before = GameObject::Find("Level levelB")->handle();
    Manager()->restartGame();
    Frame();
    EXPECT_EQ(SceneManager::Get().activeScene(), "levelB");
    EXPECT_EQ(Object::Lookup(before), nullptr) << "the old scene is gone";
    GameObject* after = GameObject::Find("Level levelB");
    ASSERT_NE(after, nullptr);

    after->GetComponent<GameManager>()->backToMain();
    Frame();
    EXPECT_EQ(SceneManager::Get().activeScene(), "startMenu");
}

}  // namespace
}  // namespace rr::game::test
