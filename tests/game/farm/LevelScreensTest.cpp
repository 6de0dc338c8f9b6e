// The farm's screens before a level: the vehicle carousel, the ten-level list opened by the
// saved flags, and the mission briefings locked above the highest open level.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/farm/LevelLockManager.h"
#include "game/farm/PlayerPositionManager.h"
#include "game/farm/SelectionManager.h"
#include "game/farm/SelectionSceneHandler.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

// Drives three menu screens through their public methods and checks the saved preferences, widget
// states and active scene that result. The tests build the widgets by hand, wire them into a
// screen component and let frames run, so start-up work, queued removals and scene loads have
// happened before the checks. Preferences are the input that opens levels and also where a choice
// ends up, so they must be written before the screen starts. Stub scenes stand in for the real
// ones, so a load can be checked by name alone.
class LevelScreensTest : public TrackSideTest {
protected:
    void SetUp() override {
        TrackSideTest::SetUp();
        // Both spellings of the start menu are needed: the level list goes back to "startMenu" and
        // the vehicle carousel to "StartMenu", and the checks on the scene name are
        // case-sensitive.
        for (const char* name : {"levels", "loading", "startMenu", "StartMenu"})
            scenes.Add(name, [name] { return std::vector<GameObject*>{new GameObject(std::string("In ") + name)}; });
    }
    void TearDown() override {
        // The chosen level is static, so the 3 set by a level button would otherwise carry over
        // into later tests.
        PlayerPositionManager::currentLevel = 0;
        TrackSideTest::TearDown();
    }
    /// `n` level buttons under "Levels", each with its lock icon as child 0.
    static GameObject* LevelButtons(int n) {
        GameObject* row = GameObject::Create("Levels");
        for (int i = 0; i < n; ++i) {
            GameObject* b = GameObject::Create("Level" + std::to_string(i));
            b->SetParent(row, false);
            b->AddComponent<Button>();
            // The order matters: the lock is child 0 and the number child 1, so once a lock is
            // removed the number moves up to child 0.
            GameObject::Create("Lock")->SetParent(b, false);
            GameObject::Create("Number")->SetParent(b, false);
        }
        return row;
    }
    /// Runs one frame and one more for the removals it queued.
    static void Settle() {
        Frame();
        Frame();
    }
    // A load asked for in a test is read here after a further frame, so call Frame() between the
    // request and this check.
    std::string Loaded() const { return SceneManager::Get().activeScene(); }
};

