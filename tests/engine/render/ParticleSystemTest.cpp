// The particle piece: its shapes made once, falling at the set velocity of game time, always
// inside the box round their object, held still while the game is paused.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineReset.h"

namespace rr::test {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void TearDown() override {
        World::Get().Clear();
        Time::Get().Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(1.0f / 60.0f);
    }
    /// A rain box 10 x 8 x 6 m round (100, 50, 0), falling 12 m/s.
    static ParticleSystem* Rain(int count) {
        GameObject* o = new GameObject("Rain");
        o->transform().SetPosition({100, 50, 0});
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->count = count;
        ps->area = {10, 8, 6};
        ps->velocity = {0, -12, 0};
        World::Get().AddRoot(o);
        return ps;
    }
};

TEST_F(ParticleSystemTest, ShapesFallThroughTheBoxAndComeBackAtTheTop) {
    ParticleSystem* ps = Rain(40);
    ASSERT_EQ(ps->particles().size(), 40u);
    GameObject* drop = ps->particles()[0].get();
    ASSERT_NE(drop->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_FALSE(drop->GetComponent<MeshRenderer>()->castShadows);
    const glm::vec3 start = drop->transform().localPosition();
    Frames(5);  // 1/12 s: 1 m down, unless it wrapped
    const float moved = start.y - drop->transform().localPosition().y;
    EXPECT_TRUE(std::abs(moved - 1.0f) < 1e-3f || std::abs(moved - 1.0f + 8.0f) < 1e-3f) << moved;
    Frames(200);
    for (const auto& p : ps->particles()) {
        const glm::vec3 at = p->transform().localPosition();
        EXPECT_LE(std::abs(at.x), 5.0f);
        EXPECT_LE(std::abs(at.y), 4.0f);
        EXPECT_LE(std::abs(at.z), 3.0f);
    }
    ps->gameObject()->transform().SetPosition({0, 0, 0});  // the box goes with its object
    EXPECT_LE(std::abs(drop->transform().position().x), 5.0f);
}

TEST_F(ParticleSystemTest, APausedGameHoldsTheShapesAndCountsAreBounded) {
    ParticleSystem* ps = Rain(12);
    Time::Get().timeScale = 0;
    std::vector<glm::vec3> before;
    for (const auto& p : ps->particles()) before.push_back(p->transform().localPosition());
    Frames(30);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ps->particles()[i]->transform().localPosition(), before[i]);
    Time::Get().timeScale = 1;
    EXPECT_EQ(Rain(-3)->particles().size(), 0u);
    EXPECT_EQ(Rain(1'000'000)->particles().size(), 2000u);
}

}  // namespace
}  // namespace rr::test
