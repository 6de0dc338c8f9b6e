/*
 * Drives a vehicle into a chain of two photo spots and checks what each picture does to time,
 * flash, cameras, counter and controller messages. The fixture wires the controller probe, the
 * photo handler, the spots and their cameras by hand, then runs one frame so that the scene is
 * settled before a test begins. Tests enter a spot and measure in real seconds, because the
 * picture itself slows game time.
 */
#include "game/gameplay/PhotoController.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/gameplay/PhotosHander.h"
#include "game/gameplay/photoCameraHandle.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TargetsFixture.h"

namespace rr::game::test {
namespace {

// Two photo spots in a chain, each with its own camera a little away and above; the second is
// the last.
class PhotoControllerTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        // Has to come before the wiring below, since it also sets controllerObject, which the
        // cameras and spots take as their gameplay object.
        probe = Controller();
        flash = GameObject::Create("Flash");
        flash->SetActive(false);
        mainCamera = GameObject::Create("MainCamera");
        // Starts off so that finding it on after a spot is entered shows that the picture switched
        // it on.
        mainCamera->SetActive(false);
        counter = Label("PhotoCounter");
        GameObject* root = GameObject::Create("PhotoTarget");
        handler = root->AddComponent<PhotosHander>();
        handler->TargetText = counter;
        panel = GameObject::Create("PhotoPanel");
        panel->SetActive(false);
        handler->PhotoTarget = panel;
        for (int i = 0; i < 2; ++i) {
            spots[i] = Trigger("Spot" + std::to_string(i), Spot(i), root);
            handler->Photos.push_back(spots[i].get());
        }
        // A second loop, because the first spot's NextPhoto points at the second spot, which must
        // already exist.
        for (int i = 0; i < 2; ++i) {
            // The photo cameras wait inactive: a camera's first frame is the moment of its picture.
            cameras[i] = GameObject::Create("PhotoCamera" + std::to_string(i));
            cameras[i]->SetActive(false);
            cameras[i]->transform().SetPosition(Spot(i) + glm::vec3(6, 3, 0));
            auto* pch = cameras[i]->AddComponent<photoCameraHandle>();
            pch->flash = flash;
            pch->gameplay = controllerObject;
            auto* c = spots[i]->AddComponent<PhotoController>();
            c->PCH = pch;
            c->camera = cameras[i];
            c->MainCamera = mainCamera;
            // The chain ends with a null NextPhoto, and isFinal marks the same spot.
            c->NextPhoto = i == 0 ? spots[1].get() : nullptr;
            c->isFinal = i == 1;
            c->PH = handler;
            c->gameplay = controllerObject;
        }
        vehicle = Vehicle();
        Frame();
    }
    // Spots lie 20 m apart on x, so the vehicle's small box can touch only one at a time.
    static glm::vec3 Spot(int i) { return {20.0f * i, 0, 0}; }
    /// Drives into a spot; returns once the slow motion has begun.
    void Enter(int i) {
        // Sets the position directly instead of calling DriveTo, which would run on for two
        // physics steps and use up part of the real time the tests measure from the start of the
        // slow motion.
        vehicle->transform().SetPosition(Spot(i));
        for (int n = 0; n < 60 && Time::Get().timeScale == 1.0f; ++n) Frame();
        // A failed ASSERT here leaves only Enter, not the test that called it.
        ASSERT_FLOAT_EQ(Time::Get().timeScale, PhotoController::kPhotoTimeScale);
    }
    /// Real seconds until `done` holds, at most 10.
    template <class F>
    static double RealSecondsUntil(F done) {
        // Unscaled time keeps its pace in slow motion. If the condition never holds, the result is
        // about 10, which misses the expected values instead of hanging.
        const double from = Time::Get().unscaledTime;
        while (!done() && Time::Get().unscaledTime - from < 10) Frame();
        return Time::Get().unscaledTime - from;
    }

    TargetsProbe* probe = nullptr;
    PhotosHander* handler = nullptr;
    GameObject* flash = nullptr;
    GameObject* mainCamera = nullptr;
    GameObject* panel = nullptr;
    Text* counter = nullptr;
    GameObject* vehicle = nullptr;
    // A Ref, so that get() can be asked for null after the spot is destroyed.
    Ref<GameObject> spots[2];
    Ref<GameObject> cameras[2];
};

TEST_F(PhotoControllerTest, SlowMotionFlashAndNormalSpeedThenTheNextSpot) {
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(counter->text(), "0 / 2");
    EXPECT_TRUE(spots[0]->activeSelf());
    EXPECT_FALSE(spots[1]->activeSelf());

    Enter(0);
    EXPECT_TRUE(cameras[0]->activeSelf());
    EXPECT_TRUE(mainCamera->activeSelf());
    EXPECT_FALSE(flash->activeSelf());
    // 0.2 s and 0.8 s of game time at a fifth of the speed: 1 s and 4 s of real time.
    EXPECT_NEAR(RealSecondsUntil([&] { return flash->activeSelf(); }), 1.0, 0.05);
    EXPECT_EQ(probe->names(), std::vector<std::string>{"TuKhichMeriPhoto"});
    // Counted from the flash, not from the entry: 4 s of slow motion less the 1 s already spent
    // leaves 3 s.
    EXPECT_NEAR(RealSecondsUntil([] { return Time::Get().timeScale == 1.0f; }), 3.0, 0.05);

    EXPECT_TRUE(spots[1]->activeSelf());
    EXPECT_EQ(counter->text(), "1 / 2");
    EXPECT_TRUE(cameras[0]->activeSelf()) << "the cameras stay on";
    EXPECT_TRUE(mainCamera->activeSelf());
    const glm::vec3 toVehicle = glm::normalize(vehicle->transform().position() - cameras[0]->transform().position());
    // The dot product of two unit vectors is the cosine of their angle, so 0.999 allows about 2.6
    // degrees off centre.
    EXPECT_GT(glm::dot(cameras[0]->transform().forward(), toVehicle), 0.999f) << "the camera keeps the vehicle in frame";
    EXPECT_NE(spots[0].get(), nullptr);
    // 15 frames at normal speed, just past the 12 frames that make 0.2 s.
    Run(0.25);
    EXPECT_EQ(spots[0].get(), nullptr) << "the spot is gone 0.2 s after normal speed returns";
    EXPECT_EQ(probe->count("JeepGameCompleted"), 0);

    Enter(1);
    RealSecondsUntil([] { return Time::Get().timeScale == 1.0f; });
    EXPECT_EQ(counter->text(), "2 / 2");
    EXPECT_EQ(probe->names(), (std::vector<std::string>{"TuKhichMeriPhoto", "TuKhichMeriPhoto", "JeepGameCompleted"}));
}

TEST_F(PhotoControllerTest, AStrangerTakesNoPicture) {
    GameObject* stranger = Vehicle("Stranger");
    // Vehicle() tags its object "Player", so the tag is replaced while the stranger is still far
    // from the spots.
    stranger->SetTag("Untagged");
    DriveTo(stranger, Spot(0));
    // Long enough to tell: a picture would have sent its message after 1 s and would still be in
    // slow motion at 2 s.
    Run(2.0);
    EXPECT_FLOAT_EQ(Time::Get().timeScale, 1.0f);
    EXPECT_FALSE(cameras[0]->activeSelf());
    EXPECT_TRUE(probe->notes.empty());
}

}  // namespace
}  // namespace rr::game::test
