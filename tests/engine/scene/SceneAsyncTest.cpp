/*
 * Checks background scene loading one world frame at a time. The scene manager is registered as a
 * world system, so each Frame call moves a running load forward, and the tests read the returned
 * operation between frames. The old scene's root pointers are kept to show that it stays in place
 * until the new one is activated, or for good when the load fails.
 */
#include <gtest/gtest.h>

#include "tests/engine/scene/SceneTestSupport.h"

namespace rr::test {
namespace {

class SceneAsync : public SceneFileTest {
protected:
    void SetUp() override {
        SceneFileTest::SetUp();
        World::Get().AddSystem(&SceneManager::Get());
    }
    void TearDown() override {
        SceneFileTest::TearDown();
    }
};

TEST_F(SceneAsync, ProgressRisesAndHoldsUntilActivationIsAllowed) {
    ASSERT_TRUE(SceneManager::Get().LoadNow("Menu"));
    const std::vector<GameObject*> menu = World::Get().roots();

    auto op = SceneManager::Get().LoadSceneAsync("Garage");
    // Set before the first frame, so the finished load waits at 0.9 instead of switching scenes.
    op->allowSceneActivation = false;
    std::vector<float> seen;
    for (int frame = 0; frame < 30; ++frame) {
        World::Get().Frame(1 / 60.f);
        seen.push_back(op->progress);
    }
    // Five files to parse, then flattening, building and resolving: several frames of rising
    // progress, then a hold at 0.9 with the old scene still running.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << "frame " << i;
    // The loop above also accepts progress that stands still, so real steps are counted
    // separately.
    int rising = 0;
    for (size_t i = 1; i < seen.size(); ++i) rising += seen[i] > seen[i - 1];
    EXPECT_GE(rising, 5);
    EXPECT_GT(seen.front(), 0.0f);
    EXPECT_LT(seen.front(), 0.2f);
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(World::Get().roots(), menu);
    EXPECT_EQ(SceneManager::Get().activeScene(), "Menu");

    op->allowSceneActivation = true;
    World::Get().Frame(1 / 60.f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::Get().activeScene(), "Garage");
    EXPECT_EQ(SceneManager::Get().previousScene(), "Menu") << "a loading screen knows where it was opened from";
    ASSERT_EQ(World::Get().roots().size(), 5u);
    EXPECT_EQ(World::Get().roots()[0]->name(), "RickShaw0");
}

TEST_F(SceneAsync, AFailedBackgroundLoadKeepsTheSceneAndSaysSo) {
    ASSERT_TRUE(SceneManager::Get().LoadNow("Menu"));
    const std::vector<GameObject*> menu = World::Get().roots();
    auto op = SceneManager::Get().LoadSceneAsync("BadRef");
    // The limit of 20 frames turns a load that never finishes into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 20 && !op->isDone; ++frame) World::Get().Frame(1 / 60.f);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(World::Get().roots(), menu);
}

}  // namespace
}  // namespace rr::test
