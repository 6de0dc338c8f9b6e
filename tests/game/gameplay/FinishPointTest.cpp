// The finish trigger's own completion route: the unlock rule, the slow motion, the held controls
// and the dialog, at their game and real times.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/MobileControls.h"
#include "game/gameplay/FinishPoint.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 1.0 / 60.0;
const glm::vec3 kAtFinish{0, 0, 0};
const glm::vec3 kBeforeFinish{0, 0, -30};

class FinishPointTest : public TrackSideTest {
protected:
    void Build() {
        player = Mover("Player", std::string(tags::Player), kBeforeFinish);
        GameObject* line = Trigger("Finish", "Untagged", kAtFinish, {6, 3, 1});
        finish = line->AddComponent<FinishPoint>();
        left = GameObject::Create("Left")->AddComponent<Button>();
        brake = GameObject::Create("Brake")->AddComponent<Button>();
        camera = GameObject::Create("FinishCamera");
        camera->SetActive(false);
        dialog = GameObject::Create("LevelCompleteDialog");
        dialog->SetActive(false);
        finish->leftbutton = left->gameObject();
        finish->breakbutton = brake->gameObject();
        finish->finishcamera = camera;
        finish->levelcompletedialog = dialog;
        controls = GameObject::Create("MobileControls")->AddComponent<MobileControls>();
        controls->left = left;
        controls->brake = brake;
    }
    /// Drives the player over the line; returns once the finish has been reached.
    void Cross() {
        MoveTo(player, kAtFinish);
        ASSERT_TRUE(finish->islevelWin);
    }

    GameObject* player = nullptr;
    FinishPoint* finish = nullptr;
    Button* left = nullptr;
    Button* brake = nullptr;
    GameObject* camera = nullptr;
    GameObject* dialog = nullptr;
    MobileControls* controls = nullptr;
};

TEST_F(FinishPointTest, FinishingRunsTheSlowMotionHeldControlsAndDialogAtTheirTimes) {
    Prefs::Get().SetInt(keys::lockFrom, 4);
    Prefs::Get().SetInt(keys::SelectedTask, 4);
    Build();
    Frame();
    EXPECT_EQ(finish->PlayerCar.get(), player) << "the vehicle is found by its tag while none is set";

    // Step until the frame in which the vehicle crosses, noting its times.
    player->transform().SetPosition(kAtFinish);
    for (int i = 0; i < 10 && !finish->islevelWin; ++i) Frame();
    ASSERT_TRUE(finish->islevelWin);
    const double t0 = Now(), real0 = Time::Get().unscaledTime;

    EXPECT_EQ(Prefs::Get().GetInt(keys::lockFrom), 5);
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.2f);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_FALSE(dialog->activeSelf());

    double normalAt = -1, pressedAt = -1, releasedAt = -1, dialogAt = -1, dialogReal = -1;
    float steerWhilePressed = 0, brakeWhilePressed = 0;
    for (int i = 0; i < 60 * 5 && dialogAt < 0; ++i) {
        Frame();
        if (normalAt < 0 && Time::Get().timeScale == 1.0f) normalAt = Now();
        if (pressedAt < 0 && left->pressed() && brake->pressed()) {
            pressedAt = Now();
            steerWhilePressed = controls->steerInput();
            brakeWhilePressed = controls->brakeInput();
        }
        if (pressedAt >= 0 && releasedAt < 0 && !left->pressed() && !brake->pressed()) releasedAt = Now();
        if (dialog->activeSelf()) {
            dialogAt = Now();
            dialogReal = Time::Get().unscaledTime;
        }
    }
    // Each moment lands in the first frame at or after its due game time.
    EXPECT_NEAR(normalAt - t0, 0.2, kFrame);
    EXPECT_NEAR(pressedAt - t0, 0.5, kFrame);
    EXPECT_NEAR(releasedAt - t0, 2.0, kFrame);
    EXPECT_NEAR(dialogAt - t0, 2.1, kFrame);
    EXPECT_GE(dialogAt - t0, 2.1 - 1e-6);
    // The vehicle package sees the held controls as left and brake.
    EXPECT_FLOAT_EQ(steerWhilePressed, -1.0f);
    EXPECT_FLOAT_EQ(brakeWhilePressed, 1.0f);
    // In real time the slow motion stretches the 2.1 game seconds to about 2.9 s.
    EXPECT_NEAR(dialogReal - real0, 2.9, 2 * kFrame);
    EXPECT_EQ(Prefs::Get().GetInt(keys::lockFrom), 5);
}

