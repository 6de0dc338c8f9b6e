/*
 * Builds and clears the world that the cargo tests share. SetUp registers physics, opens the saved
 * state, then creates a controller with its text and two hidden panels, and switches it off so
 * that other code can still change its counters. The box helpers add bodies to that world, and Run
 * steps it in fixed frames. Everything lives in the global World, which TearDown empties for the
 * next test.
 */
#include "tests/game/gameplay/CargoFixture.h"

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/state/GameKeys.h"

namespace rr::game::test {

void CargoFixture::SetUp() {
    Log::SetPrintLevel(LogLevel::Error);
    Physics::gravity = {0, -9.81f, 0};
    World::Get().AddSystem(&PhysicsWorld::Get());
    // A failed open leaves SetUp here, with gameplay and both panels still null.
    ASSERT_TRUE(prefs_.Open("cargo"));

    GameObject* ctrl = GameObject::Create(std::string(objects::GamePlayController));
    ctrl->SetTag(std::string(tags::Gameplay));
    gameplay = ctrl->AddComponent<TruckGamePlay>();
    gameplay->maxtarget = gameplay->currenttarget = 3;
    gameplay->TargetText = GameObject::Create("Count")->AddComponent<Text>();
    gameOver = GameObject::Create("GameOver");
    gameOver->SetActive(false);
    outOfFuel = GameObject::Create("OutOfFuel");
    outOfFuel->SetActive(false);
    gameplay->GameOverController = gameOver;
    gameplay->OutOfFuelController = outOfFuel;
    // The controller's own first frame builds a task; these tests only need its counters.
    gameplay->SetEnabled(false);
}

void CargoFixture::TearDown() {
    // Objects go before the database closes, so whatever runs as they are destroyed still finds it
    // open.
    World::Get().Clear();
    prefs_.Close();
}

void CargoFixture::Run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.2 s gives 12.5, cut to 12. A
    // product just under a whole number therefore loses no frame.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
}

// It has a collider but no Rigidbody, which is what keeps it fixed.
GameObject* CargoFixture::StaticBox(const std::string& name, const glm::vec3& pos, const glm::vec3& size) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(pos);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

GameObject* CargoFixture::LooseBox(const std::string& name, GameObject* parent, const glm::vec3& local,
                                   const glm::vec3& size, float mass) {
    GameObject* o = GameObject::Create(name);
    // Parented before it is placed, so that the position below is read in the parent's space;
    // without a parent it is a world position.
    if (parent) o->SetParent(parent, false);
    o->transform().SetLocalPosition(local);
    o->AddComponent<BoxCollider>()->SetSize(size);
    o->AddComponent<Rigidbody>()->SetMass(mass);
    return o;
}

}  // namespace rr::game::test
