// The loading screen: the next scene builds in the background while the bar shows how far it is,
// and takes over on the first frame its progress is past 0.8.
#include <gtest/gtest.h>

#include <deque>

#include "engine/scene/FileSceneSource.h"
#include "engine/ui/Slider.h"
#include "game/menus/LoadingManager.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

/// One scene whose background build reports the progress values a test lines up, one per step.
class ScriptedSource : public SceneSource {
public:
    std::deque<float> steps;
    bool Has(const std::string& name) const override { return name == "Next"; }
    std::unique_ptr<SceneBuild> Begin(const std::string&) override { return std::make_unique<Build>(*this); }

private:
    class Build : public SceneBuild {
    public:
        explicit Build(ScriptedSource& s) : s_(s) {}
        float Step() override {
            if (s_.steps.size() > 1) {
                last_ = s_.steps.front();
                s_.steps.pop_front();
            } else if (!s_.steps.empty()) {
                last_ = s_.steps.front();
            }
            return last_;
        }
        bool failed() const override { return false; }
        std::string error() const override { return {}; }
        std::vector<GameObject*> TakeRoots() override { return {new GameObject("NextScene")}; }

    private:
        ScriptedSource& s_;
        float last_ = 0;
    };
    friend class Build;
};

class LoadingManagerTest : public TrackSideTest {
protected:
    /// A loading screen for `level`, with its bar, in the running world.
    LoadingManager* Screen(const std::string& level, bool withBar = true) {
        GameObject* bar = GameObject::Create("Bar");
        slider = bar->AddComponent<Slider>();
        auto* holder = new GameObject("Loader");
        auto* manager = holder->AddComponent<LoadingManager>();
        manager->LevelName = level;
        if (withBar) manager->loadingSlider = slider;
        World::Get().AddRoot(holder);
        return manager;
    }
    Slider* slider = nullptr;
};

TEST_F(LoadingManagerTest, TheBarFollowsTheRealBuildAndTheNextSceneTakesOverPastPointEight) {
    FileSceneSource files(std::string(RR_SOURCE_DIR) + "/tests/game/fixtures/menu");
    ASSERT_TRUE(files.errors().empty());
    SceneManager::Get().SetSource(&files);
    SceneManager::Get().SetBuildList(files.BuildList());
    ASSERT_TRUE(SceneManager::Get().LoadNow(std::string(scenes::loading)));

    GameObject* loader = GameObject::Find("Loader");
    ASSERT_NE(loader, nullptr);
    auto* manager = loader->GetComponent<LoadingManager>();
    auto* bar = GameObject::Find("Canvas/Bar")->GetComponent<Slider>();
    ASSERT_EQ(manager->loadingSlider.get(), bar);

    Frame();  // first frame: the load starts, held back
    std::shared_ptr<AsyncOperation> op = manager->asyncOper;
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->allowSceneActivation);

    std::vector<float> shown;
    int frames = 0;
    while (SceneManager::Get().activeScene() == scenes::loading && frames++ < 200) {
        Frame();
        if (SceneManager::Get().activeScene() != scenes::loading) break;
        EXPECT_FLOAT_EQ(bar->value, op->progress);
        EXPECT_EQ(op->allowSceneActivation, op->progress > 0.8f) << "at " << op->progress;
        shown.push_back(bar->value);
    }
    ASSERT_EQ(SceneManager::Get().activeScene(), "Yard");
    EXPECT_NE(GameObject::Find("Lamps/Lamps2"), nullptr);
    EXPECT_EQ(GameObject::Find("Loader"), nullptr);
    EXPECT_TRUE(op->isDone);
    // Once the new scene runs, the ended screen has let go of the load exactly once.
    Frame();
    Frame();
    EXPECT_EQ(op.use_count(), 1);

    // The bar rose in several steps, never past the engine's hold at 0.9, and the switch came
    // on the frame after the first value past 0.8.
    ASSERT_GE(shown.size(), 3u);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
    EXPECT_LE(shown.back(), 0.9f);
    EXPECT_GT(shown.back(), 0.8f);
    for (size_t i = 0; i + 1 < shown.size(); ++i) EXPECT_LE(shown[i], 0.8f) << "frame " << i;
}

TEST_F(LoadingManagerTest, ExactlyPointEightIsNotEnough) {
    ScriptedSource source;
    SceneManager::Get().SetSource(&source);
    // The engine reports 0.9 of a build's own progress while activation is held back.
    const float toEight = 0.8f / 0.9f;
    source.steps = {0.5f, toEight, toEight, toEight, 0.9f, 1.0f};
    LoadingManager* manager = Screen("Next");
    Frame();  // first frame: the load starts
    std::shared_ptr<AsyncOperation> op = manager->asyncOper;

    Frame();
    EXPECT_FLOAT_EQ(slider->value, 0.45f);
    for (int i = 0; i < 3; ++i) {
        Frame();
        ASSERT_EQ(op->progress, 0.8f);
        EXPECT_EQ(slider->value, 0.8f);
        EXPECT_FALSE(op->allowSceneActivation);
    }
    Frame();  // 0.81
    EXPECT_TRUE(op->allowSceneActivation);
    EXPECT_EQ(GameObject::Find("NextScene"), nullptr);
    Frame();  // the build finishes and, now allowed, takes over at the frame's end
    EXPECT_NE(GameObject::Find("NextScene"), nullptr);
    EXPECT_EQ(GameObject::Find("Loader"), nullptr);
}

TEST_F(LoadingManagerTest, AFinishedBuildWaitsAtPointNineUntilActivated) {
    ScriptedSource source;
    SceneManager::Get().SetSource(&source);
    source.steps = {1.0f};
    LoadingManager* manager = Screen("Next", false);  // no bar: the screen never lets it in
    Run(0.5);
    ASSERT_NE(manager->asyncOper, nullptr);
    EXPECT_FLOAT_EQ(manager->asyncOper->progress, 0.9f);
    EXPECT_EQ(GameObject::Find("NextScene"), nullptr);

    // The scene (or a button) lets it in by name.
    ASSERT_TRUE(manager->gameObject()->SendMessage(Name("ActivateScene")));
    Frame();
    EXPECT_NE(GameObject::Find("NextScene"), nullptr);
}

TEST_F(LoadingManagerTest, AnUnknownSceneLeavesTheScreenAsItIs) {
    ScriptedSource source;
    SceneManager::Get().SetSource(&source);
    LoadingManager* manager = Screen("NoSuchScene");
    Run(0.5);
    ASSERT_NE(manager->asyncOper, nullptr);
    EXPECT_TRUE(manager->asyncOper->failed);
    EXPECT_EQ(slider->value, 0.0f);
    EXPECT_NE(GameObject::Find("Loader"), nullptr);
}

}  // namespace
}  // namespace rr::game::test
