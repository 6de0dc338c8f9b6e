// The engine's teardown order, and the shorthands reaching the running engine's parts.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "tests/support/EngineReset.h"

namespace rr::test {

/// Notes, as it goes, how many roots the running world still had.
class Witness : public Component {
    RR_TYPE(Witness)
public:
    ~Witness() override { seen().push_back(World::Get().roots().size()); }
    static std::vector<size_t>& seen() {
        static std::vector<size_t> s;
        return s;
    }
};
void Witness::Describe(Reflect<Witness>&) {}
RR_REGISTER(Witness)

namespace {

// Quitting while the next scene is built in the background: the objects that load has made go
// first, while the running scene, the world and the table of every object are all still there.
TEST(EngineTest, ABackgroundLoadStillPendingGoesBeforeTheSceneAndTheWorld) {
    FunctionSceneSource scenes;
    scenes.Add("Running", [] { return std::vector<GameObject*>{new GameObject("Here")}; });
    scenes.Add("Next", [] {
        auto* held = new GameObject("Held");
        held->AddComponent<Witness>();
        return std::vector<GameObject*>{held};
    });
    World::Get().AddSystem(&SceneManager::Get());
    SceneManager::Get().SetSource(&scenes);
    ASSERT_TRUE(SceneManager::Get().LoadNow("Running"));
    auto op = SceneManager::Get().LoadSceneAsync("Next");
    op->allowSceneActivation = false;
    for (int i = 0; i < 3; ++i) World::Get().Frame(1 / 60.f);
    ASSERT_FLOAT_EQ(op->progress, 0.9f);  // built, held, not in the world

    Witness::seen().clear();
    ResetEngine();
    EXPECT_EQ(Witness::seen(), std::vector<size_t>{1});
    EXPECT_FALSE(op->isDone);
}

// Each shorthand is the running engine's own part, and a new engine starts from nothing.
TEST(EngineTest, TheShorthandsAreTheRunningEnginesPartsAndANewEngineStartsAfresh) {
    Engine& e = Engine::Get();
    EXPECT_EQ(&World::Get(), &e.world());
    EXPECT_EQ(&Time::Get(), &e.time());
    EXPECT_EQ(&Screen::Get(), &e.screen());
    EXPECT_EQ(&SceneManager::Get(), &e.scenes());
    EXPECT_EQ(&Prefs::Get(), &e.prefs());
    EXPECT_EQ(&PhysicsWorld::Get(), &e.physics());

    World::Get().AddRoot(new GameObject("Left"));
    World::Get().Frame(0.5f);
    Screen::Get().Resize(10, 10);
    ASSERT_TRUE(Prefs::Get().Open(":memory:"));
    ResetEngine();
    EXPECT_TRUE(World::Get().roots().empty());
    EXPECT_EQ(Time::Get().frameCount, 0);
    EXPECT_EQ(Screen::Get().width, 1280);
    EXPECT_FALSE(Prefs::Get().isOpen());
}

}  // namespace
}  // namespace rr::test
