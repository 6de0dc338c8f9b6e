// The drive's looks and rain (EnviormentSetting) and where and how the chosen environment drives
// (DriveEnvironment): materials swapped group by group, maps, the saved rain choice, the start.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/LevelInfoRickShaw.h"
#include "game/gameplay/TruckGamePlay.h"
#include "game/state/GameKeys.h"
#include "game/world/DriveEnvironment.h"
#include "game/world/EnviormentSetting.h"
#include "game/world/HeadLights.h"
#include "tests/game/world/WorldFixture.h"

namespace rr::game::test {
namespace {

// Materials are told apart by pointer, so each look has a Material object of its own. The pieces
// start with none, which lets a test see whether a look reached them.
class EnviormentSettingTest : public WorldTest {
protected:
    /// A setting with two roads, one tree and empty other groups, both maps, rain and black-out,
    /// put into the world inactive so a test can save keys before its first frame.
    void SetUp() override {
        WorldTest::SetUp();
        holder = GameObject::Create("Enviorment");
        // The rain key is read on the setting's first frame, so the holder must stay inactive
        // until the test has saved its keys.
        holder->SetActive(false);
        env = holder->AddComponent<EnviormentSetting>();
        auto material = [](const std::string& n) { return GameObject::Create(n)->AddComponent<Material>(); };
        env->SnowRoad = snowRoad = material("SnowRoad");
        env->GreenRoad = greenRoad = material("GreenRoad");
        env->SnowTrees = snowTrees = material("SnowTrees");
        env->GreenTrees = greenTrees = material("GreenTrees");
        for (int k = 0; k < 2; ++k) env->Road.emplace_back(Piece("Road" + std::to_string(k)));
        env->Trees.emplace_back(Piece("Tree"));
        env->GreenMap = green = GameObject::Create("GreenMap");
        env->SnowMap = snow = GameObject::Create("SnowMap");
        env->RainActive = rain = GameObject::Create("Rain");
        env->BlackOut = blackOut = GameObject::Create("BlackOut");
        blackOut->SetActive(false);
        // The flag is static and outlives the test's world. It is cleared here and again in
        // TearDown, so a test that sets it cannot change the outcome of the next one.
        EnviormentSetting::isGreenEnviorment = false;
    }
    void TearDown() override {
        EnviormentSetting::isGreenEnviorment = false;
        WorldTest::TearDown();
    }
    // The renderer is what a look writes to; a group object without one stops the look, as a test
    // below shows with a bare road.
    static GameObject* Piece(const std::string& name) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<MeshRenderer>();
        return o;
    }
    // Null means no look has reached the object yet. The object must have a MeshRenderer, since
    // the pointer is used unchecked.
    Material* worn(const Ref<GameObject>& o) const { return o->GetComponent<MeshRenderer>()->material.get(); }

