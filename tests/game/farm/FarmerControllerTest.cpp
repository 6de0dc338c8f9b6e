// The farmer on foot: the once-a-second reach scan, getting in and out, and what each switch
// shows and hides.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/farm/FarmerController.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {

/// Stands in for the level manager and the vehicles: notes the messages the farmer sends.
class FarmRecorder : public Component {
    RR_TYPE(FarmRecorder)
public:
    // Messages in order of arrival. The tests compare the whole list, so a missing, extra or
    // repeated message fails them.
    std::vector<std::string> heard;
    // A null object is noted as "-" so that the recorder does not crash on it.
    void initPlayerPosition(GameObject* o) { heard.push_back("initPlayerPosition " + (o ? o->name() : "-")); }
    void SelectingVehicle(int i) { heard.push_back("SelectingVehicle " + std::to_string(i)); }
    void StartComsumption() { heard.push_back("StartComsumption"); }
    void StopComsumption() { heard.push_back("StopComsumption"); }
};

// Ties each message name to its method. The strings must match what the farmer sends, odd spelling
// included, or the message would go unnoted.
void FarmRecorder::Describe(Reflect<FarmRecorder>& r) {
    r.method("initPlayerPosition", &FarmRecorder::initPlayerPosition)
        .method("SelectingVehicle", &FarmRecorder::SelectingVehicle)
        .method("StartComsumption", &FarmRecorder::StartComsumption)
        .method("StopComsumption", &FarmRecorder::StopComsumption);
}
RR_REGISTER(FarmRecorder)

namespace {

class FarmerControllerTest : public TrackSideTest {
protected:
    void SetUp() override {
        TrackSideTest::SetUp();
        // The level manager and each vehicle get a recorder of their own, so a test can tell who
        // was told what.
        gpc = GameObject::Create("GamePlayController")->AddComponent<FarmRecorder>();
        dude = GameObject::Create("Dude");
        dude->SetActive(false);  // fields first, then created, as a scene load does
        farmer = dude->AddComponent<FarmerController>();
        // The vehicles stand at x = 100, 200 and 300, far enough apart that a walker next to one
        // is out of reach of the others.
        for (int k = 0; k < 3; ++k) {
            GameObject* v = GameObject::Create("Vehicle" + std::to_string(k));
            v->transform().SetPosition({100.0f * static_cast<float>(k + 1), 0, 0});
            // The anchor is the vehicle's first child, and getting out puts the walker there. For
            // vehicle 0 it lies at (98, 0, 1).
            GameObject* anchor = GameObject::Create("Anchor");
            anchor->SetParent(v, false);
            anchor->transform().SetLocalPosition({-2, 0, 1});
            vehicle[k] = v->AddComponent<FarmRecorder>();
            farmer->vehicles.emplace_back(v);
        }
        auto make = [](const char* name) { return GameObject::Create(name); };
        // Slot k of icon, man and fuel belongs to vehicle k: 0 is the tractor with the tralli, 1
        // the harvester and 2 the plain tractor. Nothing is switched off here, so whatever is
        // hidden after the first frame was hidden by the farmer.
        farmer->TractorTralliIcon = icon[0] = make("TractorTralliIcon");
        farmer->HarvestIcon = icon[1] = make("HarvestIcon");
        farmer->TractorIcon = icon[2] = make("TractorIcon");
        farmer->TractorTralliMan = man[0] = make("TractorTralliMan");
        farmer->HarvestMan = man[1] = make("HarvestMan");
        farmer->TractorMan = man[2] = make("TractorMan");
        farmer->TractorTralliFuel = fuel[0] = make("TractorTralliFuel");
        farmer->ThresherFuel = fuel[1] = make("ThresherFuel");
        farmer->TractorFuel = fuel[2] = make("TractorFuel");
        farmer->Maincamera = camera = make("VehicleCamera");
        farmer->SelectButton = getIn = make("GetIn");
        farmer->DisSelectButton = getOut = make("GetOut");
        farmer->DriveController = drive = make("Controls");
        farmer->JoyStick = joystick = make("JoyStick");
        farmer->GamePlayController = gpc->gameObject();
        farmer->Dude = dude;
        dude->SetActive(true);
    }
    /// Puts the walker `metres` from vehicle k (along x).
    void Near(int k, float metres) {
        // Measured from where the vehicle is now: Near(1, 3) with vehicle 1 at x = 200 puts the
        // walker at x = 197.
        dude->transform().SetPosition(vehicle[k]->transform().position() - glm::vec3(metres, 0, 0));
    }
    bool Shown(GameObject* o) const { return o->activeSelf(); }

