// The generic menu buttons: a link, a scene by name, quitting.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/net/Net.h"
#include "game/menus/SocailManager.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

class SocailManagerTest : public TrackSideTest {
protected:
    void SetUp() override {
        TrackSideTest::SetUp();
        // The opener is global and this one captures the fixture, so TearDown must put the
        // previous one back before the fixture is destroyed. Returning true reports each link as
        // opened.
        previous_ = Net::SetLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        scenes.Add("Garage", [] { return std::vector<GameObject*>{new GameObject("GarageFloor")}; });
        SceneManager::Get().SetBuildList({"Menu", "Garage"});
        // The flag lives in the shared Screen object. Clearing it here and in TearDown keeps one
        // test's quit request from reaching another.
        Screen::Get().quitRequested = false;
        social = GameObject::Create("Social")->AddComponent<SocailManager>();
    }
    void TearDown() override {
        Net::SetLinkOpener(previous_);
        Screen::Get().quitRequested = false;
        TrackSideTest::TearDown();
    }
    SocailManager* social = nullptr;
    std::vector<std::string> opened;

private:
    Net::LinkOpener previous_;
};

TEST_F(SocailManagerTest, OpensWebAndStoreLinksOnly) {
    const std::string good[] = {"https://example.org/rickshaw", "http://example.org/", "market://details?id=x.y"};
    for (const auto& link : good) social->openThisLink(link);
    // Links a button could carry that must never reach the system's opener.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "/home/player/.local", "",
                            "https://example.org/a b", "intent://x#Intent;end"})
        social->openThisLink(bad);
    // Comparing the whole list checks both halves at once: a refused link that got through would
    // make it longer than three, and a good one that was dropped would make it shorter.
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(good), std::end(good)));
}

TEST_F(SocailManagerTest, GotoLevelLoadsTheNamedSceneAtTheEndOfTheFrame) {
    // Reached by name with the button's string, as the scene wires it.
    ASSERT_TRUE(social->gameObject()->SendMessage(Name("gotoLevel"), Value("Garage")));
    // The call only queues the load, so the button's own object is still alive when the handler
    // returns. The swap comes with the next frame and removes the old scene's objects.
    EXPECT_EQ(GameObject::Find("GarageFloor"), nullptr);
    EXPECT_NE(GameObject::Find("Social"), nullptr);
    Frame();
    EXPECT_EQ(SceneManager::Get().activeScene(), "Garage");
    EXPECT_NE(GameObject::Find("GarageFloor"), nullptr);
    EXPECT_EQ(GameObject::Find("Social"), nullptr);
}

// The name is not in the build list, so the load is refused with a log line and the objects stay.
TEST_F(SocailManagerTest, AnUnknownSceneNameKeepsTheCurrentScene) {
    social->gotoLevel("../../etc/passwd");
    Frame();
    EXPECT_NE(GameObject::Find("Social"), nullptr);
    EXPECT_TRUE(Log::Contains("does not exist"));
}

TEST_F(SocailManagerTest, QuitGameAsksTheAppToQuit) {
    social->quitGame();
    EXPECT_TRUE(Screen::Get().quitRequested);
}

}  // namespace
}  // namespace rr::game::test
