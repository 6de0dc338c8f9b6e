// The tank of a fuel task drains with the driving and ends the run once, when it is dry; on
// other tasks the gauge is hidden and nothing drains.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/FuelGauge.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/CargoFixture.h"

namespace rr::game::test {
namespace {

class FuelGaugeTest : public CargoFixture {
protected:
    void SetUp() override {
        CargoFixture::SetUp();
        // The vehicle's own driving is switched off: the test sets the speed it reports.
        GameObject* car = GameObject::Create("RickShaw1");
        car->SetTag(std::string(tags::Player));
        vehicle = car->AddComponent<VehicleController>();
        vehicle->SetEnabled(false);
        panel = GameObject::Create("Fuel");
        GameObject* bar = GameObject::Create("Fill");
        bar->SetParent(panel, false);
        fill = bar->AddComponent<Image>();
    }
    /// The gauge for a drive of `task`, with tanks of 100 m on task 7 and 200 m on task 14.
    FuelGauge* Gauge(int task) {
        Prefs::Get().SetInt(keys::SelectedTask, task);
        auto* g = fill->gameObject()->AddComponent<FuelGauge>();
        g->taskFuel = {0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 200};
        g->gauge = panel;
        return g;
    }
    VehicleController* vehicle = nullptr;
    GameObject* panel = nullptr;
    Image* fill = nullptr;
};

TEST_F(FuelGaugeTest, DrivingDrainsTheTankAndTheDryTankEndsTheRunOnce) {
    FuelGauge* g = Gauge(7);
    vehicle->speed = 36;  // 10 m/s: 100 m of fuel lasts 10 s
    Run(5.0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(g->fuel(), 50, 1.0f);
    EXPECT_NEAR(fill->fillAmount, 0.5f, 0.01f);
    EXPECT_FALSE(outOfFuel->activeSelf());
    Run(4.8);
    EXPECT_FALSE(outOfFuel->activeSelf());
    Run(0.4);
    EXPECT_TRUE(g->empty());
    EXPECT_EQ(fill->fillAmount, 0.0f);
    EXPECT_TRUE(outOfFuel->activeSelf());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, TruckGamePlay::kEndPanelTimeScale);

    // Closed by hand and back at full speed: a dry tank does not report again.
    outOfFuel->SetActive(false);
    Time::Get().timeScale = 1;
    Run(1.0);
    EXPECT_FALSE(outOfFuel->activeSelf());
}

TEST_F(FuelGaugeTest, ThrottleAtAStandstillBurnsALittle) {
    FuelGauge* g = Gauge(14);
    vehicle->gasInput = 1;
    Run(10.0);
    EXPECT_NEAR(g->fuel(), 190, 0.5f);
}

TEST_F(FuelGaugeTest, PlacingTheVehicleBurnsNothing) {
    FuelGauge* g = Gauge(7);
    Run(0.5);
    vehicle->transform().SetPosition({500, 0, 500});
    Run(0.5);
    EXPECT_FLOAT_EQ(g->fuel(), 100);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
}

TEST_F(FuelGaugeTest, TasksWithoutATankHideTheGauge) {
    for (int task : {0, 8, 15, 19}) {
        SCOPED_TRACE(task);
        panel->SetActive(true);
        FuelGauge* g = Gauge(task);
        vehicle->speed = 90;
        Run(30.0);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(g->empty());
        EXPECT_FALSE(outOfFuel->activeSelf());
        GameObject::Destroy(g);
        Frame();
    }
}

}  // namespace
}  // namespace rr::game::test