    FarmRecorder* gpc = nullptr;
    FarmRecorder* vehicle[3] = {};
    GameObject* dude = nullptr;
    FarmerController* farmer = nullptr;
    GameObject *icon[3] = {}, *man[3] = {}, *fuel[3] = {};
    GameObject *camera = nullptr, *getIn = nullptr, *getOut = nullptr, *drive = nullptr, *joystick = nullptr;
};

TEST_F(FarmerControllerTest, StartsOnFootAndOffersAVehicleOnlyOnTheScanSecondAfterComingInReach) {
    // Being in reach is not enough by itself; the offer has to wait for a scan.
    Near(1, 3);  // in reach from the start, but the first scan is 1.0 s after it
    Frame();
    EXPECT_EQ(gpc->heard, std::vector<std::string>{"initPlayerPosition Dude"});
    for (GameObject* o : {icon[0], icon[1], icon[2], man[0], man[1], man[2], fuel[0], fuel[1], fuel[2]})
        EXPECT_FALSE(Shown(o)) << o->name();
    EXPECT_FALSE(Shown(getIn));
    EXPECT_FALSE(Shown(getOut));
    EXPECT_FALSE(Shown(drive));
    EXPECT_FALSE(Shown(camera));
    EXPECT_TRUE(Shown(joystick));
    EXPECT_TRUE(Shown(dude));
    // The times are counted from the start of the game, not from the last call. 0.95 and 1.02 lie
    // on either side of the first scan, and 2.02 and 3.02 just after the next two.
    RunUntilGameTime(0.95);
    EXPECT_FALSE(Shown(getIn)) << "no sooner than 1.0 s after the start";
    RunUntilGameTime(1.02);
    EXPECT_TRUE(Shown(getIn));
    EXPECT_EQ(farmer->selectedVehicle.get(), vehicle[1]->gameObject());

    // Walked off: gone at the next scan; back in reach: offered within a second.
    Near(1, 30);
    // The walker moved just after the scan at 1 s, so the offer is withdrawn by the one at 2 s.
    RunUntilGameTime(2.02);
    EXPECT_FALSE(Shown(getIn));
    EXPECT_EQ(farmer->selectedVehicle.get(), nullptr);
    Near(1, 5);
    RunUntilGameTime(3.02);
    EXPECT_TRUE(Shown(getIn));
}

TEST_F(FarmerControllerTest, ReachIsTenUnitsInclusiveAndTheEarlierVehicleWins) {
    struct Case {
        float metres;
        // With vehicle 2 at x = 300, 10 units put the walker at exactly 290, which still counts.
        // 10.01 is just too far, and coming last it also shows that an earlier offer is taken
        // back.
        bool offered;
    } cases[] = {{10.0f, true}, {9.5f, true}, {10.01f, false}};
    // Lets the farmer start first, so its opening hide of the buttons cannot undo what the direct
    // scans below show.
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        Near(2, c.metres);
        // Called directly, so the cases need not wait for the scan each second.
        farmer->CalculateDistance();
        EXPECT_EQ(Shown(getIn), c.offered);
        EXPECT_EQ(farmer->selectedVehicle.get(), c.offered ? vehicle[2]->gameObject() : nullptr);
    }
    // Vehicles 0 and 1 both in reach, 1 the nearer: the list order decides.
    vehicle[0]->transform().SetPosition({0, 0, 0});
    vehicle[1]->transform().SetPosition({4, 0, 0});
    // From x = 6, vehicle 0 is 6 units away and vehicle 1 only 2. Picking the nearest would choose
    // 1.
    dude->transform().SetPosition({6, 0, 0});
    farmer->CalculateDistance();
    EXPECT_EQ(farmer->selectedVehicle.get(), vehicle[0]->gameObject());
    // A vehicle that is gone is passed over.
    GameObject::Destroy(vehicle[0]->gameObject());
    // Lets the destruction take effect. The test does not remove the entry from the farmer's list,
    // so the scan has to step over it.
    Frame();
    farmer->CalculateDistance();
    EXPECT_EQ(farmer->selectedVehicle.get(), vehicle[1]->gameObject());
}