TEST_F(LevelScreensTest, TheLevelListOpensOnlyTheFlaggedLevels) {
    struct Case {
        const char* title;
        std::vector<std::string_view> flags;
        std::vector<int> open;  // positions 0-8 (levels two to ten) whose button works
    } cases[] = {
        {"a fresh install", {}, {}},
        {"levelThere is the third level, position 1", {keys::levelThere}, {1}},
        {"levelTwo and levelTen", {keys::levelTwo, keys::levelTen}, {0, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case starts from an empty world and empty preferences, or flags and buttons of the
        // previous case would leak into it.
        World::Get().Clear();
        Prefs::Get().DeleteAll();
        for (std::string_view key : c.flags) Prefs::Get().SetInt(key, 1);
        GameObject* row = LevelButtons(10);
        GameObject* screen = GameObject::Create("Canvas");
        // Kept inactive while the buttons are wired, so the manager does not start with an empty
        // list.
        screen->SetActive(false);
        auto* m = screen->AddComponent<LevelLockManager>();
        EXPECT_EQ(m->levelLocks, std::vector<int>(9, 0)) << "nine closed locks from creation";
        // Starts at 1 because level one has no lock entry. Position p in the manager therefore
        // belongs to row child p + 1: levelThere opens position 1, which is the button named
        // "Level2".
        for (int i = 1; i < 10; ++i) m->buttons.emplace_back(row->GetChild(i));
        screen->SetActive(true);
        Settle();
        EXPECT_TRUE(row->GetChild(0)->GetComponent<Button>()->interactable) << "level one is always open";
        for (int p = 0; p < 9; ++p) {
            SCOPED_TRACE(p);
            const bool open = std::find(c.open.begin(), c.open.end(), p) != c.open.end();
            GameObject* b = row->GetChild(p + 1);
            EXPECT_EQ(m->levelLocks[static_cast<size_t>(p)], open ? 1 : 0);
            EXPECT_EQ(b->GetComponent<Button>()->interactable, open);
            EXPECT_EQ(b->GetChild(0)->name(), open ? "Number" : "Lock") << "an open level's lock icon is gone";
        }
    }
}

TEST_F(LevelScreensTest, ALevelButtonSetsTheLevelAndLoadsTheLoadingScreenAndTheArrowsScroll) {
    GameObject* screen = GameObject::Create("Canvas");
    auto* m = screen->AddComponent<LevelLockManager>();
    auto* bar = GameObject::Create("Scroll")->AddComponent<Scrollbar>();
    m->viewSlider = bar;
    m->slideValue = 0.4f;
    // Left raises the value and right lowers it. In steps of 0.4 the bar goes 0.4, 0.8, then 1.2
    // cut to 1.0, and one step right gives 0.6.
    m->moveLeft();
    m->moveLeft();
    EXPECT_FLOAT_EQ(bar->value, 0.8f);
    m->moveLeft();
    EXPECT_FLOAT_EQ(bar->value, 1.0f) << "the scrollbar keeps to its track";
    m->moveRight();
    EXPECT_FLOAT_EQ(bar->value, 0.6f);

    m->startLevel(3);
    Frame();
    EXPECT_EQ(PlayerPositionManager::currentLevel, 3);
    EXPECT_EQ(Loaded(), "loading");
    // The first manager belongs to the scene that was left, so the way back is tested on a new
    // one.
    GameObject::Create("Canvas")->AddComponent<LevelLockManager>()->backToMain();
    Frame();
    EXPECT_EQ(Loaded(), "startMenu");
}

class BriefingsTest : public LevelScreensTest {
protected:
    /// Five levels of briefings with "UnlockedLevels" at `unlocked`, after its first frame.
    SelectionSceneHandler* Briefings(int unlocked) {
        // Stored before the screen is activated, since the locks and fading are worked out from it
        // at start-up.
        Prefs::Get().SetInt(keys::UnlockedLevels, unlocked);
        GameObject* missions = GameObject::Create("Missions");
        for (int i = 0; i < 5; ++i) {
            GameObject* panel = GameObject::Create("Mission" + std::to_string(i));
            panel->SetParent(missions, false);
            panel->AddComponent<Image>();
        }
        GameObject* buttons = LevelButtons(5);
        GameObject* screen = GameObject::Create("Canvas");
        screen->SetActive(false);
        auto* h = screen->AddComponent<SelectionSceneHandler>();
        // Only the two parent objects are handed over; the handler fills its own panel and lock
        // lists from them.
        h->MissionsGO = missions;
        h->ButtonsGO = buttons;
        h->LevelMissionTexts = {"zero", "one", "two", "three", "four"};
        h->LevelMissionLabel = GameObject::Create("Label")->AddComponent<Text>();
        h->LockText = GameObject::Create("Locked");
        screen->SetActive(true);
        Frame();
        return h;
    }
    static float PanelAlpha(SelectionSceneHandler* h, int i) {
        return h->LevelMissions[static_cast<size_t>(i)]->GetComponent<Image>()->color.w;
    }
};

TEST_F(BriefingsTest, LevelsAboveTheHighestOpenOneAreLockedAndFaded) {
    SelectionSceneHandler* h = Briefings(2);
    // These stop the test on a wrong size, because the loop below indexes both lists up to 4.
    ASSERT_EQ(h->LevelMissions.size(), 5u);
    ASSERT_EQ(h->ButtonLocks.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The saved number is the highest open index, not a count: with 2, levels 0, 1 and 2 are
        // open and 3 and 4 locked.
        EXPECT_EQ(h->ButtonLocks[static_cast<size_t>(i)]->activeSelf(), i > 2);
        EXPECT_FLOAT_EQ(PanelAlpha(h, i), i > 2 ? 50.0f / 255.0f : 1.0f);
        EXPECT_EQ(h->LevelMissions[static_cast<size_t>(i)]->activeSelf(), i == 0) << "level 0 on show";
    }
    EXPECT_EQ(h->SelectedLevelNo, 0);
    EXPECT_EQ(h->LevelMissionLabel->text(), "zero");
    EXPECT_FALSE(h->LockText->activeSelf());

    // A locked level shows its briefing faded with the locked notice; Next still saves it.
    h->LevelDidSelected(3);
    EXPECT_FALSE(h->LevelMissions[0]->activeSelf());
    EXPECT_TRUE(h->LevelMissions[3]->activeSelf());
    EXPECT_EQ(h->LevelMissionLabel->text(), "three");
    // The text is fainter than its panel: alpha 20/255, about 0.08, against 50/255, about 0.2.
    EXPECT_FLOAT_EQ(h->LevelMissionLabel->color.w, 20.0f / 255.0f);
    EXPECT_TRUE(h->LockText->activeSelf());
    h->NextButtonPressed();
    EXPECT_EQ(Prefs::Get().GetInt(keys::SelectedLevel), 3);

    // Going back to an open level must undo both the faded text and the notice left by level 3.
    h->SelectLevelNo(2);
    EXPECT_FLOAT_EQ(h->LevelMissionLabel->color.w, 1.0f);
    EXPECT_FALSE(h->LockText->activeSelf());
}

TEST_F(BriefingsTest, AFreshInstallOpensOnlyLevelZero) {
    // With 0 stored, level 0 still opens because the limit is inclusive.
    SelectionSceneHandler* h = Briefings(0);
    EXPECT_FALSE(h->ButtonLocks[0]->activeSelf());
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(h->ButtonLocks[static_cast<size_t>(i)]->activeSelf()) << i;
}

TEST_F(LevelScreensTest, TheCarouselWrapsBothWaysAndChoosingSavesAndOpensTheLevelList) {
    Time::Get().timeScale = 0;  // left over from a paused level: the choice runs at normal speed
    GameObject* screen = GameObject::Create("Canvas");
    screen->SetActive(false);
    auto* s = screen->AddComponent<SelectionManager>();
    for (int k = 0; k < 3; ++k) {
        s->jets.emplace_back(GameObject::Create("Jet" + std::to_string(k)));
        s->descriptions.emplace_back(GameObject::Create("Description" + std::to_string(k)));
    }
    screen->SetActive(true);
    // No frame has run yet, so the time scale must be reset during activation itself.
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);
    // Returns the index of the visible vehicle, or -1 if none is, and checks on the way that each
    // description is shown exactly when its vehicle is.
    auto onShow = [s] {
        int shown = -1;
        for (int k = 0; k < 3; ++k) {
            const bool jet = s->jets[static_cast<size_t>(k)]->activeSelf();
            EXPECT_EQ(jet, s->descriptions[static_cast<size_t>(k)]->activeSelf()) << k;
            if (jet) {
                EXPECT_EQ(shown, -1) << "only one vehicle at a time";
                shown = k;
            }
        }
        return shown;
    };
    // Starting at index 0 with three vehicles, the third step goes from 2 back to 0.
    for (int expected : {1, 2, 0}) {
        s->moveRight();
        EXPECT_EQ(s->index, expected);
        EXPECT_EQ(onShow(), expected);
    }
    s->moveLeft();
    EXPECT_EQ(s->index, 2) << "left from the first is the last";
    EXPECT_EQ(onShow(), 2);
    s->moveLeft();
    EXPECT_EQ(onShow(), 1);

    s->jetSelection(1);
    Frame();
    EXPECT_EQ(Prefs::Get().GetInt(keys::selectedJET), 1);
    EXPECT_EQ(Loaded(), "levels");
    // This manager has no vehicles wired, so going back must work with empty lists.
    GameObject::Create("Canvas")->AddComponent<SelectionManager>()->backToMain();
    Frame();
    EXPECT_EQ(Loaded(), "StartMenu");
}

}  // namespace
}  // namespace rr::game::test
