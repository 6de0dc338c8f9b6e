// The one-shot stunt-track props: the tap-to-break prop, the down-force pause and the model-swap gate.
#include "engine/core/Animator.h"
#include "engine/core/Log.h"
#include "game/controls/downforce.h"
#include "game/state/GameKeys.h"
#include "game/world/Broken.h"
#include "game/world/ColliderEnter.h"
#include "game/world/CollidersTouch.h"
#include "game/world/DownForcedDestoryed.h"
#include "tests/game/world/WorldFixture.h"

namespace rr::game::test {
namespace {

using BrokenTest = WorldTest;
using DownForcedDestoryedTest = WorldTest;
using ColliderEnterTest = WorldTest;
using CollidersTouchTest = WorldTest;

TEST_F(BrokenTest, ATapPutsTheBrokenVersionInThePropsPlace) {
    GameObject* pieces = GameObject::Create("BrokenPot");
    // Hidden, because it serves as the template. The tap must leave it alone and put a copy in the
    // prop's place.
    pieces->SetActive(false);
    GameObject* pot = GameObject::Create("Pot");
    pot->transform().SetPosition({3, 0, 7});
    // A turn of one radian, so that a copy left at the default rotation would be noticed.
    pot->transform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    pot->AddComponent<Broken>()->Destruction_Thing = pieces;
    pot->GetComponent<Broken>()->OnPointerTap();
    // The prop is looked up only after a frame, which gives its destruction time to take effect.
    Frame();
    EXPECT_EQ(GameObject::Find("Pot"), nullptr);
    int copies = 0;
    // Copies are recognised by the start of their name, and the template is skipped by address.
    // Counting them catches a second copy as well as a missing one.
    for (GameObject* o : World::Get().roots())
        if (o != pieces && o->name().rfind("BrokenPot", 0) == 0) {
            ++copies;
            EXPECT_EQ(o->transform().position(), glm::vec3(3, 0, 7));
            EXPECT_NEAR(glm::angle(o->transform().rotation()), 1.0f, 1e-5f);
        }
    EXPECT_EQ(copies, 1);
}

TEST_F(BrokenTest, WithoutABrokenVersionThePropStays) {
    GameObject* pot = GameObject::Create("Pot");
    pot->AddComponent<Broken>()->OnPointerTap();
    // If the tap had wrongly asked for the prop's destruction, this frame would carry it out, so
    // finding the pot afterwards shows that no such request was made.
    Frame();
    EXPECT_NE(GameObject::Find("Pot"), nullptr);
    EXPECT_TRUE(Log::Contains("Broken on Pot: Destruction_Thing is not set"));
}

TEST_F(DownForcedDestoryedTest, TheFirstPlayerLosesItsDownforceForFiveSecondsAndASecondEntryDoesNothing) {
    auto* zone = Trigger("NoGrip", "Untagged", {0, 0, 0})->AddComponent<DownForcedDestoryed>();
    GameObject* first = Mover("Jeep", std::string(tags::Player));
    // Waits 600 m down, outside the zone, until its turn to enter.
    GameObject* second = Mover("Bus", std::string(tags::Player), {0, -600, 0});
    auto* firstPress = first->AddComponent<downforce>();
    auto* secondPress = second->AddComponent<downforce>();
    MoveTo(Mover("Crate", "Untagged"), {0, 0, 0});
    EXPECT_EQ(zone->cont, 0) << "only the player counts";

    MoveTo(first, {0, 0, 0});
    const double offAt = Now();
    EXPECT_FALSE(firstPress->enabled());
    EXPECT_EQ(zone->refrenceobj.get(), first);
    EXPECT_EQ(zone->cont, 1);
    // The first vehicle leaves before the second arrives, so the second entry is one of its own.
    // With cont already at 1 the zone keeps the vehicle it stored and leaves the newcomer's
    // downforce on.
    MoveTo(first, {0, 0, 20});
    MoveTo(second, {0, 0, 0});
    EXPECT_TRUE(secondPress->enabled());
    EXPECT_EQ(zone->refrenceobj.get(), first);
    EXPECT_EQ(zone->cont, 1);

    RunUntilGameTime(offAt + 4.9);
    EXPECT_FALSE(firstPress->enabled());
    RunUntilGameTime(offAt + 5.1);
    // The downforce comes back although the vehicle left the zone long before: the delay decides,
    // not the exit.
    EXPECT_TRUE(firstPress->enabled());
}

TEST_F(ColliderEnterTest, TheGateShowsTheSecondCarThenTheThirdFromTheSecondEntryOn) {
    auto* gate = Trigger("Gate", "Untagged", {0, 0, 0})->AddComponent<ColliderEnter>();
    // Pointers to the gate's own fields, so the loop can fill them in order. The same order gives
    // the digits of visible(): each car is followed by its tyres.
    Ref<GameObject>* parts[] = {&gate->Car1, &gate->Car1Tyres, &gate->Car2,
                                &gate->Car2Tyres, &gate->Car3, &gate->Car3Tyres};
    std::vector<GameObject*> shown;
    for (int i = 0; i < 6; ++i) {
        GameObject* part = GameObject::Create("Part" + std::to_string(i));
        // Only the first car and its tyres start visible, which visible() would show as "110000".
        part->SetActive(i < 2);
        *parts[i] = part;
        shown.push_back(part);
    }
    auto visible = [&] {
        std::string v;
        for (GameObject* p : shown) v += p->activeSelf() ? '1' : '0';
        return v;
    };
    GameObject* anything = Mover("Crate", "Untagged");  // no tag test: anything swaps
    // What is shown after each entry: the second car, then the third, then the third again with
    // nothing further to swap to.
    const char* after[] = {"001100", "000011", "000011"};
    for (int entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE(entry + 1);
        MoveTo(anything, {0, 0, 0});
        // Leaving is needed so that the next move counts as a new entry.
        MoveTo(anything, {0, 0, 10});
        EXPECT_EQ(visible(), after[entry]);
        // The stage stays at 1 from the first entry on, so each later entry takes the same path
        // and shows the third car once more.
        EXPECT_EQ(gate->Count, 1);
    }
    // A stage the gate has no swap for. The parts must stay as they were and the log must name the
    // stage.
    gate->Count = 7;
    MoveTo(anything, {0, 0, 0});
    EXPECT_EQ(visible(), "000011");
    EXPECT_TRUE(Log::Contains("ColliderEnter on Gate: no swap at stage 7"));
}

TEST_F(CollidersTouchTest, ThePlayerArrivingSetsTheHurdleMovingAndNothingElseDoes) {
    GameObject* hurdle = GameObject::Create("Hurdle");
    auto* anim = hurdle->AddComponent<Animator>();
    // Switched off beforehand, because enabling the animator is what sets the hurdle moving.
    anim->SetEnabled(false);
    auto* touch = Trigger("HurdleStart", "Untagged", {0, 0, 0})->AddComponent<CollidersTouch>();
    touch->Hardle = hurdle;
    MoveTo(Mover("Crate", "Untagged"), {0, 0, 0});
    EXPECT_FALSE(anim->enabled());
    MoveTo(Mover("Jeep", std::string(tags::Player)), {0, 0, 0});
    EXPECT_TRUE(anim->enabled());

    // This object has no animator. The jeep is already inside, so it has to go out and come back
    // for the trigger to act on the new hurdle.
    touch->Hardle = GameObject::Create("Bare");
    MoveTo(GameObject::Find("Jeep"), {0, 0, 10});
    MoveTo(GameObject::Find("Jeep"), {0, 0, 0});
    EXPECT_TRUE(Log::Contains("CollidersTouch on HurdleStart: the hurdle's animator is missing"));
}

}  // namespace
}  // namespace rr::game::test
