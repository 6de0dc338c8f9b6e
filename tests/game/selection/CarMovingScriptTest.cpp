// The showroom: browsing the five vehicles, the choice it saves, and unlocking with coins.
#include "game/selection/CarMovingScript.h"

#include "engine/core/Reflect.h"
#include "game/promo/jsonParsing.h"
#include "tests/game/selection/SelectionScene.h"

namespace rr::game::test {
namespace {

// Checks the carousel by moving it with the arrow buttons and comparing the script's counters, the
// visible card and model, the price controls and the saved keys after each step. What is on show
// and what is chosen are separate: SelectedBus follows the carousel onto unlocked vehicles but
// stays behind when it reaches a locked one. Unlock keys and coins outlive a scene reload, while
// the position starts again at vehicle 0. Keys that should count from the start are saved before
// Open runs the panel's first frame.
const std::string P = "VehiclePanel/";

class ShowroomTest : public SelectionScene {
protected:
    void SetUp() override {
        SelectionScene::SetUp();
        LoadMenu();
    }
    CarMovingScript* Showroom() { return Get<CarMovingScript>("VehiclePanel"); }
    /// The single card and the single model active, or -1 when not exactly one is.
    int OnShow(const std::string& parent, const std::string& prefix) {
        int found = -1;
        for (int i = 0; i < kVehicleCount; ++i)
            if (Shown(parent + prefix + std::to_string(i))) found = found < 0 ? i : -2;
        return found < 0 ? -1 : found;
    }
    // The script keeps its position in three counters, and they have to agree with each other and
    // with the card and model on show, so a move that updates just some of them fails here.
    void ExpectOnShow(int vehicle) {
        EXPECT_EQ(Showroom()->num, vehicle);
        EXPECT_EQ(Showroom()->BusConter, vehicle);
        EXPECT_EQ(Showroom()->carCoinsCont, vehicle);
        EXPECT_EQ(OnShow(P + "Cards/", "Card"), vehicle);
        EXPECT_EQ(OnShow("Vehicles3D/", "Car"), vehicle);
    }
    /// Play visible and no price: an unlocked vehicle.
    void ExpectUnlockedLook() {
        EXPECT_TRUE(Shown(P + "Play"));
        EXPECT_FALSE(Shown(P + "Unlock"));
        EXPECT_FALSE(Shown(P + "Price"));
        EXPECT_FALSE(Shown(P + "NoCoinsButton"));
    }
    void ExpectLockedLook(const std::string& price) {
        EXPECT_FALSE(Shown(P + "Play"));
        EXPECT_TRUE(Shown(P + "Unlock"));
        EXPECT_TRUE(Shown(P + "Price"));
        EXPECT_TRUE(Shown(P + "NoCoinsButton"));
        EXPECT_EQ(TextOf(P + "Price"), price);
    }
};

TEST_F(ShowroomTest, FreshInstallShowsVehicleZeroChosenAndUnlocked) {
    Save(keys::BusTotalCoins, 1234);
    // The first frame has to overwrite this with 0, so the chosen vehicle matches the one the
    // carousel starts on.
    Save(keys::SelectedBus, 3);  // left from an earlier visit
    Obj("Promo/Strip")->SetActive(true);
    Open("VehiclePanel");
    EXPECT_EQ(Saved(keys::SelectedBus, -1), 0);
    // Vehicle 0 is free, and the first frame saves its unlock key itself, so tests that unlock
    // vehicles beforehand can begin at 1.
    EXPECT_EQ(Saved(keys::UnlockCarIndex(0)), 1);
    EXPECT_TRUE(Shown("Stage"));
    EXPECT_EQ(TextOf(P + "Coins"), "1234");
    EXPECT_EQ(Showroom()->coins, 1234);
    ExpectUnlockedLook();
    ExpectOnShow(0);
    EXPECT_FALSE(Shown("Promo/Strip"));
}

TEST_F(ShowroomTest, BrowsingStopsAtBothEndsWithoutAClick) {
    // With every vehicle unlocked, each step also saves its choice, so SelectedBus can be compared
    // with the position all the way.
    for (int v = 1; v < kVehicleCount; ++v) Save(keys::UnlockCarIndex(v), 1);
    Open("VehiclePanel");

    // A false result means the click stayed silent: at an end, the arrow neither moves the
    // carousel nor sounds.
    EXPECT_FALSE(Tap(P + "Left"));
    ExpectOnShow(0);

    for (int v = 1; v < kVehicleCount; ++v) {
        EXPECT_TRUE(Tap(P + "Right")) << v;
        ExpectOnShow(v);
        EXPECT_EQ(Saved(keys::SelectedBus), v);
    }
    EXPECT_FALSE(Tap(P + "Right"));
    ExpectOnShow(4);
    EXPECT_EQ(Saved(keys::SelectedBus), 4);

    for (int v = 3; v >= 0; --v) {
        EXPECT_TRUE(Tap(P + "Left")) << v;
        ExpectOnShow(v);
        EXPECT_EQ(Saved(keys::SelectedBus), v);
    }
    EXPECT_FALSE(Tap(P + "Left"));
    ExpectOnShow(0);
}

TEST_F(ShowroomTest, ALockedVehicleShowsItsPriceAndKeepsTheLastUnlockedChoice) {
    Save(keys::UnlockCarIndex(2), 1);
    // Environment keys are read differently: there any non-zero value counts as bought.
    Save(keys::UnlockCarIndex(3), 7);  // only 1 means unlocked
    Open("VehiclePanel");

    Tap(P + "Right");
    ExpectLockedLook("1000");
    EXPECT_EQ(Saved(keys::SelectedBus), 0);

    Tap(P + "Right");
    ExpectUnlockedLook();
    EXPECT_EQ(Saved(keys::SelectedBus), 2);

    Tap(P + "Right");
    ExpectLockedLook("3500");
    // The carousel shows vehicle 3 while the choice remains 2, the last unlocked vehicle passed.
    EXPECT_EQ(Saved(keys::SelectedBus), 2);

    // Back onto an unlocked vehicle: the price goes away again.
    Tap(P + "Left");
    ExpectUnlockedLook();
    EXPECT_EQ(Saved(keys::SelectedBus), 2);
}

TEST_F(ShowroomTest, UnlockingWithExactlyThePriceLeavesNothingAndNoPopup) {
    // The price of vehicle 1, so the balance goes from 1000 to 0 and an equal balance has to be
    // enough.
    Save(keys::BusTotalCoins, 1000);
    Open("VehiclePanel");
    Tap(P + "Right");

    EXPECT_TRUE(Tap(P + "Unlock"));  // the scene's order: DontHaveEnoughCoins, then unlockCar
    EXPECT_EQ(Saved(keys::BusTotalCoins, -1), 0);
    EXPECT_EQ(Saved(keys::UnlockCarIndex(1)), 1);
    EXPECT_EQ(Saved(keys::SelectedBus), 1);
    EXPECT_EQ(TextOf(P + "Coins"), "0");
    ExpectUnlockedLook();
    // The order of the bindings matters here: DontHaveEnoughCoins runs while the balance is still
    // 1000, before unlockCar takes it to 0.
    EXPECT_FALSE(Shown(P + "NotEnoughPopup"));
    // The vehicle stays unlocked when it comes on show again.
    Tap(P + "Right");
    // Right went to vehicle 2, which is locked, and Left comes back, so the unlocked look is
    // worked out again for vehicle 1 and is not just left over from the purchase.
    Tap(P + "Left");
    ExpectUnlockedLook();
}

TEST_F(ShowroomTest, ARefusedUnlockShowsThePopupForOneGameSecond) {
    Save(keys::BusTotalCoins, 999);
    Open("VehiclePanel");
    Tap(P + "Right");

    // Slow time: the popup counts game seconds, not real ones.
    Time::Get().timeScale = 0.5f;
    // At half speed, 0.95 game seconds take 1.9 seconds of frames, so a popup timed in real
    // seconds would already be gone at the first check.
    const double tapped = Time::Get().time;
    EXPECT_TRUE(Tap(P + "Unlock"));
    EXPECT_TRUE(Shown(P + "NotEnoughPopup"));
    EXPECT_EQ(Saved(keys::BusTotalCoins), 999);
    EXPECT_FALSE(HasSaved(keys::UnlockCarIndex(1)));
    EXPECT_EQ(Saved(keys::SelectedBus), 0);
    ExpectLockedLook("1000");

    // The two checks sit just either side of one game second, with a little room for the clock
    // moving in whole frames.
    RunUntil(tapped + 0.95);
    EXPECT_TRUE(Shown(P + "NotEnoughPopup"));
    RunUntil(tapped + 1.02);
    EXPECT_FALSE(Shown(P + "NotEnoughPopup"));
}

TEST_F(ShowroomTest, UnlockReadsTheBalanceAfreshBeforeTheCheck) {
    Open("VehiclePanel");  // balance 0 read on the first frame
    Tap(P + "Right");
    Save(keys::BusTotalCoins, 1500);  // coins earned elsewhere since
    // Called directly because the Unlock button runs DontHaveEnoughCoins first. unlockCar has to
    // read the 1500 itself; with the 0 kept since the first frame it would refuse.
    Showroom()->unlockCar();
    EXPECT_EQ(Saved(keys::BusTotalCoins), 500);
    EXPECT_EQ(Showroom()->coins, 500);
    EXPECT_EQ(Saved(keys::UnlockCarIndex(1)), 1);
}

TEST_F(ShowroomTest, AReloadedMenuStartsAtVehicleZeroAndKeepsEveryUnlock) {
    // Vehicle 1 costs 1000 and vehicle 3 costs 3500, so 5000 becomes 4000 and then 500, too little
    // for vehicle 4.
    Save(keys::BusTotalCoins, 5000);
    Open("VehiclePanel");
    Tap(P + "Right");
    Tap(P + "Unlock");
    Tap(P + "Right");
    Tap(P + "Right");
    Tap(P + "Unlock");  // vehicles 1 and 3 bought, 500 left
    Tap(P + "Right");
    ExpectLockedLook("5000");

    // Closing and reopening within the visit keeps the carousel where it was.
    Tap(P + "Close");
    Open("VehiclePanel");
    ExpectOnShow(4);

    // Loading builds a new scene, so the position is lost and just the saved keys carry over.
    LoadMenu();
    Open("VehiclePanel");
    ExpectOnShow(0);
    EXPECT_EQ(Saved(keys::SelectedBus), 0);
    EXPECT_EQ(TextOf(P + "Coins"), "500");
    // Entry 0 is not read, as the loop starts at vehicle 1. The locked ones left are 2 at 2000 and
    // 4 at 5000.
    const bool unlocked[] = {true, true, false, true, false};
    for (int v = 1; v < kVehicleCount; ++v) {
        SCOPED_TRACE(v);
        Tap(P + "Right");
        if (unlocked[v]) ExpectUnlockedLook();
        else ExpectLockedLook(v == 2 ? "2000" : "5000");
    }
}

TEST_F(ShowroomTest, ArrowsTurnRedWhileHeld) {
    Open("VehiclePanel");
    for (const char* arrow : {"Left", "Right"}) {
        SCOPED_TRACE(arrow);
        Button* b = Get<Button>(P + arrow);
        // Tap runs the click bindings; the colour hangs on the press and release bindings, so
        // these are run directly and the carousel stays where it is.
        InvokeBindings(b->onPointerDown);
        EXPECT_EQ(ColourOf(P + arrow), glm::vec4(1, 0, 0, 1));
        InvokeBindings(b->onPointerUp);
        EXPECT_EQ(ColourOf(P + arrow), kWhite);
    }
}

TEST_F(ShowroomTest, WithoutItsClickTheShowroomDoesNotMove) {
    Open("VehiclePanel");
    Showroom()->soundController = nullptr;
    // MoveRight has to give up before it changes anything: the counters, card and model must all
    // still be at 0, with none of them moved ahead.
    Showroom()->MoveRight();
    ExpectOnShow(0);
}

}  // namespace
}  // namespace rr::game::test
