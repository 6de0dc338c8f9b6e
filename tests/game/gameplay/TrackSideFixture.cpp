/*
 * Sets up physics, scenes and sound for the track-side tests and gives them triggers, movers and a
 * recorder for controller calls. A test creates its objects, shifts a mover with MoveTo until
 * physics has stepped, and then reads what the recorder heard. Time passes only through Frame, so
 * each wait is a counted or capped loop of frames.
 */
#include "tests/game/gameplay/TrackSideFixture.h"

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/state/GameKeys.h"

namespace rr::game::test {

std::vector<std::string> TrackSideRecorder::names() const {
    std::vector<std::string> out;
    for (const auto& h : heard) out.push_back(h.what);
    return out;
}

// Binds the names that scripts call to the recording methods; a new receiver needs an entry here
// as well as its method.
void TrackSideRecorder::Describe(Reflect<TrackSideRecorder>& r) {
    r.method("FinalGameComplete", &TrackSideRecorder::FinalGameComplete)
        .method("GameOver", &TrackSideRecorder::GameOver)
        .method("enablestuntcam", &TrackSideRecorder::enablestuntcam);
}

RR_REGISTER(TrackSideRecorder)

void TrackSideTest::SetUp() {
    Log::SetPrintLevel(LogLevel::Error);
    // Gravity is a global, so it is set again for each test in case an earlier one changed it.
    Physics::gravity = {0, -9.81f, 0};
    World::Get().AddSystem(&SceneManager::Get());
    World::Get().AddSystem(&PhysicsWorld::Get());
    World::Get().AddSystem(&AudioSystem::Get());
    SceneManager::Get().SetSource(&scenes);
    auto dev = std::make_unique<NullAudioDevice>(48000);
    // Taken before the move, which leaves dev empty. The audio system owns the device from then
    // on; this pointer only looks at it.
    device = dev.get();
    AudioSystem::Get().SetDevice(std::move(dev));

    ASSERT_TRUE(prefs_.Open("trackside"));
}

void TrackSideTest::TearDown() {
    // The world goes first, so its objects are gone before the clip cache is emptied and the
    // database closed.
    World::Get().Clear();
    AudioClip::ClearCache();
    prefs_.Close();
}

void TrackSideTest::Run(double realSeconds) {
    // Adding 0.5 before the cut rounds to the nearest frame: 0.25 s gives 15.5, cut to 15.
    const int frames = static_cast<int>(realSeconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
}

void TrackSideTest::RunUntilGameTime(double t) {
    // The cap is nearly 28 minutes of real time, which leaves room for slow motion: at a time
    // scale of 0.01 one game second takes 6000 frames.
    for (int i = 0; i < 100000 && Now() < t; ++i) Frame();
}

TrackSideRecorder* TrackSideTest::Controller() {
    GameObject* o = GameObject::Create(std::string(objects::GamePlayController));
    o->SetTag(std::string(tags::Gameplay));
    return o->AddComponent<TrackSideRecorder>();
}

GameObject* TrackSideTest::Trigger(const std::string& name, const std::string& tag, const glm::vec3& pos,
                                   const glm::vec3& size) {
    GameObject* o = GameObject::Create(name);
    o->SetTag(tag);
    o->transform().SetPosition(pos);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return o;
}

GameObject* TrackSideTest::Mover(const std::string& name, const std::string& tag, const glm::vec3& pos) {
    GameObject* o = GameObject::Create(name);
    o->SetTag(tag);
    o->transform().SetPosition(pos);
    // Kinematic, so gravity does not pull it away from where the test places it.
    o->AddComponent<Rigidbody>()->SetKinematic(true);
    o->AddComponent<BoxCollider>();
    return o;
}

void TrackSideTest::MoveTo(GameObject* mover, const glm::vec3& pos) {
    mover->transform().SetPosition(pos);
    const int steps = PhysicsWorld::Get().stepCount();
    // Gives up quietly after 100 frames, under 2 s of real time, if the two steps have not come.
    for (int i = 0; i < 100 && PhysicsWorld::Get().stepCount() < steps + 2; ++i) Frame();
}

}  // namespace rr::game::test