TEST_F(FarmerControllerTest, GettingInDressesForThatVehicleAndGettingOutUndoesAllOfIt) {
    Frame();
    // One farmer goes through all three vehicles in turn, so anything left over from one would
    // show up as a failure with the next.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Drops the starting message and those of earlier rounds, so the lists below hold this
        // round alone.
        gpc->heard.clear();
        vehicle[k]->heard.clear();
        Near(k, 4);
        farmer->CalculateDistance();
        farmer->VehicleSelection();
        EXPECT_EQ(gpc->heard, std::vector<std::string>{"SelectingVehicle " + std::to_string(k)});
        EXPECT_EQ(vehicle[k]->heard, std::vector<std::string>{"StartComsumption"});
        // Checks all three slots, so a neighbour's icon, man or fuel gauge left on is caught as
        // well as a missing one.
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(Shown(icon[j]), j == k);
            EXPECT_EQ(Shown(man[j]), j == k);
            EXPECT_EQ(Shown(fuel[j]), j == k);
        }
        EXPECT_EQ(farmer->isTractorTralli, k == 0);
        EXPECT_EQ(farmer->isThresher, k == 1);
        EXPECT_EQ(farmer->isTractor, k == 2);
        EXPECT_TRUE(farmer->isDudeDriver);
        EXPECT_TRUE(Shown(drive));
        EXPECT_TRUE(Shown(getOut));
        EXPECT_TRUE(Shown(camera));
        EXPECT_FALSE(Shown(getIn));
        EXPECT_FALSE(Shown(joystick));
        EXPECT_FALSE(Shown(dude));

        // Driven far from everything: the scan idles and nothing is hidden.
        vehicle[k]->transform().SetPosition({1000, 0, 1000 + 10.0f * static_cast<float>(k)});
        // Long enough for at least two scans. The hidden walker is near no vehicle now, so a scan
        // working as it does on foot would drop the selection and hide the button.
        Run(2.1);
        EXPECT_TRUE(Shown(getOut));
        EXPECT_TRUE(Shown(fuel[k]));
        EXPECT_EQ(farmer->selectedVehicle.get(), vehicle[k]->gameObject());

        // Taken before getting out, to show that only the walker's position changes and not the
        // heading.
        const glm::quat facing = dude->transform().rotation();
        farmer->VehicleDisSelection();
        // Exactly one start and one stop, in that order; a second start while driving would show
        // here.
        EXPECT_EQ(vehicle[k]->heard, (std::vector<std::string>{"StartComsumption", "StopComsumption"}));
        for (int j = 0; j < 3; ++j) {
            EXPECT_FALSE(Shown(icon[j]));
            EXPECT_FALSE(Shown(man[j]));
            EXPECT_FALSE(Shown(fuel[j]));
        }
        EXPECT_FALSE(farmer->isTractorTralli || farmer->isThresher || farmer->isTractor || farmer->isDudeDriver);
        EXPECT_TRUE(Shown(dude));
        EXPECT_TRUE(Shown(joystick));
        EXPECT_FALSE(Shown(drive));
        EXPECT_FALSE(Shown(getOut));
        EXPECT_FALSE(Shown(camera));
        // Out beside the cab, at the vehicle's anchor; the walker's heading is kept.
        const glm::vec3 anchor = vehicle[k]->gameObject()->GetChild(0)->transform().position();
        // The anchor is read while the vehicle is still far off. For vehicle 0 at (1000, 0, 1000)
        // it is (998, 0, 1001), so the walker must come out where the vehicle is now and not where
        // it was boarded.
        EXPECT_LT(glm::distance(dude->transform().position(), anchor), 1e-4f);
        EXPECT_EQ(dude->transform().rotation(), facing);
        EXPECT_EQ(farmer->selectedVehicle.get(), vehicle[k]->gameObject()) << "kept until the next scan";
        // Returns the vehicle to its place from the setup, so each round starts from the same
        // layout.
        vehicle[k]->transform().SetPosition({100.0f * static_cast<float>(k + 1), 0, 0});
    }
}

TEST_F(FarmerControllerTest, GetOutWithNothingDrivenChangesNothing) {
    Frame();
    // The walker has not been moved from its starting place, and the nearest vehicle is 100 units
    // along x.
    farmer->VehicleSelection();  // nothing in reach: the controls come, no vehicle is told
    EXPECT_FALSE(farmer->isDudeDriver);
    for (FarmRecorder* v : vehicle) EXPECT_TRUE(v->heard.empty());
    EXPECT_TRUE(Shown(camera));
    // With isDudeDriver false this returns before it touches anything, so the camera stays on and
    // the walker stays hidden, just as VehicleSelection left them.
    farmer->VehicleDisSelection();
    EXPECT_TRUE(Shown(camera)) << "getting out of nothing stops at once";
    EXPECT_FALSE(Shown(dude));
}

}  // namespace
}  // namespace rr::game::test
