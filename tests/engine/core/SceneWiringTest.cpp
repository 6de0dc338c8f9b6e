// The small components menus are wired from in scene files: opening and closing panels from a
// button, running calls each time a panel opens, and turning objects at a steady rate.
#include <fstream>
#include <memory>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Activator.h"
#include "engine/core/EnableEvents.h"
#include "engine/core/Rotator.h"
#include "engine/scene/FileSceneSource.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace rr::test {
namespace {

using ::testing::ElementsAre;

// A scene written to a content folder of its own and loaded by name, as the game loads its menu.
class SceneWiring : public CoreTest {
protected:
    bool Load(const std::string& objects) {
        std::ofstream(content_.dir() / "scenes/build.json") << R"({"scenes": [{"name": "W", "file": "w.json"}]})";
        std::ofstream(content_.dir() / "scenes/w.json") << R"({"objects": )" + objects + "}";
        files_ = std::make_unique<FileSceneSource>(content_.dir());
        SceneManager::Get().SetSource(files_.get());
        return SceneManager::Get().LoadNow("W");
    }
    static GameObject* At(const std::string& path) {
        const size_t slash = path.find('/');
        for (GameObject* r : World::Get().roots())
            if (r->name() == path.substr(0, slash)) return slash == std::string::npos ? r : r->FindChild(path.substr(slash + 1));
        return nullptr;
    }
    static int LogLinesWith(const std::string& text) {
        int n = 0;
        for (const auto& l : Log::Lines()) n += l.find(text) != std::string::npos;
        return n;
    }

    TempContent content_{"scene-wiring"};
    std::unique_ptr<FileSceneSource> files_;
};

// A menu page's button opens the next page and closes its own, the way the menu scene wires it.
constexpr const char* kPages = R"([
    {"name": "Menu", "components": [{"type": "Activator"}]},
    {"name": "Home", "children": [
        {"name": "Next", "components": [{"type": "Button", "onClick": [
            {"target": "Menu", "component": "Activator", "method": "Activate", "arg": {"object": "Tasks"}},
            {"target": "Menu", "component": "Activator", "method": "Deactivate", "arg": {"object": "Home"}}]}]}]},
    {"name": "Tasks", "active": false, "components": [{"type": "Recorder", "label": "Tasks"}]}
])";

TEST_F(SceneWiring, AButtonBindingOpensOnePanelAndClosesAnother) {
    ASSERT_TRUE(Load(kPages)) << Log::Lines().back();
    auto* next = At("Home/Next")->GetComponent<Button>();
    ASSERT_EQ(next->onClick.size(), 2u);
    EXPECT_EQ(next->onClick[0].arg.AsObject(), At("Tasks"));  // the object argument resolved by path
    EXPECT_TRUE(Calls().empty());

    next->Click();
    EXPECT_TRUE(At("Tasks")->activeInHierarchy());
    EXPECT_FALSE(At("Home")->activeSelf());
    EXPECT_THAT(Calls(), ElementsAre("Tasks.Awake", "Tasks.OnEnable"));
    // Closing an already closed page, or opening an open one, changes nothing.
    Calls().clear();
    auto* menu = At("Menu")->GetComponent<Activator>();
    menu->Deactivate(At("Home"));
    menu->Activate(At("Tasks"));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(SceneWiring, AMissingTargetDoesNothingButLogOneDebugLine) {
    ASSERT_TRUE(Load(kPages));
    GameObject::Destroy(At("Tasks"));
    Frames(1);
    Log::Clear();
    At("Home/Next")->GetComponent<Button>()->Click();  // Activate(null), then Deactivate(Home)
    EXPECT_EQ(LogLinesWith("Activator"), 1);
    EXPECT_EQ(Log::ErrorCount(), 0);
    EXPECT_FALSE(At("Home")->activeSelf());  // the binding after it still ran
}

TEST_F(SceneWiring, TheLoaderChecksTheArgumentAgainstTheMethod) {
    const std::pair<const char*, const char*> bad[] = {
        {R"([{"name": "M", "components": [{"type": "Activator"}, {"type": "Button", "onClick": [
            {"target": "M", "component": "Activator", "method": "Activate", "arg": 3}]}]}])",
         "M: Button.onClick[0]: method \"Activate\" on Activator takes object, not int 3"},
        {R"([{"name": "M", "components": [{"type": "Activator"}, {"type": "Button", "onClick": [
            {"target": "M", "component": "Activator", "method": "Activate", "arg": {"object": "Nowhere"}}]}]}])",
         "M: Button.onClick[0]: \"Nowhere\" resolves to nothing"},
    };
    for (const auto& [objects, why] : bad) {
        SCOPED_TRACE(why);
        Log::Clear();
        EXPECT_FALSE(Load(objects));
        EXPECT_TRUE(Log::Contains(why));
        EXPECT_TRUE(World::Get().roots().empty());  // nothing of a bad file is built
    }
}

