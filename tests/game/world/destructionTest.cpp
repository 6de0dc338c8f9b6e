// Breakable objects: what breaks them (a hard enough hit by anything but the player), what the
// break does, and the fatal kind's slow-motion end of the run.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/GameKeys.h"
#include "game/world/destruction.h"
#include "tests/game/world/WorldFixture.h"

namespace rr::game::test {
namespace {

// Builds a breakable crate with everything its break touches: renderer, collider, body, chunks,
// dressing, effect and blackout. Building is kept apart from SetUp so that a test can clear the
// world and call Build again. The clear leaves the old pointers stale, and Build sets them all
// anew.
class destructionTest : public WorldTest {
protected:
    /// A 2 m crate at the origin with two hidden chunks under it, a dressing and an effect.
    void SetUp() override {
        WorldTest::SetUp();
        Build();
    }
    void Build() {
        controller = Controller();
        crate = GameObject::Create("Crate");
        crate->AddComponent<MeshRenderer>();
        crate->AddComponent<BoxCollider>()->SetSize(glm::vec3(2));
        crate->AddComponent<Rigidbody>()->SetUseGravity(false);
        breakable = crate->AddComponent<destruction>();
        for (int i = 0; i < 2; ++i) {
            GameObject* chunk = GameObject::Create("Chunk" + std::to_string(i), crate);
            // The first chunk sits at x = -0.5 and the second at 0.5. As half-metre cubes they
            // leave a gap of 0.5 m between them and fit inside the 2 m crate.
            chunk->transform().SetLocalPosition({i ? 0.5f : -0.5f, 0, 0});
            chunk->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.5f));
            chunk->AddComponent<Rigidbody>()->SetUseGravity(false);
            chunk->SetActive(false);
            breakable->Chunks.push_back(chunk);
        }
        dressing = GameObject::Create("Label");
        // Starts hidden on purpose: the breakable itself has to show it while the crate is whole.
        dressing->SetActive(false);
        breakable->HidingObjs.push_back(dressing);
        fx = GameObject::Create("Splinters");
        fx->SetActive(false);
        breakable->FX = fx;
        blackout = GameObject::Create("Blackout");
        blackout->SetActive(false);
        breakable->blackout = blackout;
        // Lets the breakable run its first frame, which brings up the dressing, before a test hits
        // the crate.
        Frame();
    }
    // The break switches the renderer off, and that is the sign read here. Use it only while the
    // crate exists, since the crate is destroyed 15 s after breaking.
    bool Broke() const { return !crate->GetComponent<MeshRenderer>()->enabled(); }

    TrackSideRecorder* controller = nullptr;
    GameObject* crate = nullptr;
    destruction* breakable = nullptr;
    GameObject *dressing = nullptr, *fx = nullptr, *blackout = nullptr;
};

TEST_F(destructionTest, OnlyAHitAboveStrengthByAnythingButThePlayerBreaksIt) {
    EXPECT_TRUE(dressing->activeSelf()) << "shown while whole";
    // The two TrafficCar rows place the default strength between 4.5 and 6 m/s. The Player row is
    // far above it and must still do nothing.
    struct Case {
        const char* tag;
        float speed;
        bool breaks;
    } cases[] = {{"TrafficCar", 4.5f, false}, {"TrafficCar", 6.0f, true}, {"Untagged", 8.0f, true},
                 {"Player", 30.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed));
        World::Get().Clear();
        Build();
        // The hitter's front is at z = -2.5 and the crate's face at -1. Even the slowest, at 4.5
        // m/s, covers that 1.5 m in 0.33 s, so each case makes contact within the half second and
        // an unbroken crate was really hit.
        Thrown("Hitter", c.tag, {0, 0, -3}, {0, 0, c.speed});
        Run(0.5);
        EXPECT_EQ(Broke(), c.breaks);
        EXPECT_TRUE(controller->heard.empty());
    }
}

