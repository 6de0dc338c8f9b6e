// Finishing a task through the controller: the target route ("JeepGameCompleted": stars by the
// cargo still on board, 100 coins, then the panel) and the direct route ("FinalGameComplete":
// panel only), the unlock counter's rule, the tallies and the rating request.
#include "tests/game/gameplay/TruckGamePlayTest.h"

namespace rr::game::test {
namespace {

class TruckGamePlayCompletion : public GamePlayScene {
protected:
    /// How many of the completion panel's three star images show.
    static int StarsShown() {
        GameObject* holder = Obj("HUD/GameComplete/Stars");
        int n = 0;
        for (int i = 0; i < 3; ++i) n += holder->GetChild(i)->activeSelf();
        return n;
    }
};

TEST_F(TruckGamePlayCompletion, TargetRouteStepsHalfASecondApart) {
    Save(keys::BusTotalCoins, 40);
    TruckGamePlay* gp = Drive(0, 3);
    gp->initRickShawAssets();
    gp->ResetTarget();  // 5 of 6 arrive: two stars
    const double t0 = Time::Get().time;
    ASSERT_TRUE(Message(messages::JeepGameCompleted));

    RunUntil(t0 + 0.45);
    EXPECT_EQ(Saved(keys::BusTotalCoins), 40);
    EXPECT_FALSE(Shown("HUD/GameComplete"));

    RunUntil(t0 + 0.55);  // stars and coins counted, panel not yet up
    EXPECT_EQ(gp->newStar, 2);
    EXPECT_EQ(gp->earnedCoinCount, 100);
    EXPECT_EQ(TextOf("HUD/GameComplete/EarnedCoins"), "100");
    EXPECT_EQ(Saved(keys::BusTotalCoins), 140);
    EXPECT_EQ(Saved(keys::Star(0)), 2);
    EXPECT_FALSE(Shown("HUD/GameComplete"));
    EXPECT_EQ(Saved(keys::lockFrom), 0);

    RunUntil(t0 + 1.05);
    EXPECT_TRUE(Shown("HUD/GameComplete"));
    EXPECT_EQ(StarsShown(), 2);
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.01f);
    EXPECT_EQ(Saved(keys::lockFrom), 1);
    EXPECT_EQ(Saved(keys::Coins), 100);
    EXPECT_EQ(Saved(keys::Score), 100);
    EXPECT_EQ(gp->coins, 100);
    EXPECT_EQ(Saved(keys::BusTotalCoins), 140);  // the panel pays nothing more
}

TEST_F(TruckGamePlayCompletion, StarsByCargoShareWithOneHundredCoinsEachTime) {
    // Six bricks loaded; 3 of 6 is exactly half.
    struct Case {
        int arrived, stars;
    } cases[] = {{6, 3}, {5, 2}, {4, 2}, {3, 2}, {2, 1}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.arrived) + " of 6");
        Prefs::Get().DeleteAll();
        Time::Get().timeScale = 1;
        TruckGamePlay* gp = Drive(0, 3);
        gp->initRickShawAssets();
        for (int lost = 0; lost < 6 - c.arrived; ++lost) gp->ResetTarget();
        EXPECT_EQ(TextOf("HUD/TargetPanel/TargetText"), std::to_string(c.arrived) + " / 6");
        gp->JeepGameCompleted();
        Run(1.1);
        EXPECT_EQ(gp->newStar, c.stars);
        EXPECT_EQ(Saved(keys::Star(0)), c.stars);
        EXPECT_EQ(Saved(keys::BusTotalCoins), 100);
        EXPECT_EQ(StarsShown(), c.stars);
        EXPECT_FALSE(Shown("HUD/GameOver"));
    }
}

TEST_F(TruckGamePlayCompletion, PassengerRideEarnsThreeStarsWhateverTheCounters) {
    struct Case {
        int current, max;
    } cases[] = {{0, 0}, {1, 6}, {0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " / " + std::to_string(c.max));
        Prefs::Get().DeleteAll();
        Time::Get().timeScale = 1;
        TruckGamePlay* gp = Drive(1, 0);
        gp->currenttarget = c.current;
        gp->maxtarget = c.max;
        gp->JeepGameCompleted();
        Run(1.1);
        EXPECT_EQ(Saved(keys::Star(1)), 3);
        EXPECT_EQ(Saved(keys::BusTotalCoins), 100);
        EXPECT_EQ(StarsShown(), 3);
    }
}

