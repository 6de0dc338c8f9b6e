// A destination of the nine-level flow completing the level through its level manager.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/DestinationManager.h"
#include "game/gameplay/GameManager.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

// Builds a level manager with a completion menu and a sound, then lets a DestinationManager finish
// the level in two ways: an object enters a trigger, or a body lands on a solid box. Either way
// the result is read from the same two places, the menu becoming active and the time scale
// dropping to 0. The audio source is made before the manager, which is expected to have picked it
// up, and the destination comes last and is expected to have found the manager after one frame.
class DestinationManagerTest : public TrackSideTest {
protected:
    void SetUp() override {
        TrackSideTest::SetUp();
        GameObject* speaker = GameObject::Create("Speaker");
        source = speaker->AddComponent<AudioSource>();
        source->playOnAwake = false;
        GameObject* managerObject = GameObject::Create("LevelManager");
        complete = GameObject::Create("LevelComplete");
        managerObject->SetActive(false);  // fields first, then created, as a scene load does
        manager = managerObject->AddComponent<GameManager>();
        manager->levelCompleteMenu = complete;
        manager->levelCompleteSound = Asset<AudioClip>("sounds/success.wav");
        managerObject->SetActive(true);
    }
    GameManager* manager = nullptr;
    AudioSource* source = nullptr;
    GameObject* complete = nullptr;
};

TEST_F(DestinationManagerTest, OnlyTheTaggedObjectCompletesTheLevelByTrigger) {
    EXPECT_FALSE(complete->activeSelf()) << "the manager hides its menus on creation";
    EXPECT_EQ(manager->mAudioSource.get(), source);
    GameObject* goal = Trigger("Goal", "Untagged", {0, 0, 0});
    auto* destination = goal->AddComponent<DestinationManager>();
    destination->Tag = "Player";
    Frame();
    EXPECT_EQ(destination->mGameManager.get(), manager);

    // The wrong tag has to go first: once the player has completed the level the menu is open and
    // time stands still, so a stranger could no longer be seen to change nothing.
    GameObject* stranger = Mover("Stranger", "TrafficCar");
    MoveTo(stranger, {0, 0, 0});
    EXPECT_FALSE(complete->activeSelf());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);

    GameObject* player = Mover("Player", "Player");
    MoveTo(player, {0, 0, 0});
    EXPECT_TRUE(complete->activeSelf());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.0f);
}

TEST_F(DestinationManagerTest, ASolidTouchCompletesTheLevelToo) {
    GameObject* goal = GameObject::Create("Goal");
    // The box is 1 high and centred at y = -0.5, which puts its top face at y = 0, below the body
    // that starts at y = 1.
    goal->transform().SetPosition({0, -0.5f, 0});
    goal->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    goal->AddComponent<DestinationManager>()->Tag = "Player";
    // A falling body lands on the destination.
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform().SetPosition({0, 1, 0});
    player->AddComponent<Rigidbody>();
    player->AddComponent<BoxCollider>();
    // The loop ends as soon as the menu opens; the cap of 120 frames turns a touch that never
    // registers into a failed check instead of an endless loop.
    for (int i = 0; i < 120 && !complete->activeSelf(); ++i) Frame();
    EXPECT_TRUE(complete->activeSelf());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.0f);
}

}  // namespace
}  // namespace rr::game::test
