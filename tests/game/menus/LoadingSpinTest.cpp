// The menu's loading spinner: it turns at its set rate and loads the drive one game second after
// it first shows, whichever panel switched it on.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/menus/LoadingSpin.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

class LoadingSpinTest : public TrackSideTest {
protected:
    void SetUp() override {
        TrackSideTest::SetUp();
        scenes.Add(std::string(scenes::MainMenu), [] { return std::vector<GameObject*>{new GameObject("Menu")}; });
        scenes.Add(std::string(scenes::GamePlay), [] { return std::vector<GameObject*>{new GameObject("Drive")}; });
        SceneManager::Get().SetBuildList({std::string(scenes::MainMenu), std::string(scenes::GamePlay)});
    }
    /// A spinner under a panel, both hidden, as the menu scene holds it.
    LoadingSpin* Spinner(GameObject** object, const glm::vec3& rate = glm::vec3(0, 0, 90)) {
        GameObject* panel = GameObject::Create("TaskPanel");
        GameObject* o = GameObject::Create("LoadingSpinner", panel);
        o->SetActive(false);
        auto* spin = o->AddComponent<LoadingSpin>();
        spin->rotationDirection = rate;
        *object = o;
        return spin;
    }
    static bool DriveLoaded() { return SceneManager::Get().activeScene() == scenes::GamePlay; }
};

TEST_F(LoadingSpinTest, LoadsTheDriveOneGameSecondAfterItShows) {
    for (float scale : {1.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        ASSERT_TRUE(SceneManager::Get().LoadNow(std::string(scenes::MainMenu)));
        Time::Get().timeScale = scale;
        GameObject* spinner = nullptr;
        Spinner(&spinner);
        Run(0.5);  // hidden: nothing counts down
        EXPECT_FALSE(DriveLoaded());

        spinner->SetActive(true);
        Frame();  // its first frame
        const double shown = Now();
        const double step = scale / 60.0;
        double loadedAt = -1;
        for (int i = 0; i < 1000 && loadedAt < 0; ++i) {
            Frame();
            if (DriveLoaded()) loadedAt = Now();
        }
        EXPECT_GE(loadedAt, shown + 1.0 - 1e-6);
        EXPECT_LT(loadedAt, shown + 1.0 + step + 1e-6);
        EXPECT_NE(GameObject::Find("Drive"), nullptr);
        EXPECT_EQ(GameObject::Find("TaskPanel"), nullptr) << "the menu is gone";
    }
}

TEST_F(LoadingSpinTest, TurnsAboutItsOwnAxesByTheRateTimesGameTime) {
    auto turnedAbout = [](GameObject* o, float degrees, const glm::vec3& axis) {
        const glm::quat expected = glm::angleAxis(glm::radians(degrees), axis);
        return std::abs(glm::dot(o->transform().localRotation(), expected));
    };
    ASSERT_TRUE(SceneManager::Get().LoadNow(std::string(scenes::MainMenu)));
    GameObject* spinner = nullptr;
    Spinner(&spinner, glm::vec3(0, 0, 360));
    spinner->SetActive(true);
    // One turn a second about z: a quarter turn in a quarter of a second, three in three quarters.
    Run(0.25);
    EXPECT_NEAR(turnedAbout(spinner, 90, {0, 0, 1}), 1.0f, 1e-4f);
    Run(0.5);
    EXPECT_NEAR(turnedAbout(spinner, 270, {0, 0, 1}), 1.0f, 1e-4f);

    // At a tenth of the speed half a second of play turns it 18 degrees, about its own y axis
    // (tipped over by its own starting pose), not the world's.
    ASSERT_TRUE(SceneManager::Get().LoadNow(std::string(scenes::MainMenu)));
    Time::Get().timeScale = 0.1f;
    Spinner(&spinner, glm::vec3(0, 360, 0));
    const glm::quat tipped = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    spinner->transform().SetLocalRotation(tipped);
    spinner->SetActive(true);
    Run(0.5);
    const glm::quat own = tipped * glm::angleAxis(glm::radians(18.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(std::abs(glm::dot(spinner->transform().localRotation(), own)), 1.0f, 1e-4f);
}

TEST_F(LoadingSpinTest, HiddenAgainBeforeTheSecondIsUpItNeverLoads) {
    ASSERT_TRUE(SceneManager::Get().LoadNow(std::string(scenes::MainMenu)));
    GameObject* spinner = nullptr;
    Spinner(&spinner);
    spinner->SetActive(true);
    Run(0.5);
    spinner->SetActive(false);
    spinner->SetActive(true);  // shown again: its first frame has been, so it does not count again
    Run(2.0);
    EXPECT_FALSE(DriveLoaded());
    EXPECT_NE(GameObject::Find("LoadingSpinner"), nullptr);
}

}  // namespace
}  // namespace rr::game::test
