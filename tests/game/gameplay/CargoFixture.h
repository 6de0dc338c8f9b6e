#pragma once
// A flat yard with the physics world running and a real gameplay controller on
// "GamePlayController" whose cargo counter starts at 3 / 3, so a lost load, an empty tank or a
// loading shows in its counters and panels. Each test gets a fresh saved-state database.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/gameplay/TruckGamePlay.h"
#include "tests/game/support/FreshPrefs.h"

namespace rr::game::test {

class CargoFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// One frame of 1/60 s.
    static void Frame() { World::Get().Frame(1.0f / 60.0f); }
    /// Frames of 1/60 s for `seconds`.
    static void Run(double seconds);

    /// A static box, `size` metres, centred at `pos`.
    static GameObject* StaticBox(const std::string& name, const glm::vec3& pos, const glm::vec3& size);
    /// A loose box with a body of its own: `mass` kg, `size` metres, under `parent` at `local`.
    static GameObject* LooseBox(const std::string& name, GameObject* parent, const glm::vec3& local,
                                const glm::vec3& size, float mass);

    TruckGamePlay* gameplay = nullptr;  ///< the controller, 3 / 3 loads on board
    GameObject* gameOver = nullptr;     ///< its game-over panel, hidden
    GameObject* outOfFuel = nullptr;    ///< its out-of-fuel panel, hidden

private:
    FreshPrefs prefs_;
};

}  // namespace rr::game::test
