/*
 * Builds a chain of five pickups and drives a vehicle through them. Each ObjectController reveals
 * the next object, starts its tick sound and reports to the shared ObjectsHander, which keeps the
 * counter text; the last one sends JeepGameCompleted to the controller object, where the probe
 * records it. Only the first object is active at the start, so the chain fixes the order of
 * collecting.
 */
#include "game/gameplay/ObjectController.h"

#include <gtest/gtest.h>

#include "game/gameplay/ObjectsHander.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TargetsFixture.h"

namespace rr::game::test {
namespace {

// Five objects to collect under their handler, each with a tick sound on a child, chained in
// order; the last one wins the task.
class ObjectControllerTest : public DriveTest {
protected:
    static constexpr int kCount = 5;
    void SetUp() override {
        DriveTest::SetUp();
        probe = Controller();
        panel = GameObject::Create("ObjectPanel");
        panel->SetActive(false);
        clock = GameObject::Create("ObjectTimer");
        clock->SetActive(false);
        counter = Label("ObjectCounter");
        GameObject* root = GameObject::Create("ObjectTarget");
        handler = root->AddComponent<ObjectsHander>();
        handler->ObjectTarget = panel;
        handler->ObjectTimer = clock;
        handler->TargetText = counter;
        // All objects are created before any is wired, because each one points forward to the next
        // and that one has to exist already.
        for (int i = 0; i < kCount; ++i) {
            objects[i] = Trigger("Object" + std::to_string(i), Spot(i), root);
            handler->Objects.push_back(objects[i].get());
        }
        for (int i = 0; i < kCount; ++i) {
            auto* c = objects[i]->AddComponent<ObjectController>();
            // The last object, i = 4, gets no successor and is marked final instead; the others
            // point at i + 1.
            c->NextObject = i + 1 < kCount ? objects[i + 1].get() : nullptr;
            c->isFinalObj = i + 1 == kCount;
            c->TruckGamePlayHandler = controllerObject;
            c->objHandler = handler;
            c->Tick = GameObject::Create("Tick", objects[i])->AddComponent<AudioSource>();
            ticks[i] = c->Tick->gameObject();
        }
        vehicle = Vehicle();
        Frame();
    }
    // The spots are 10 apart, so a vehicle standing at one of them does not touch its neighbour.
    static glm::vec3 Spot(int i) { return {10.0f * i, 0, 0}; }

    TargetsProbe* probe = nullptr;
    ObjectsHander* handler = nullptr;
    GameObject* panel = nullptr;
    GameObject* clock = nullptr;
    Text* counter = nullptr;
    GameObject* vehicle = nullptr;
    // Ref reads as null once its object is destroyed, which is how the test sees a pickup
    // disappear. A raw pointer would dangle there.
    Ref<GameObject> objects[kCount];
    Ref<GameObject> ticks[kCount];
};

TEST_F(ObjectControllerTest, CollectedInChainOrderWithTheCounterOnScreen) {
    EXPECT_TRUE(objects[0]->activeSelf());
    for (int i = 1; i < kCount; ++i) EXPECT_FALSE(objects[i]->activeSelf()) << i;
    EXPECT_FALSE(ticks[0]->activeSelf());
    // The counter and the timer display wait a second.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(counter->text(), "");
    // Looks at 0.9 s and again at about 1.1 s, on either side of the one-second delay.
    Run(0.9);
    EXPECT_FALSE(panel->activeSelf());
    Run(0.2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(clock->activeSelf());
    EXPECT_EQ(counter->text(), "0 / 5");

    for (int i = 0; i < kCount; ++i) {
        DriveTo(vehicle, Spot(i));
        EXPECT_TRUE(ticks[i]->activeSelf()) << "the tick sounds on pickup";
        EXPECT_EQ(counter->text(), std::to_string(i + 1) + " / 5");
        if (i + 1 < kCount) {
            EXPECT_TRUE(objects[i + 1]->activeSelf());
        }
        // Checked on every pass, so a completion sent too early fails as well as one that is
        // missing; it is expected only at i = 4.
        EXPECT_EQ(probe->count("JeepGameCompleted"), i + 1 == kCount ? 1 : 0) << i;
        EXPECT_NE(objects[i].get(), nullptr);
        Run(0.3);
        EXPECT_EQ(objects[i].get(), nullptr) << "gone 0.3 s after the pickup";
    }
    EXPECT_EQ(probe->names(), std::vector<std::string>{"JeepGameCompleted"});
}

TEST_F(ObjectControllerTest, AVehicleWithTwoCollidersCollectsOnce) {
    Run(1.1);
    // A second tagged collider on the same vehicle can touch the object too, and the counter must
    // still go to 1 and not to 2.
    GameObject* bumper = GameObject::Create("Bumper", vehicle);
    bumper->SetTag(std::string(tags::Player));
    bumper->AddComponent<BoxCollider>();
    DriveTo(vehicle, Spot(0));
    EXPECT_EQ(counter->text(), "1 / 5");
    // Straight on to the last object while the others wait: nothing counts that is not revealed.
    DriveTo(vehicle, Spot(4));
    EXPECT_EQ(counter->text(), "1 / 5");
    EXPECT_EQ(probe->count("JeepGameCompleted"), 0);
}

}  // namespace
}  // namespace rr::game::test
