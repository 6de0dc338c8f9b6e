// Gems paying a coin each into the saved balance, and stunt markers calling the stunt camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/controls/carcollisions.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

using ::testing::ElementsAre;

// The fixture gives a vehicle its pickup component, sound, burst template and label, and a
// recorder that notes the calls the controller receives. The tests then move the vehicle onto
// triggers and read back the balance, label, bursts and recorded calls.
class carcollisionsTest : public TrackSideTest {
protected:
    void SetUp() override {
        TrackSideTest::SetUp();
        controller = Controller();
        vehicle = Mover("Vehicle", std::string(tags::Player));
        pickups = vehicle->AddComponent<carcollisions>();
        pickups->g = controller->gameObject();
        pickups->source = vehicle->AddComponent<AudioSource>();
        pickups->source->playOnAwake = false;
        pickups->gemscollectedsound = Asset<AudioClip>("sounds/gem_pickup.wav");
        burst = GameObject::Create("GemBurst");
        // Parked far below the -100 limit in Bursts(), so the template itself is never counted.
        burst->transform().SetPosition({0, -300, 0});
        pickups->gemsParticle = burst;
        pickups->gemsvaluetext = GameObject::Create("GemsLabel")->AddComponent<Text>();
    }
    /// Bursts standing in the world (the template aside).
    static int Bursts() {
        int n = 0;
        // The name is matched as a substring, so a copy whose name has something added still
        // counts.
        for (GameObject* root : World::Get().roots())
            if (root->name().find("GemBurst") != std::string::npos && root->transform().position().y > -100) ++n;
        return n;
    }
    TrackSideRecorder* controller = nullptr;
    GameObject* vehicle = nullptr;
    carcollisions* pickups = nullptr;
    GameObject* burst = nullptr;
};

TEST_F(carcollisionsTest, EachGemAddsACoinToTheSavedBalanceAtOnce) {
    Prefs::Get().SetInt(keys::BusTotalCoins, 100);
    // A handle is kept instead of a pointer because the gem is destroyed on pickup; looking the
    // handle up then gives null instead of touching freed memory.
    const Handle first = Trigger("Gem1", std::string(tags::gem), {0, 0, 10}, glm::vec3(1))->handle();
    Trigger("Gem2", std::string(tags::gem), {0, 0, 20}, glm::vec3(1));
    // Capture starts before the first pickup, so the loudness check below covers both gems.
    device->SetCapture(true);

    MoveTo(vehicle, {0, 0, 10});
    EXPECT_EQ(Object::Lookup(first), nullptr) << "the gem is taken";
    EXPECT_EQ(Prefs::Get().GetInt(keys::BusTotalCoins), 101);
    EXPECT_EQ(pickups->gemsvaluetext->text(), "1");
    EXPECT_EQ(Bursts(), 1);

    MoveTo(vehicle, {0, 0, 20});
    EXPECT_EQ(pickups->gemvalue, 2);
    EXPECT_EQ(pickups->gemsvaluetext->text(), "2");
    // Each gem pays one coin, not the running count: 100, 101, 102. Paying gemvalue each time
    // would have reached 103.
    EXPECT_EQ(Prefs::Get().GetInt(keys::BusTotalCoins), 102);

    float loudest = 0;
    for (float s : device->captured()) loudest = std::max(loudest, std::abs(s));
    EXPECT_GT(loudest, 0.01f) << "the gem sound is mixed";

    // Each burst stands where its gem was for a second.
    Run(1.1);
    EXPECT_EQ(Bursts(), 0);
    // Gems leave the controller alone; only stunt markers call it.
    EXPECT_TRUE(controller->heard.empty());
}

TEST_F(carcollisionsTest, AStuntMarkerOnlyCallsTheStuntCamera) {
    Prefs::Get().SetInt(keys::BusTotalCoins, 7);
    Trigger("Stunt", std::string(tags::stuntcube), {0, 0, 10});
    Trigger("Sign", "Untagged", {0, 0, 20});
    MoveTo(vehicle, {0, 0, 10});
    MoveTo(vehicle, {0, 0, 20});
    // Exactly one call after two triggers: the untagged sign was passed through without effect.
    EXPECT_THAT(controller->names(), ElementsAre("enablestuntcam"));
    EXPECT_EQ(pickups->gemvalue, 0);
    EXPECT_EQ(Prefs::Get().GetInt(keys::BusTotalCoins), 7);

    // Without the controller the marker does nothing at all.
    pickups->g = nullptr;
    // Counted before the move, so that only errors logged by this pass can make the comparison
    // fail.
    const int errors = Log::ErrorCount();
    // The vehicle was last at 20, so coming back to 10 enters the marker afresh. The recorder must
    // still hold just the one earlier call.
    MoveTo(vehicle, {0, 0, 10});
    EXPECT_EQ(controller->heard.size(), 1u);
    EXPECT_EQ(Log::ErrorCount(), errors);
}

}  // namespace
}  // namespace rr::game::test