TEST_F(FinishPointTest, OnlyTheNewestUnlockedTaskAdvancesTheCounter) {
    struct Case {
        int counter, task, after;
    } cases[] = {
        {5, 5, 6},    // the newest unlocked task
        {5, 2, 5},    // a replay of an earlier task
        {18, 18, 19}, // the last task that opens another
        {19, 19, 19}, // task 19 has nothing after it
        {0, 0, 1},    // first run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("counter " + std::to_string(c.counter) + " task " + std::to_string(c.task));
        World::Get().Clear();
        Prefs::Get().SetInt(keys::lockFrom, c.counter);
        Prefs::Get().SetInt(keys::SelectedTask, c.task);
        Time::Get().timeScale = 1;
        Build();
        Cross();
        EXPECT_EQ(Prefs::Get().GetInt(keys::lockFrom), c.after);
    }
}

TEST_F(FinishPointTest, OnlyThePlayerFinishesAndOnlyOnce) {
    Prefs::Get().SetInt(keys::lockFrom, 3);
    Prefs::Get().SetInt(keys::SelectedTask, 3);
    Build();
    GameObject* traffic = Mover("Traffic", std::string(tags::TrafficCar));
    MoveTo(traffic, kAtFinish);
    EXPECT_FALSE(finish->islevelWin);
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);
    MoveTo(traffic, kBeforeFinish);

    Cross();
    RunUntilGameTime(Now() + 3);
    ASSERT_TRUE(dialog->activeSelf());
    EXPECT_EQ(Prefs::Get().GetInt(keys::lockFrom), 4);

    // Crossing again, now that the task is the newest one again, changes nothing.
    Prefs::Get().SetInt(keys::SelectedTask, 4);
    dialog->SetActive(false);
    MoveTo(player, kBeforeFinish);
    MoveTo(player, kAtFinish);
    RunUntilGameTime(Now() + 3);
    EXPECT_EQ(Prefs::Get().GetInt(keys::lockFrom), 4);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);
}

TEST_F(FinishPointTest, WithoutAFinishingCameraTheSequenceStopsThere) {
    Prefs::Get().SetInt(keys::lockFrom, 2);
    Prefs::Get().SetInt(keys::SelectedTask, 2);
    Build();
    finish->finishcamera = nullptr;
    Cross();
    RunUntilGameTime(Now() + 3);
    // What came before the camera still happened; the dialog, after it, did not.
    EXPECT_EQ(Prefs::Get().GetInt(keys::lockFrom), 3);
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);
    EXPECT_FALSE(left->pressed());
    EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(FinishPointTest, TheFinishesWorkAsASceneFileWiresThem) {
    std::vector<std::string> errors;
    auto roots = LoadSceneFile(std::string(RR_SOURCE_DIR) + "/tests/game/fixtures/finish", "finish.json", &errors);
    ASSERT_FALSE(roots.empty()) << (errors.empty() ? "" : errors.front());
    for (GameObject* r : roots) World::Get().AddRoot(r);
    Prefs::Get().SetInt(keys::lockFrom, 1);
    Prefs::Get().SetInt(keys::SelectedTask, 1);
    GameObject* car = GameObject::Find("Player");
    auto* recorder = GameObject::Find("GamePlayController")->GetComponent<TrackSideRecorder>();

    MoveTo(car, {0, 0, 0});
    RunUntilGameTime(Now() + 2.2);
    EXPECT_TRUE(GameObject::Find("HUD/LevelCompleteDialog")->activeSelf());
    EXPECT_EQ(Prefs::Get().GetInt(keys::lockFrom), 2);

    MoveTo(car, {0, 0, 100});
    EXPECT_THAT(recorder->names(), ElementsAre("FinalGameComplete"));
}

}  // namespace
}  // namespace rr::game::test
