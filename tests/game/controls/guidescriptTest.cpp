// The menu guide: its hints in order, the swipe hint's 3 s, the step saved after each, and a menu
// opened part way through.
#include "game/controls/guidescript.h"

#include "game/state/GameKeys.h"
#include "tests/game/controls/AidsFixture.h"

namespace rr::game::test {
namespace {

// Fixture for a menu with four groups of two hints. The guide moves on when a test calls
// animvaluechange or when the swipe hint's time runs out, and Showing() and Saved() reveal the
// step it reached.
class guidescriptTest : public AidsTest {
protected:
    void Build(int saved) {
        // A negative value leaves the key unwritten, which is how a first visit looks.
        if (saved >= 0) Prefs::Get().SetInt(keys::guideanimvalue, saved);
        GameObject* menu = GameObject::Create("Menu");
        guide = menu->AddComponent<guidescript>();
        // Each hint starts hidden and goes both into the guide's list and into `all`, so Showing()
        // names hints in creation order, whatever order they appeared in.
        auto hints = [&](std::vector<Ref<GameObject>>& list, const char* name) {
            for (int i = 0; i < 2; ++i) {
                GameObject* h = GameObject::Create(std::string(name) + std::to_string(i), menu);
                h->SetActive(false);
                list.push_back(h);
                all.push_back(h);
            }
        };
        hints(guide->mainmenuguideanim, "Menu");
        hints(guide->carselectionswipeguideanim, "Swipe");
        hints(guide->carselectionguideanim, "Choose");
        hints(guide->levelselectionguideanim, "Task");
        Frame();
    }
    /// The hints showing, by name.
    std::string Showing() const {
        std::string out;
        for (GameObject* h : all)
            if (h->activeSelf()) out += (out.empty() ? "" : " ") + h->name();
        return out;
    }
    static int Saved() { return Prefs::Get().GetInt(keys::guideanimvalue, -1); }
    guidescript* guide = nullptr;
    std::vector<GameObject*> all;
};

TEST_F(guidescriptTest, AFirstVisitWalksThroughEveryHint) {
    Build(-1);
    EXPECT_EQ(Showing(), "Menu0 Menu1");
    guide->animvaluechange();  // Play
    EXPECT_EQ(Showing(), "Swipe0");
    EXPECT_EQ(Saved(), 1);
    // 2.9 s and 0.2 s more straddle the 3 s limit. The step to 2 comes from the timer, so three
    // calls and one timeout together reach 4.
    GameSeconds(2.9);
    EXPECT_EQ(Showing(), "Swipe0");
    GameSeconds(0.2);
    EXPECT_EQ(Showing(), "Choose0 Choose1") << "the swipe hint gives way by itself after 3 s";
    EXPECT_EQ(Saved(), 2);
    guide->animvaluechange();  // a vehicle chosen
    EXPECT_EQ(Showing(), "Task0");
    guide->animvaluechange();  // a task chosen
    EXPECT_EQ(Showing(), "Task1");
    EXPECT_EQ(Saved(), 4);
    guide->animvaluechange();
    EXPECT_EQ(Showing(), "Task1") << "at 4 nothing changes";
    EXPECT_EQ(guide->guidevalue, 4);
}

// Resuming at 2 shows nothing by itself; the next call goes to 3 and brings up the first task
// hint.
TEST_F(guidescriptTest, AVisitPartWayThroughGoesOnFromTheSavedStep) {
    Build(2);
    EXPECT_EQ(Showing(), "");
    guide->animvaluechange();
    EXPECT_EQ(Showing(), "Task0");
    EXPECT_EQ(Saved(), 3);
    // Brings the choosing hints back without hiding the task hint already showing.
    guide->enableclick();
    EXPECT_EQ(Showing(), "Choose0 Choose1 Task0");
}

TEST_F(guidescriptTest, AFinishedGuideSavesNothingMore) {
    Build(4);
    // Written after Build, so the guide itself started from 4.
    Prefs::Get().SetInt(keys::guideanimvalue, 9);  // a marker: any write would replace it
    guide->animvaluechange();
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(Saved(), 9) << "nothing is saved at step 4";
}

}  // namespace
}  // namespace rr::game::test