TEST_F(TruckGamePlayCompletion, CargoNeverLoadedEarnsNothingButStillCompletes) {
    TruckGamePlay* gp = Drive(0, 3);  // nothing in the scene ever loaded the cargo: 0 and 0
    gp->JeepGameCompleted();
    Run(1.1);
    EXPECT_EQ(gp->newStar, 0);
    EXPECT_EQ(TextOf("HUD/GameComplete/EarnedCoins"), "0");
    EXPECT_EQ(Saved(keys::BusTotalCoins), 0);
    EXPECT_FALSE(Prefs::Get().HasKey(keys::Star(0)));
    EXPECT_TRUE(Shown("HUD/GameComplete"));
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_EQ(Saved(keys::lockFrom), 1);
    EXPECT_EQ(Saved(keys::Coins), 100);
    EXPECT_EQ(Saved(keys::Score), 100);
}

TEST_F(TruckGamePlayCompletion, BestStarsAreKeptAndCoinsStillPaid) {
    Save(keys::Star(0), 3);
    Save(keys::BusTotalCoins, 7);
    TruckGamePlay* gp = Drive(0, 3);
    gp->initRickShawAssets();
    gp->ResetTarget();
    gp->JeepGameCompleted();
    Run(1.1);
    EXPECT_EQ(gp->newStar, 2);
    EXPECT_EQ(StarsShown(), 2);
    EXPECT_EQ(Saved(keys::Star(0)), 3);
    EXPECT_EQ(Saved(keys::BusTotalCoins), 107);
}

TEST_F(TruckGamePlayCompletion, DirectRouteShowsThePanelWithoutStarsOrCoins) {
    Save(keys::BusTotalCoins, 25);
    Save(keys::Coins, 300);
    Save(keys::lockFrom, 4);
    TruckGamePlay* gp = Drive(2, 3);
    ASSERT_TRUE(Message(messages::FinalGameComplete));
    EXPECT_TRUE(Shown("HUD/GameComplete"));
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.01f);
    EXPECT_EQ(Saved(keys::BusTotalCoins), 25);
    EXPECT_FALSE(Prefs::Get().HasKey(keys::Star(2)));
    EXPECT_EQ(Saved(keys::lockFrom), 4);  // task 2 is a replay below the counter 4
    EXPECT_EQ(Saved(keys::Coins), 400);
    EXPECT_EQ(gp->coins, 400);
    EXPECT_EQ(Saved(keys::Score), 100);
}

// A drive is won once: a second report of any route (a button tapped twice, a second passenger
// drop, a finish after the target route) changes nothing, and a won drive no longer fails.
TEST_F(TruckGamePlayCompletion, ASecondCompletionAndLaterFailuresChangeNothing) {
    const std::function<void(TruckGamePlay*)> firsts[] = {
        [](TruckGamePlay* gp) { gp->JeepGameCompleted(); },
        [](TruckGamePlay* gp) { gp->FinalGameComplete(); },
    };
    for (const auto& first : firsts) {
        Prefs::Get().DeleteAll();
        Time::Get().timeScale = 1;
        Save(keys::lockFrom, 3);
        Save(keys::RateUs, 1);
        TruckGamePlay* gp = Drive(0, 0);
        gp->LevelNo = 3;
        first(gp);
        gp->JeepGameCompleted();
        Run(0.2);
        gp->JeepGameCompleted();
        Run(1.1);
        ASSERT_TRUE(Message(messages::FinalGameComplete));
        EXPECT_TRUE(Shown("HUD/GameComplete"));
        EXPECT_EQ(Saved(keys::lockFrom), 4);
        EXPECT_EQ(Saved(keys::Coins), 100);
        EXPECT_EQ(Saved(keys::Score), 100);
        EXPECT_LE(Saved(keys::BusTotalCoins), 100);

        for (std::string_view failure : {messages::TimesUp, messages::GameOver}) ASSERT_TRUE(Message(failure));
        gp->OutOfFuel();
        ASSERT_NE(Obj("HUD/TimesUp"), nullptr);
        EXPECT_FALSE(Shown("HUD/TimesUp"));
        EXPECT_FALSE(Shown("HUD/GameOver"));
        EXPECT_FALSE(Shown("HUD/OutOfFuel"));
        EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.01f);
    }
}

