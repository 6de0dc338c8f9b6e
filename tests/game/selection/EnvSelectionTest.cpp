// The environment panel: the bought environment's lock, choosing, buying and going back. None
// of its buttons click.
#include "game/selection/EnvSelection.h"

#include "tests/game/selection/SelectionScene.h"

namespace rr::game::test {
namespace {

// Opens the environment panel on chosen keys and balances, taps its buttons and checks the lock,
// the coins and the objects shown next. The lock is taken down on the panel's first frame if the
// key says so, or at once by a purchase. Choosing an environment and buying one are separate
// steps, and buying does not start the drive.
const std::string P = "EnvPanel/";

class EnvPanelTest : public SelectionScene {
protected:
    void SetUp() override {
        SelectionScene::SetUp();
        LoadMenu();
    }
};

TEST_F(EnvPanelTest, AnyNonZeroKeyCountsAsBought) {
    struct Case {
        int key;  // -1: never saved
        bool locked;
    } cases[] = {{-1, true}, {0, true}, {1, false}, {7, false}, {-3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case needs an empty store and a reloaded scene, or the key and the hidden lock of
        // the case before would carry over.
        Prefs::Get().DeleteAll();
        Save(keys::BusTotalCoins, 42);
        if (c.key != -1) Save(keys::LockEnv1, c.key);
        LoadMenu();
        Open("EnvPanel");
        EXPECT_EQ(Shown(P + "Env1/Lock"), c.locked);
        EXPECT_EQ(TextOf(P + "Coins"), "42");
    }
}

TEST_F(EnvPanelTest, ALockedEnvironmentDoesNothingAnUnlockedOneStartsTheDrive) {
    Open("EnvPanel");
    EXPECT_FALSE(Tap(P + "Env1"));
    // The -1 default lets this pass whether the key is missing or holds another environment.
    EXPECT_NE(Saved(keys::SelectedEnv, -1), 1) << "a locked environment is never the chosen one";
    EXPECT_TRUE(Shown("EnvPanel"));
    EXPECT_FALSE(Shown("BlackOut"));
    EXPECT_FALSE(Shown("LoadingSpin"));

    EXPECT_FALSE(Tap(P + "Env0"));
    EXPECT_EQ(Saved(keys::SelectedEnv, -1), 0);
    EXPECT_TRUE(Shown("BlackOut"));
    EXPECT_TRUE(Shown("LoadingSpin"));
    EXPECT_FALSE(Shown("EnvPanel"));
}

TEST_F(EnvPanelTest, BuyingTheEnvironmentNeedsTheWholePrice) {
    Save(keys::BusTotalCoins, 499);
    Open("EnvPanel");
    EXPECT_FALSE(Tap(P + "Env1/Lock/Buy"));
    EXPECT_EQ(Saved(keys::BusTotalCoins), 499);
    EXPECT_FALSE(HasSaved(keys::LockEnv1));
    EXPECT_TRUE(Shown(P + "Env1/Lock"));
    EXPECT_FALSE(Shown("BlackOut"));

    // Changed while the panel is open, so the second tap has to read the balance anew: 499 was
    // refused, 500 pays the price exactly and leaves 0.
    Save(keys::BusTotalCoins, 500);
    Tap(P + "Env1/Lock/Buy");
    EXPECT_EQ(Saved(keys::BusTotalCoins, -1), 0);
    EXPECT_EQ(Saved(keys::LockEnv1), 1);
    EXPECT_FALSE(Shown(P + "Env1/Lock"));
    EXPECT_TRUE(Shown("BlackOut"));
    EXPECT_EQ(TextOf(P + "Coins"), "0");

    // Bought, it now starts the drive.
    Obj("BlackOut")->SetActive(false);
    // BlackOut was taken down first, so this tap starts from the state before a choice, and the
    // spinner has to come from the tap itself.
    Tap(P + "Env1");
    EXPECT_TRUE(Shown("LoadingSpin"));
}

TEST_F(EnvPanelTest, BackReturnsToTheVehiclePanel) {
    Open("EnvPanel");
    EXPECT_FALSE(Tap(P + "Close"));
    EXPECT_TRUE(Shown("BlackOut"));
    EXPECT_FALSE(Shown("EnvPanel"));
    EXPECT_TRUE(Shown("VehiclePanel"));
}

}  // namespace
}  // namespace rr::game::test
