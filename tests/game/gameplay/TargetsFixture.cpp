/*
 * Builds the small world in which the drive tests run and reads back what the probe noted. SetUp
 * joins physics and opens the saved state; the helpers then create controller, labels, triggers
 * and vehicles, and Run or DriveTo moves time on frame by frame. TearDown fails a test that logged
 * an error, then clears the world before closing the saved state.
 */
#include "tests/game/gameplay/TargetsFixture.h"

#include <algorithm>
#include <cmath>
#include <unistd.h>

#include "game/state/GameKeys.h"

namespace rr::game::test {

std::vector<std::string> TargetsProbe::names() const {
    std::vector<std::string> out;
    for (const auto& n : notes) out.push_back(n.name);
    return out;
}

int TargetsProbe::count(const std::string& name) const {
    return static_cast<int>(std::count_if(notes.begin(), notes.end(), [&](const Note& n) { return n.name == name; }));
}

double TargetsProbe::timeOf(const std::string& name) const {
    // Notes are appended as they arrive, so the first match is the earliest.
    for (const auto& n : notes)
        if (n.name == name) return n.time;
    return -1;
}

// Messages arrive under the shared key constants, while the notes carry the literal names written
// in the header; tests compare with the literals.
void TargetsProbe::Describe(Reflect<TargetsProbe>& r) {
    r.field("lifeSaverDialouge", &TargetsProbe::lifeSaverDialouge)
        .method(messages::JeepGameCompleted.data(), &TargetsProbe::JeepGameCompleted)
        .method(messages::TimesUp.data(), &TargetsProbe::TimesUp)
        .method(messages::GameOver.data(), &TargetsProbe::GameOver)
        .method(messages::TuKhichMeriPhoto.data(), &TargetsProbe::TuKhichMeriPhoto)
        .method(messages::EnableSaveDialouge.data(), &TargetsProbe::EnableSaveDialouge)
        .method(messages::DisableSaveDialouge.data(), &TargetsProbe::DisableSaveDialouge);
}
RR_REGISTER(TargetsProbe)

void DriveTest::SetUp() {
    World::Get().AddSystem(&PhysicsWorld::Get());
    Log::SetPrintLevel(LogLevel::Error);
    // When this fails, a derived SetUp still runs to its end, but the test body is skipped.
    ASSERT_TRUE(prefs_.Open("drive"));
}

void DriveTest::TearDown() {
    // Every message of these drives has its receiver, and nothing else goes wrong quietly.
    EXPECT_EQ(Log::ErrorCount(), 0) << (Log::Lines().empty() ? "" : Log::Lines().back());
    // The check above is an EXPECT, so this cleanup also runs after a failed one.
    World::Get().Clear();
    prefs_.Close();
}

void DriveTest::Run(double realSeconds) {
    // Rounds to the nearest frame, so 0.2 s gives 12. These are real seconds: at a time scale of
    // 0.2, 3 s run 180 frames but only 0.6 s of game time.
    const long frames = std::lround(realSeconds * 60.0);
    for (long i = 0; i < frames; ++i) Frame();
}

TargetsProbe* DriveTest::Controller() {
    controllerObject = GameObject::Create(std::string(objects::GamePlayController));
    controllerObject->SetTag(std::string(tags::Gameplay));
    return controllerObject->AddComponent<TargetsProbe>();
}

Text* DriveTest::Label(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent)->AddComponent<Text>();
}

GameObject* DriveTest::Trigger(const std::string& name, const glm::vec3& pos, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetTrigger(true);
    return go;
}

GameObject* DriveTest::Vehicle(const std::string& name) {
    GameObject* v = GameObject::Create(name);
    v->SetTag(std::string(tags::Player));
    v->transform().SetPosition({0, 0, -100});
    // Without gravity the vehicle stays where a test puts it.
    v->AddComponent<Rigidbody>()->SetUseGravity(false);
    v->AddComponent<BoxCollider>();
    return v;
}

void DriveTest::DriveTo(GameObject* vehicle, const glm::vec3& pos) {
    vehicle->transform().SetPosition(pos);
    // Read after the move, so both steps see the new position: from step 40 it waits for step 42.
    // The loop's cap of 600 frames, 10 real seconds, ends it when no steps come.
    const int steps = PhysicsWorld::Get().stepCount() + 2;
    for (int i = 0; i < 600 && PhysicsWorld::Get().stepCount() < steps; ++i) Frame();
}

}  // namespace rr::game::test