TEST_F(TruckGamePlayCompletion, UnlockCounterRuleForBothRoutes) {
    struct Case {
        int lockFrom, task, after;
    } cases[] = {
        {0, 0, 1},    // the first completion
        {5, 2, 5},    // a replay of an earlier task opens nothing
        {5, 5, 6},    // the newest unlocked task
        {3, 5, 4},    // a task above the counter (reached by Next) counts as the newest
        {18, 18, 19}, // the last task that unlocks another
        {19, 19, 19}, // the last task unlocks nothing
        {25, 19, 25}, // past the end of the list
    };
    for (bool targetRoute : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(targetRoute ? "target" : "direct") + " route, lockFrom " +
                         std::to_string(c.lockFrom) + ", task " + std::to_string(c.task));
            Prefs::Get().DeleteAll();
            Time::Get().timeScale = 1;
            Save(keys::lockFrom, c.lockFrom);
            Save(keys::RateUs, 1);
            TruckGamePlay* gp = Drive(0, 0);
            gp->LevelNo = c.task;  // the fixture holds three tasks; the rule only reads the number
            if (targetRoute) {
                gp->JeepGameCompleted();
                Run(1.1);
            } else {
                gp->FinalGameComplete();
            }
            EXPECT_EQ(Saved(keys::lockFrom), c.after);
            EXPECT_EQ(gp->lockFrom, c.after);
            EXPECT_TRUE(Shown("HUD/GameComplete"));
        }
    }
}

TEST_F(TruckGamePlayCompletion, RatingRequestWhileNotYetAcceptedComesOnLeavingThePanel) {
    struct Case {
        int rateUs, lockFrom, task;
        bool asked;
    } cases[] = {
        {0, 0, 0, true},
        {0, 19, 19, false},  // task 19 raises nothing, so it asks nothing
        {0, 5, 2, false},    // nor does a replay
        {1, 0, 0, false},    // accepted once: never again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("RateUs " + std::to_string(c.rateUs) + ", task " + std::to_string(c.task));
        Prefs::Get().DeleteAll();
        Save(keys::RateUs, c.rateUs);
        Save(keys::lockFrom, c.lockFrom);
        TruckGamePlay* gp = Drive(0, 0);
        gp->LevelNo = c.task;
        gp->FinalGameComplete();
        // the stars and coins are seen first, with nothing over them
        EXPECT_TRUE(Shown("HUD/GameComplete"));
        EXPECT_FALSE(Shown("HUD/RateUs"));
        Tap("HUD/GameComplete/Home");
        EXPECT_EQ(Shown("HUD/RateUs"), c.asked);
        EXPECT_EQ(Shown("HUD/GameComplete"), !c.asked);
        Frame();  // lets a leave without a request load its scene
    }
}

TEST_F(TruckGamePlayCompletion, RatingAnswerGoesOnTheWayThePlayerChose) {
    TruckGamePlay* gp = Drive(0, 0);
    gp->FinalGameComplete();
    Tap("HUD/GameComplete/Home");
    ASSERT_TRUE(Shown("HUD/RateUs"));
    Frame();
    EXPECT_EQ(SceneManager::Get().activeScene(), std::string(scenes::GamePlay));  // waits for the answer
    Tap("HUD/RateUs/No");
    EXPECT_FALSE(Shown("HUD/RateUs"));
    EXPECT_EQ(Saved(keys::RateUs, -1), 0);
    EXPECT_TRUE(links.empty());
    Frame();
    EXPECT_EQ(SceneManager::Get().activeScene(), std::string(scenes::MainMenu));

    gp = Drive(1, 0);  // the next task raises the counter again, so the request is back
    gp->FinalGameComplete();
    Tap("HUD/GameComplete/Next");
    ASSERT_TRUE(Shown("HUD/RateUs"));
    Tap("HUD/RateUs/Yes");
    EXPECT_FALSE(Shown("HUD/RateUs"));
    EXPECT_EQ(Saved(keys::RateUs), 1);
    EXPECT_EQ(Saved(keys::SelectedTask), 2);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], Net::StoreLink(Net::AppId()));
    EXPECT_EQ(links[0].rfind("market://details?id=", 0), 0u);

    gp = Drive(2, 0);
    gp->FinalGameComplete();
    Tap("HUD/GameComplete/Home");
    EXPECT_FALSE(Shown("HUD/RateUs"));
}

}  // namespace
}  // namespace rr::game::test
