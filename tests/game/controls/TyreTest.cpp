// A show tyre turns its model steadily at 72 degrees a second of game time.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "game/controls/Tyre.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

// The test reads the model's rotation before and after a run of frames and compares the angle
// between them with the time scale in force. Each run turns less than 180 degrees, so the angle
// cannot wrap.
class TyreTest : public TrackSideTest {};

TEST_F(TyreTest, TurnsItsModelAboutXOnGameTime) {
    GameObject* stand = GameObject::Create("Stand");
    GameObject* model = GameObject::Create("Model", stand);
    stand->AddComponent<Tyre>()->Tire = model;
    auto turnOver = [&](int frames) {
        const glm::quat before = model->transform().localRotation();
        for (int i = 0; i < frames; ++i) Frame();
        const glm::quat turn = glm::inverse(before) * model->transform().localRotation();
        const float deg = glm::degrees(glm::angle(turn));
        // A turn of almost nothing has no meaningful axis, so the paused run skips this check.
        if (deg > 1e-3f) {
            EXPECT_NEAR(glm::axis(turn).x, 1.0f, 1e-4f);
        }
        return deg;
    };
    EXPECT_NEAR(turnOver(60), 72, 0.05f);
    EXPECT_EQ(stand->transform().localRotation(), glm::quat(1, 0, 0, 0));  // the model turns, not its holder
    Time::Get().timeScale = 0;
    EXPECT_NEAR(turnOver(30), 0, 1e-3f);
    Time::Get().timeScale = 0.5f;
    // Sixty frames make one real second but half a game second: 72 * 0.5 = 36.
    EXPECT_NEAR(turnOver(60), 36, 0.05f);
}

}  // namespace
}  // namespace rr::game::test
