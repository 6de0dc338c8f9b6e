/*
 * Runs a speedometer through world frames and checks that the text on its own object shows the
 * speed of the vehicle tagged Player.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/Speedometer.h"
#include "engine/vehicle/VehicleController.h"

namespace rr {
namespace {

TEST(Speedometer, ShowsThePlayersSpeedInWholeKilometresAnHour) {
    GameObject* car = GameObject::Create("Car");
    car->SetTag("Player");
    auto* vc = car->AddComponent<VehicleController>();
    GameObject* hud = GameObject::Create("Speed");
    auto* text = hud->AddComponent<Text>();
    hud->AddComponent<Speedometer>();
    for (float kmh : {0.0f, 42.4f, 42.6f, 149.9f}) {
        vc->speed = kmh;
        World::Get().Frame(1.0f / 60.0f);
        // Rounds to nearest, so 42.4 must show 42 but 42.6 must show 43; cutting off the fraction
        // would fail.
        const int want = static_cast<int>(std::lround(kmh));
        EXPECT_EQ(text->text(), std::to_string(want) + " km/h") << kmh;
    }
    // The world outlives this test, so the tagged car must not stay for the next one.
    World::Get().Clear();
}

}  // namespace
}  // namespace rr
