// A real drive of the game's own gameplay scene, headless, with every system a headless run has:
// once the drive's first moments have found what they need (the cargo half a second in, the
// nitro gauge a second in), nothing that runs every step may walk the scene for an object by name
// or tag (the HUD gauges, the chase camera, every vehicle's nitro).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FileSceneSource.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/state/GameKeys.h"
#include "tests/game/support/FreshPrefs.h"

namespace rr::game::test {
namespace {

const std::string kContent = std::string(RR_SOURCE_DIR) + "/content";

class DriveSearchTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Random::Seed(12345);
        ASSERT_TRUE(prefs_.Open("drive-search"));
        SceneManager& sm = SceneManager::Get();
        sm.SetSource(&scenes_);
        sm.SetBuildList(scenes_.BuildList());
        World& w = World::Get();
        w.AddSystem(&sm);
        w.AddSystem(&input_);
        w.AddSystem(&PhysicsWorld::Get());
        w.AddSystem(&ui_);
        AudioSystem::Get().SetDevice(MakeAudioDevice(true));
        w.AddSystem(&AudioSystem::Get());
        renderer_ = MakeRenderer(true);
        w.AddSystem(renderer_.get());
    }
    void TearDown() override {
        World& w = World::Get();
        w.Clear();
        w.RemoveSystem(renderer_.get());
        w.RemoveSystem(&AudioSystem::Get());
        AudioSystem::Get().Shutdown();
        w.RemoveSystem(&ui_);
        w.RemoveSystem(&PhysicsWorld::Get());
        w.RemoveSystem(&input_);
        w.RemoveSystem(&SceneManager::Get());
        SceneManager::Get().SetSource(nullptr);
        prefs_.Close();
    }

    FreshPrefs prefs_;
    FileSceneSource scenes_{kContent};
    InputSystem input_;
    UiSystem ui_;
    std::unique_ptr<RenderSystem> renderer_;
};

// Tasks with other vehicles and HUDs: the first checkpoint run, a truck with cargo, a race with
// AI cars, the snow pass.
TEST_P(DriveSearchTest, NoFindByNameOrTagAfterTheFirstMoments) {
    const int task = GetParam();
    Prefs& p = Prefs::Get();
    p.SetInt(keys::SelectedTask, task);
    p.SetInt(keys::firsttimeHelp, 11);
    p.SetInt(keys::RateUs, 1);
    p.SetInt(keys::lockFrom, task);
    ASSERT_TRUE(SceneManager::Get().LoadNow("GamePlay Waypoint 1"));
    constexpr float kStep = 1.0f / 60.0f;
    for (int i = 0; i < 90; ++i) World::Get().Frame(kStep);  // every Start and the timed set-up
    GameObject* player = GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    Ref<VehicleController> vehicle = player->GetComponentInParent<VehicleController>();
    if (!vehicle) vehicle = player->GetComponentInChildren<VehicleController>();
    ASSERT_TRUE(vehicle);

    // A lookup that found nothing looks again once the scene has changed (a drum spawned, a panel
    // shown), so a search is only a fault in a frame that follows no change at all.
    int framesWithSearches = 0, searches = 0, driven = 0;
    uint64_t changesSeen = GameObject::sceneChanges();
    for (int i = 0; i < 3 * 60 && Time::Get().timeScale > 0.001f; ++i, ++driven) {
        if (VehicleController* v = vehicle.get()) v->SetInputs(1, 0, 0.35f * std::sin(float(i) * 0.01f), 0, i % 120 > 60);
        const uint64_t before = GameObject::searches();
        const bool changedBefore = GameObject::sceneChanges() != changesSeen;
        const uint64_t changesAtStart = GameObject::sceneChanges();
        World::Get().Frame(kStep);
        changesSeen = changesAtStart;
        const uint64_t n = GameObject::searches() - before;
        if (!n || changedBefore || GameObject::sceneChanges() != changesAtStart) continue;
        searches += int(n);
        ++framesWithSearches;
    }
    EXPECT_GE(driven, 60) << "the drive ended before it was watched";
    EXPECT_EQ(searches, 0) << "in " << framesWithSearches << " frames of task " << task;
}

INSTANTIATE_TEST_SUITE_P(Tasks, DriveSearchTest, ::testing::Values(0, 3, 8, 9));

}  // namespace
}  // namespace rr::game::test
