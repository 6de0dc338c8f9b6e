// A farm vehicle's tank: parked it burns nothing and takes no controls; driven it answers the
// controls, takes the camera and drains; a dry tank cuts the engine and fails the level.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/farm/FuelConsumption.h"
#include "game/gameplay/GameManager.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

class FuelConsumptionTest : public TrackSideTest {
protected:
    void SetUp() override {
        TrackSideTest::SetUp();
        GameObject* manager = GameObject::Create("GamePlayController");
        failed = GameObject::Create("Failed");
        manager->SetActive(false);
        manager->AddComponent<GameManager>()->levelFailedMenu = failed;
        manager->SetActive(true);
        camera = GameObject::Create("VehicleCamera")->AddComponent<VehicleCamera>();
        camera->targetTag = "";
        fill = GameObject::Create("Fill")->AddComponent<Image>();
        // The vehicle's own driving is switched off: the test works the throttle it reports.
        GameObject* v = GameObject::Create("Harvester");
        v->SetActive(false);
        vehicle = v->AddComponent<VehicleController>();
        vehicle->SetEnabled(false);
        tank = v->AddComponent<FuelConsumption>();
        tank->idleBurn = 0.5f;
        tank->gasBurn = 1.5f;
        tank->fill = fill;
        tank->vehicleCamera = camera;
        v->SetActive(true);
        Frame();
    }
    GameObject* failed = nullptr;
    VehicleCamera* camera = nullptr;
    Image* fill = nullptr;
    VehicleController* vehicle = nullptr;
    FuelConsumption* tank = nullptr;
};

TEST_F(FuelConsumptionTest, BurnsOnlyWhileDrivenAndHandsTheControlsOver) {
    EXPECT_FALSE(vehicle->canControl) << "parked";
    vehicle->gasInput = 1;
    Run(2.0);
    EXPECT_FLOAT_EQ(tank->fuel, 100);

    tank->gameObject()->SendMessage("StartComsumption");
    EXPECT_TRUE(vehicle->canControl);
    EXPECT_TRUE(tank->gameObject()->CompareTag("Player")) << "the destination knows the driven vehicle by its tag";
    EXPECT_EQ(camera->target.get(), tank->gameObject());
    Run(10.0);  // 0.5 idle + 1.5 full throttle, litres a second
    EXPECT_NEAR(tank->fuel, 80, 0.1f);
    EXPECT_NEAR(fill->fillAmount, 0.8f, 0.001f);
    vehicle->gasInput = 0;
    Run(2.0);
    EXPECT_NEAR(tank->fuel, 79, 0.1f);

    tank->gameObject()->SendMessage("StopComsumption");
    EXPECT_FALSE(vehicle->canControl);
    EXPECT_FALSE(tank->gameObject()->CompareTag("Player"));
    const float left = tank->fuel;
    Run(2.0);
    EXPECT_FLOAT_EQ(tank->fuel, left);
}

TEST_F(FuelConsumptionTest, ADryTankCutsTheEngineAndFailsTheLevel) {
    tank->fuel = 1.0f;
    tank->StartComsumption();
    vehicle->gasInput = 1;
    Run(0.4);
    EXPECT_FALSE(failed->activeSelf());
    Run(0.2);
    EXPECT_FLOAT_EQ(tank->fuel, 0);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    EXPECT_FALSE(vehicle->canControl);
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.0f);
    // Out and back in: a dry vehicle stays dead.
    tank->StopComsumption();
    tank->StartComsumption();
    EXPECT_FALSE(vehicle->canControl);
}

}  // namespace
}  // namespace rr::game::test