    GameObject *holder = nullptr, *green = nullptr, *snow = nullptr, *rain = nullptr, *blackOut = nullptr;
    EnviormentSetting* env = nullptr;
    Material *snowRoad = nullptr, *greenRoad = nullptr, *snowTrees = nullptr, *greenTrees = nullptr;
};

TEST_F(EnviormentSettingTest, TheSavedRainChoiceDecidesTheRainOnTheFirstFrame) {
    struct Case {
        int saved;  // -1: never saved
        bool placed, shown;
    };
    // Never saved and 0 both turn the rain off, and 1 turns it on even where the scene has it off.
    // With 2 the object stays as placed, which takes two rows to prove: placed on stays on, placed
    // off stays off.
    const Case cases[] = {{-1, true, false}, {0, true, false}, {1, false, true}, {2, true, true}, {2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        Prefs::Get().DeleteAll();
        if (c.saved >= 0) Prefs::Get().SetInt(keys::RainSet, c.saved);
        // The key is read once per setting, so each case activates a new copy of the inactive
        // holder. The copy gets a rain object of its own, so copies from earlier rounds, which
        // stay in the world, cannot disturb the result.
        GameObject* copy = GameObject::Instantiate(holder);
        GameObject* rainHere = GameObject::Create("RainHere");
        rainHere->SetActive(c.placed);
        copy->GetComponent<EnviormentSetting>()->RainActive = rainHere;
        copy->SetActive(true);
        Frame();
        EXPECT_EQ(rainHere->activeSelf(), c.shown);
    }
}

TEST_F(EnviormentSettingTest, EachLookSwapsEveryGroupAndItsMapAndAgainChangesNothing) {
    holder->SetActive(true);
    env->SnowEnviorment();
    for (const auto& r : env->Road) EXPECT_EQ(worn(r), snowRoad);
    EXPECT_EQ(worn(env->Trees[0]), snowTrees);
    EXPECT_TRUE(snow->activeSelf());
    EXPECT_FALSE(green->activeSelf());
    // The counter is read after the first switch, so an equal value after the second call shows
    // that repeating a look leaves the scene untouched.
    const uint64_t changes = GameObject::sceneChanges();
    env->SnowEnviorment();  // twice: the same materials, the same maps
    EXPECT_EQ(worn(env->Road[1]), snowRoad);
    EXPECT_EQ(GameObject::sceneChanges(), changes);
    env->GreenEnviorment();
    for (const auto& r : env->Road) EXPECT_EQ(worn(r), greenRoad);
    EXPECT_EQ(worn(env->Trees[0]), greenTrees);
    EXPECT_TRUE(green->activeSelf());
    EXPECT_FALSE(snow->activeSelf());
}

TEST_F(EnviormentSettingTest, AGroupObjectWithoutARendererStopsTheLookThere) {
    holder->SetActive(true);
    // The list is now Road0, BareRoad, Road1, so Road[2] below is the original second road. The
    // look goes through the groups in order and gives up at index 1, before that road, the trees
    // and the maps.
    env->Road.insert(env->Road.begin() + 1, GameObject::Create("BareRoad"));
    env->SnowEnviorment();
    EXPECT_EQ(worn(env->Road[0]), snowRoad) << "what came before keeps the new material";
    EXPECT_EQ(worn(env->Road[2]), nullptr);
    EXPECT_EQ(worn(env->Trees[0]), nullptr);
    EXPECT_TRUE(green->activeSelf()) << "the maps wait for a look that got through";
    EXPECT_TRUE(Log::Contains("a renderer on a group object is missing"));
}

TEST_F(EnviormentSettingTest, ChangingTheLookShowsTheBlackOutAndTheGreenOnlyWhenSet) {
    holder->SetActive(true);
    env->SnowEnviorment();
    // With the flag still false, the black-out comes up and the snow stays on the road.
    env->ChangeEnviorment();
    EXPECT_TRUE(blackOut->activeSelf());
    EXPECT_EQ(worn(env->Road[0]), snowRoad);
    // It is hidden by hand so that the second call has to show it again.
    blackOut->SetActive(false);
    EnviormentSetting::isGreenEnviorment = true;
    env->ChangeEnviorment();
    EXPECT_TRUE(blackOut->activeSelf());
    EXPECT_EQ(worn(env->Road[0]), greenRoad);
}

/// The controller's level table with task 2's start, a highway start for environment 1, and the
/// setting above; DriveEnvironment wakes after the keys are saved.
class DriveEnvironmentTest : public EnviormentSettingTest {
protected:
    // Builds one drive for a task and an environment and runs its first frame. The int parameter
    // hides the fixture's member of the same name, hence this->env below. It may be called several
    // times in one test; level and drive then point at the newest set.
    void Drive(int task, int env) {
        // The two start points are made once and shared by repeated calls, so a loop can compare
        // against the same pointers.
        if (!taskStart) taskStart = GameObject::Create("TaskStart");
        if (!highway) highway = GameObject::Create("Highway");
        Prefs::Get().SetInt(keys::SelectedTask, task);
        Prefs::Get().SetInt(keys::SelectedEnv, env);
        auto* gameplayObj = new GameObject("GamePlayController");
        auto* gameplay = gameplayObj->AddComponent<TruckGamePlay>();
        gameplayObj->SetActive(false);  // its own start is not what is tested
        // Nine records cover tasks 0 to 8, as task 8 is the snowy one. They share one start, so a
        // changed RickShawPosition can only come from the environment.
        for (int t = 0; t < 9; ++t) {
            GameObject* record = GameObject::Create("Level" + std::to_string(t));
            level = record->AddComponent<LevelInfoRickShaw>();
            level->RickShawPosition = taskStart;
            gameplay->Levels.emplace_back(level);
        }
        // The loop leaves level on the last record; this points it at the chosen task's, the one
        // the tests check.
        level = gameplay->Levels[static_cast<size_t>(task)].get();
        World::Get().AddRoot(gameplayObj);
        auto* d = new GameObject("Chooser");
        drive = d->AddComponent<DriveEnvironment>();
        drive->Setting = this->env;
        drive->Gameplay = gameplay;
        // The list is indexed by environment: 0 has no start of its own and keeps the task's, 1
        // moves the vehicle to the highway.
        drive->EnvStarts = {nullptr, highway};
        drive->SnowEnvs = {1};
        drive->SnowTasks = {8};
        holder->SetActive(true);
        // The chooser enters the world last, when the keys, the level table and the setting it
        // reads are all in place.
        World::Get().AddRoot(d);
        Frame();
    }
    GameObject* taskStart = nullptr;
    GameObject* highway = nullptr;
    LevelInfoRickShaw* level = nullptr;
    DriveEnvironment* drive = nullptr;
};

// Task 2 is not among the snow tasks, so the snow here comes from environment 1 being in SnowEnvs.
TEST_F(DriveEnvironmentTest, TheBoughtEnvironmentStartsOnTheHighwayUnderSnow) {
    Drive(2, 1);
    EXPECT_EQ(level->RickShawPosition.get(), highway);
    EXPECT_EQ(worn(env->Road[0]), snowRoad);
    EXPECT_TRUE(snow->activeSelf());
}

TEST_F(DriveEnvironmentTest, TheCityStreetsKeepTheTasksOwnStartInTheGreen) {
    struct Case {
        int task, env;
        bool snowy;
    };
    // Environment 7 lies past the two-entry list and -1 before it; both fall back to 0, so the
    // task's start stays and the look is green. In the last case the task brings the snow, though
    // environment 0 is not snowy.
    for (const Case& c : {Case{2, 0, false}, Case{2, 7, false}, Case{2, -1, false}, Case{8, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.task) + "/" + std::to_string(c.env));
        Drive(c.task, c.env);
        EXPECT_EQ(drive->env(), 0) << "an environment the drive does not know is the first";
        EXPECT_EQ(level->RickShawPosition.get(), taskStart);
        EXPECT_EQ(worn(env->Road[0]), c.snowy ? snowRoad : greenRoad);
        EXPECT_EQ(snow->activeSelf(), c.snowy);
    }
}

TEST_F(EnviormentSettingTest, HeadLightsFindThePlayersVehicle) {
    GameObject* jeep = GameObject::Create("Jeep");
    jeep->SetTag(std::string(tags::Player));
    // The controller sits on a child of the tagged object, so the search has to go below the
    // object that carries the Player tag. The test never sets the lights' controller itself;
    // lightIsOn() must find it.
    GameObject* body = GameObject::Create("Body", jeep);
    auto* car = body->AddComponent<VehicleController>();
    auto* lights = GameObject::Create("Lights")->AddComponent<HeadLights>();
    lights->lightIsOn();
    EXPECT_EQ(lights->controller.get(), car);
}

}  // namespace
}  // namespace rr::game::test
