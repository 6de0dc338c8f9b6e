// Zone lights: head lights inside "cameratrigger" zones, back lights inside "cameratrigger1".
#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "game/controls/checkrotation.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

class checkrotationTest : public TrackSideTest {
protected:
    /// A light group: an object with the tag and two lamp children, switched off.
    static std::array<Light*, 2> Group(const std::string& tag) {
        GameObject* group = GameObject::Create(tag + "Lights");
        group->SetTag(tag);
        std::array<Light*, 2> lamps{};
        for (int i = 0; i < 2; ++i) {
            lamps[i] = GameObject::Create("Lamp" + std::to_string(i), group)->AddComponent<Light>();
            lamps[i]->kind = "spot";
            lamps[i]->SetEnabled(false);
        }
        return lamps;
    }
    static bool On(const std::array<Light*, 2>& g) { return g[0]->enabled() && g[1]->enabled(); }
    static bool Off(const std::array<Light*, 2>& g) { return !g[0]->enabled() && !g[1]->enabled(); }
};

TEST_F(checkrotationTest, EachZoneSwitchesItsOwnLightsWhileTheVehicleIsInside) {
    const auto head = Group(std::string(tags::HL));
    const auto back = Group(std::string(tags::Bl));
    Trigger("Tunnel", std::string(tags::cameratrigger), {0, 0, 10});
    Trigger("Night", std::string(tags::cameratrigger1), {0, 0, 20});
    Trigger("Plain", "Untagged", {0, 0, 30});
    GameObject* vehicle = Mover("Vehicle", std::string(tags::Player));
    auto* zones = vehicle->AddComponent<checkrotation>();

    MoveTo(vehicle, {0, 0, 10});
    Run(0.1);
    EXPECT_TRUE(On(head));
    EXPECT_TRUE(Off(back));
    EXPECT_EQ(zones->getheadlight->tag(), "HL");

    // Something else switching the lamps off inside the zone is undone at the next step.
    head[1]->SetEnabled(false);
    Run(0.1);
    EXPECT_TRUE(On(head));

    MoveTo(vehicle, {0, 0, 20});
    EXPECT_TRUE(Off(head));
    EXPECT_TRUE(On(back));

    MoveTo(vehicle, {0, 0, 30});
    EXPECT_TRUE(Off(head));
    EXPECT_TRUE(Off(back));
    EXPECT_EQ(zones->getbacklight->tag(), "Bl");
}

}  // namespace
}  // namespace rr::game::test
