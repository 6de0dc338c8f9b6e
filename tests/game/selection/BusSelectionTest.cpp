// The vehicle panel: its first frame, the bus buttons, buying buses, continuing and closing.
#include "game/selection/BusSelection.h"

#include "engine/vehicle/VehicleCamera.h"
#include "game/promo/jsonParsing.h"
#include "tests/game/selection/SelectionScene.h"

namespace rr::game::test {
namespace {

// Works the loaded menu through its own buttons and reads the result back from saved keys, active
// flags and labels. Each test starts with an empty store and a freshly loaded menu. Keys are saved
// before Open, because Open activates the panel and runs the first frame, in which the panel reads
// them. Tap then runs a button's bindings without a further frame, so the checks after it see just
// what the bindings did.
const std::string P = "VehiclePanel/";
const std::string Bus1 = P + "Buses/Bus3";  // the panel's LockBus1
const std::string Bus2 = P + "Buses/Bus4";  // the panel's LockBus2

class VehiclePanelTest : public SelectionScene {
protected:
    void SetUp() override {
        SelectionScene::SetUp();
        LoadMenu();
    }
};

TEST_F(VehiclePanelTest, FirstFrameSetsUpThePanelsAroundIt) {
    // Starts away from 0 so that the panel's reset shows; the -1 default used in the check tells a
    // saved 0 from a missing key.
    Save(keys::SelectedEnv, 2);
    Save(keys::BusTotalCoins, 77);
    Save(keys::LockBus2, 1);
    Obj("TaskPanel")->SetActive(true);
    Obj("LoadingSpin")->SetActive(true);
    Obj("EnvPanel")->SetActive(true);
    // Lets the three objects just activated have their first frame now, so that what the checks
    // find comes from the vehicle panel's opening.
    Frame();
    Open("VehiclePanel");

    EXPECT_FALSE(Shown("TaskPanel"));
    EXPECT_EQ(Saved(keys::SelectedEnv, -1), 0);
    EXPECT_FALSE(Shown("LoadingSpin"));
    EXPECT_EQ(TextOf(P + "Coins"), "77");
    EXPECT_TRUE(Shown(Bus1 + "/Lock"));
    EXPECT_FALSE(Shown(Bus2 + "/Lock"));
    EXPECT_TRUE(Shown("Stage"));
    EXPECT_FALSE(Shown("EnvPanel"));
    EXPECT_FALSE(Get<Image>("MainMenuPage/SoundButton")->enabled());
}

TEST_F(VehiclePanelTest, EachOpeningStartsTheShowroomCameraAndHidesTheStrip) {
    auto* strip = Get<jsonParsing>("Promo");
    auto* camera = Get<VehicleCamera>("ShowroomCamera");
    // The second pass catches set-up done on the first opening alone. The camera and the strip are
    // put back by hand each time, and the panel is deactivated at the end so that the next Open
    // activates it again.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        camera->SetEnabled(false);
        strip->showIconInMain = true;
        Obj("Promo/Strip")->SetActive(true);
        Open("VehiclePanel");
        EXPECT_TRUE(camera->enabled());
        EXPECT_FALSE(strip->showIconInMain);
        EXPECT_FALSE(Shown("Promo/Strip"));
        Obj("VehiclePanel")->SetActive(false);
    }
}

TEST_F(VehiclePanelTest, BuyingABusWithExactlyThePriceStaysBoughtAfterAReload) {
    // Bus 3 costs 300, so the price check has to accept an equal balance: 300 - 300 leaves 0.
    Save(keys::BusTotalCoins, 300);
    Open("VehiclePanel");
    EXPECT_TRUE(Tap(Bus1 + "/Lock/Buy"));
    EXPECT_EQ(Saved(keys::BusTotalCoins, -1), 0);
    EXPECT_EQ(Saved(keys::LockBus1), 1);
    EXPECT_FALSE(Shown(Bus1 + "/Lock"));
    EXPECT_EQ(TextOf(P + "Coins"), "0");

    // A new menu visit: the scene comes back with every overlay up, and the saved key takes
    // the bought bus's down on the panel's first frame.
    LoadMenu();
    EXPECT_TRUE(Shown(Bus1 + "/Lock"));
    Open("VehiclePanel");
    EXPECT_FALSE(Shown(Bus1 + "/Lock"));
    EXPECT_TRUE(Shown(Bus2 + "/Lock"));
}

TEST_F(VehiclePanelTest, ARefusedPurchaseOnlyClicks) {
    // One coin short of the 450 asked for bus 4.
    Save(keys::BusTotalCoins, 449);
    Open("VehiclePanel");
    EXPECT_TRUE(Tap(Bus2 + "/Lock/Buy"));
    EXPECT_EQ(Saved(keys::BusTotalCoins), 449);
    // HasSaved is needed here, since Saved gives 0 for a missing key and for a stored 0 alike.
    EXPECT_FALSE(HasSaved(keys::LockBus2));
    EXPECT_TRUE(Shown(Bus2 + "/Lock"));
    EXPECT_EQ(TextOf(P + "Coins"), "449");
}

TEST_F(VehiclePanelTest, ABusButtonChoosesItsVehicleAndMovesTheMarks) {
    Save(keys::UnlockCarIndex(2), 1);
    Open("VehiclePanel");
    // Vehicle 1 has no unlock key, so the tap still clicks but the choice stays at the 0 saved
    // when the panel opened.
    EXPECT_TRUE(Tap(P + "Buses/Bus1"));  // locked: not chosen
    EXPECT_EQ(Saved(keys::SelectedBus), 0);
    EXPECT_TRUE(Tap(P + "Buses/Bus2"));
    EXPECT_EQ(Saved(keys::SelectedBus), 2);
    for (int i = 0; i < kVehicleCount; ++i)
        EXPECT_EQ(Shown(P + "Buses/Bus" + std::to_string(i) + "/Mark"), i == 2) << i;

    // Here the chosen vehicle's picture is the white one and the others are grey, the reverse of
    // the task panel, where the chosen task turns grey.
    Get<BusSelection>("VehiclePanel")->ResetBuss();
    for (int i = 0; i < kVehicleCount; ++i)
        EXPECT_EQ(ColourOf(P + "Buses/Bus" + std::to_string(i)), i == 2 ? kWhite : kGrey) << i;
}

TEST_F(VehiclePanelTest, PlayContinuesToTheNextPanel) {
    Open("VehiclePanel");
    EXPECT_TRUE(Tap(P + "Play"));
    // Stage is still up because no frame has run since the tap; the sky dialogue hides it on its
    // own first frame.
    EXPECT_TRUE(Shown("Stage"));
    EXPECT_TRUE(Shown("SkyDialogue"));
    EXPECT_FALSE(Shown("Vehicles3D"));
    EXPECT_FALSE(Shown("VehiclePanel"));
}

TEST_F(VehiclePanelTest, CloseReturnsToTheMainMenuAndAsksForThePopup) {
    auto* strip = Get<jsonParsing>("Promo");
    strip->imagesCont = 1;  // the strip's pictures have arrived
    Open("VehiclePanel");
    // Raised after Open, because the panel's first frame hides EnvPanel and the check below would
    // then pass without Close doing anything.
    Obj("EnvPanel")->SetActive(true);
    EXPECT_TRUE(Tap(P + "Close"));
    EXPECT_TRUE(strip->showIconInMain);
    EXPECT_TRUE(Shown("Promo/Strip"));
    EXPECT_TRUE(Shown("Popup/Bg"));
    EXPECT_FALSE(Shown("EnvPanel"));
    EXPECT_FALSE(Shown("Stage"));
    EXPECT_FALSE(Shown("VehiclePanel"));
    EXPECT_TRUE(Shown("MainMenuPage"));
    EXPECT_TRUE(Get<Image>("MainMenuPage/SoundButton")->enabled());
}

}  // namespace
}  // namespace rr::game::test
