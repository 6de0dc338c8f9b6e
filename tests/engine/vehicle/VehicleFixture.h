#pragma once
// A running world with input and real physics joined to the frame, flat ground built in code,
// and the game's vehicle prefabs placed on it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ContentDir.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneLoader.h"
#include "engine/vehicle/VehicleController.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/support/EngineReset.h"

namespace rr::test {

/// A static box of `size` metres centred at `centre`, turned by `pitch` degrees about X (a ramp
/// rising towards +Z for a negative pitch).
inline GameObject* StaticBox(const std::string& name, glm::vec3 centre, glm::vec3 size, float pitch = 0) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(centre);
    o->transform().SetRotation(glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)));
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

/// One of the game's vehicles (content/prefabs/vehicles), standing at `at` facing +Z.
inline VehicleController* PlaceVehicle(int index, glm::vec3 at = {0, 0.05f, 0}) {
    std::vector<std::string> errors;
    GameObject* go = LoadPrefab(ContentDir(), "vehicles/vehicle" + std::to_string(index), &errors);
    EXPECT_NE(go, nullptr) << (errors.empty() ? "" : errors.front());
    if (!go) return nullptr;
    go->transform().SetPosition(at);
    World::Get().AddRoot(go);
    return go->GetComponent<VehicleController>();
}

class VehicleTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        World::Get().AddSystem(&input_);
        World::Get().AddSystem(&PhysicsWorld::Get());
    }
    void TearDown() override {
        World::Get().RemoveSystem(&input_);
        CoreTest::TearDown();
    }

    static GameObject* Box(const std::string& name, glm::vec3 centre, glm::vec3 size, float pitch = 0) {
        return StaticBox(name, centre, size, pitch);
    }
    /// Flat ground, its top at y = 0, `length` metres along +Z from z = -20.
    static GameObject* Ground(float length = 2000, float width = 60) {
        return Box("Ground", {0, -0.5f, length / 2 - 20}, {width, 1, length});
    }

    static VehicleController* Place(int index, glm::vec3 at = {0, 0.05f, 0}) { return PlaceVehicle(index, at); }

    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    static void Hold(SDL_Scancode key, bool down) { Input::InjectKey(key, down); }

    InputSystem input_;
};

}  // namespace rr::test