// The task panel refreshes its star holders each time it opens.
constexpr const char* kPanel = R"([
    {"name": "Board", "components": [{"type": "Recorder", "label": "Board"}]},
    {"name": "Shop", "components": [{"type": "EnableEvents", "onEnable": [
        {"target": "Board", "component": "Recorder", "method": "TakeString", "arg": "shop"}]}]},
    {"name": "Menu", "children": [
        {"name": "Tasks", "active": false, "components": [{"type": "EnableEvents",
            "onEnable": [{"target": "Board", "component": "Recorder", "method": "TakeString", "arg": "star 1"},
                         {"target": "Board", "component": "Recorder", "method": "TakeString", "arg": "star 2"}],
            "onDisable": [{"target": "Board", "component": "Recorder", "method": "TakeString", "arg": "closed"}]}]}]}
])";

TEST_F(SceneWiring, EnableEventsRunOnTheLoadsActivationAndEveryReopening) {
    ASSERT_TRUE(Load(kPanel)) << Log::Lines().back();
    // The active panel's calls ran while the load created it; the inactive one's did not.
    EXPECT_THAT(Only("TakeString"), ElementsAre("Board.TakeString shop"));
    GameObject* tasks = At("Menu/Tasks");
    GameObject* menu = At("Menu");
    Calls().clear();
    // Staying inactive, even while its parent goes off and on, runs nothing.
    Frames(3);
    menu->SetActive(false);
    menu->SetActive(true);
    EXPECT_TRUE(Only("TakeString").empty());

    tasks->SetActive(true);
    EXPECT_THAT(Only("TakeString"), ElementsAre("Board.TakeString star 1", "Board.TakeString star 2"));
    Calls().clear();
    menu->SetActive(false);  // closed with its parent
    menu->SetActive(true);
    tasks->GetComponent<EnableEvents>()->SetEnabled(false);
    tasks->GetComponent<EnableEvents>()->SetEnabled(true);
    EXPECT_THAT(Only("TakeString"), ElementsAre("Board.TakeString closed", "Board.TakeString star 1",
                                                "Board.TakeString star 2", "Board.TakeString closed",
                                                "Board.TakeString star 1", "Board.TakeString star 2"));
}

TEST_F(SceneWiring, EnableEventsBindingsToAnActivatorOpenAnotherPanel) {
    // A panel that shows its companion whenever it opens, and hides it when it closes.
    ASSERT_TRUE(Load(R"([
        {"name": "Menu", "components": [{"type": "Activator"}]},
        {"name": "Panel", "active": false, "components": [{"type": "EnableEvents",
            "onEnable": [{"target": "Menu", "component": "Activator", "method": "Activate", "arg": {"object": "Badge"}}],
            "onDisable": [{"target": "Menu", "component": "Activator", "method": "Deactivate", "arg": {"object": "Badge"}}]}]},
        {"name": "Badge", "active": false}
    ])")) << Log::Lines().back();
    At("Panel")->SetActive(true);
    EXPECT_TRUE(At("Badge")->activeSelf());
    At("Panel")->SetActive(false);
    EXPECT_FALSE(At("Badge")->activeSelf());
}

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-3f)); }
std::string Shown(const glm::vec3& v) { return testing::PrintToString(std::vector<float>{v.x, v.y, v.z}); }

TEST_F(SceneWiring, RotatorTurnsAboutItsOwnAxesInGameTime) {
    const float h = std::sqrt(0.5f);
    struct Case {
        glm::vec3 start;  // Euler degrees
        glm::vec3 rate;   // degrees per second
        float timeScale;
        glm::vec3 forward, up;  // after one real second
    } cases[] = {
        {{0, 0, 0}, {0, 90, 0}, 1, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 0}, {0, 90, 0}, 0.5f, {h, 0, h}, {0, 1, 0}},  // slow motion: half the turn
        {{0, 0, 0}, {0, 90, 0}, 0, {0, 0, 1}, {0, 1, 0}},     // paused: stands still
        // About its own forward axis, which already points along +X: the top tips towards +Z.
        // (About the world's z axis it would tip towards -X.)
        {{0, 90, 0}, {0, 0, 90}, 1, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate y " << c.rate.y << " z " << c.rate.z << " scale " << c.timeScale);
        TearDown();
        ResetEngine();
        SetUp();
        Time::Get().timeScale = c.timeScale;
        GameObject* stage = GameObject::Create("Stage");
        stage->transform().SetLocalEulerAngles(c.start);
        stage->AddComponent<Rotator>()->degreesPerSecond = c.rate;
        Frames(60);
        EXPECT_TRUE(Near(stage->transform().forward(), c.forward)) << Shown(stage->transform().forward());
        EXPECT_TRUE(Near(stage->transform().up(), c.up)) << Shown(stage->transform().up());
    }
}

TEST_F(SceneWiring, RotatorRateComesFromTheSceneFile) {
    ASSERT_TRUE(Load(R"([{"name": "Turntable", "components": [{"type": "Rotator", "degreesPerSecond": [0, 45, 0]}]}])"))
        << Log::Lines().back();
    Frames(120);
    EXPECT_TRUE(Near(At("Turntable")->transform().forward(), {1, 0, 0}));
}

}  // namespace
}  // namespace rr::test