TEST_F(destructionTest, BreakingHidesTheWholeObjectAndSendsTheChunksFlyingThenRemovesItAfterItsTime) {
    Rigidbody* truck = Thrown("Truck", "TrafficCar", {0, 0, -3}, {0, 0, 8});
    // Stops on the frame of the break, so that brokeAt is a close start for the 15 s timing. At 8
    // m/s the hit comes after about 0.19 s, well under the 60 frames allowed.
    for (int i = 0; i < 60 && !Broke(); ++i) Frame();
    ASSERT_TRUE(Broke());
    GameObject::Destroy(truck->gameObject());  // out of the chunks' way
    const double brokeAt = Now();
    EXPECT_FALSE(dressing->activeSelf());
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_FALSE(crate->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(crate->GetComponent<Rigidbody>()->isKinematic());
    Run(0.3);
    for (const auto& chunk : breakable->Chunks) {
        EXPECT_TRUE(chunk->activeSelf());
        // 200 N along its back over one 0.02 s step on 1 kg: about 4 m/s.
        EXPECT_LT(chunk->GetComponent<Rigidbody>()->velocity().z, -2.0f);
    }
    RunUntilGameTime(brokeAt + 14.9);
    EXPECT_NE(GameObject::Find("Crate"), nullptr);
    RunUntilGameTime(brokeAt + 15.1);
    EXPECT_EQ(GameObject::Find("Crate"), nullptr);
    // The chunks are children of the crate, so destroying it takes them along however far they
    // flew.
    EXPECT_EQ(GameObject::Find("Chunk0"), nullptr) << "the chunks go with it";
}

TEST_F(destructionTest, TheFatalKindEndsTheRunTwoTenthsOfAGameSecondLaterInSlowMotion) {
    // Selects the fatal kind. It breaks when the player touches it at only 3 m/s, whereas the
    // crate with its default Health held against the player at 30.
    breakable->Health = 1;
    Thrown("Jeep", std::string(tags::Player), {0, 0, -3}, {0, 0, 3});
    // The 1.5 m gap takes about half a second at this speed, some 30 frames of the 120 allowed.
    for (int i = 0; i < 120 && !Broke(); ++i) Frame();
    ASSERT_TRUE(Broke());
    const double touchedAt = Now();
    EXPECT_TRUE(blackout->activeSelf());
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.14f);
    EXPECT_TRUE(controller->heard.empty()) << "not at once";
    Run(1.3);  // 0.18 game seconds
    EXPECT_TRUE(controller->heard.empty());
    // That makes 1.6 real seconds, and 1.6 x 0.14 = 0.224 game seconds, so the 0.2 delay has now
    // run out. A delay counted in real time would have ended before the previous check.
    Run(0.3);
    ASSERT_THAT(controller->names(), ::testing::ElementsAre("GameOver"));
    EXPECT_NEAR(controller->heard[0].at - touchedAt, 0.2, 0.01);
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 0.14f) << "left for the controller to set";
}

TEST_F(destructionTest, ATapOnlyClearsBreakByClick) {
    breakable->BreakByClick = true;
    breakable->OnPointerTap();
    EXPECT_FALSE(breakable->BreakByClick);
    // The tap changes the flag and nothing more: the crate stays whole.
    EXPECT_FALSE(Broke());
}

TEST_F(destructionTest, AMissingBlackoutOrControllerIsReportedAndTheRunStillSlows) {
    breakable->Health = 1;
    breakable->blackout = nullptr;
    // Only the tag is removed, so the lookup by tag fails while the recorder lives on and can
    // still show that it heard nothing.
    controller->gameObject()->SetTag("Untagged");
    Thrown("Jeep", std::string(tags::Player), {0, 0, -3}, {0, 0, 3});
    // About 0.5 s goes on the approach. The other 2.5 s at a scale of 0.14 are 0.35 game seconds,
    // enough for the 0.2 delay to end and the search for the controller to fail.
    Run(3);
    EXPECT_TRUE(Broke());
    EXPECT_TRUE(Log::Contains("destruction on Crate: blackout is not set"));
    EXPECT_TRUE(Log::Contains("destruction on Crate: an object tagged \"Gameplay\" is missing"));
    EXPECT_TRUE(controller->heard.empty());
}

}  // namespace
}  // namespace rr::game::test
