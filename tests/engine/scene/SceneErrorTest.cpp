/*
 * Feeds broken scene files to the loader and pins down the messages, their number and what is left
 * behind. Most tests call LoadSceneFile directly, which reports through an error list and returns
 * no roots on failure. The last one goes through SceneManager with a scene already running, where
 * a failure must change nothing. Messages are matched as fragments, so the exact counts beside
 * them are what catch extra or repeated errors.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace rr::test {
namespace {

// One expected message. A file with several mistakes has several rows, and each row loads it
// afresh and looks for its own fragment anywhere in the collected errors.
struct BadFile {
    const char* file;
    const char* fragment;
};

// Each bad file fails to load with a message naming the file, the object path and the field.
const BadFile kBadFiles[] = {
    {"bad/unknown_component.json", "fixtures/scenes/bad/unknown_component.json: A/B: unknown component type \"Nope\""},
    {"bad/unknown_field.json", "fixtures/scenes/bad/unknown_field.json: A: Recorder: unknown field \"labl\""},
    {"bad/wrong_type.json", "fixtures/scenes/bad/wrong_type.json: A: Recorder.ints: expected an integer, got 1.5"},
    {"bad/dangling_ref.json", "fixtures/scenes/bad/dangling_ref.json: A: Recorder.other: \"Nowhere/Thing\" resolves to nothing"},
    {"bad/cycle_a.json",
     "fixtures/scenes/bad/cycle_b.json: B: include cycle: fixtures/scenes/bad/cycle_a.json -> "
     "fixtures/scenes/bad/cycle_b.json -> fixtures/scenes/bad/cycle_a.json"},
    {"bad/prefab_cycle.json",
     "fixtures/prefabs/loop/inner.json: Outer0/Inner/Deep: prefab cycle: fixtures/prefabs/loop/outer.json -> "
     "fixtures/prefabs/loop/inner.json -> fixtures/prefabs/loop/outer.json"},
    {"bad/syntax.json", "fixtures/scenes/bad/syntax.json: parse error at line 3, column 18: syntax error while parsing object separator"},
    {"bad/missing.json", "fixtures/scenes/bad/missing.json: A: include \"bad/not_there.json\": no such file"},
    {"bad/missing.json", "fixtures/scenes/bad/missing.json: A: prefab \"vehicles/bicycle\": no such file"},
    {"bad/escape.json", "include \"../../../../../etc/passwd\": the path may not contain empty, '.' or '..' parts"},
    {"bad/escape.json", "prefab \"/etc/passwd\": the path must be relative"},
    {"bad/prefab_paths.json", "A: Recorder.other: \"./B\": paths starting with \"./\" work only inside a prefab"},
    {"bad/prefab_paths.json", "H: overrides: no object \"Body/Nope\" in this prefab instance"},
    {"bad/prefab_paths.json", "H: overrides: unknown key \"colour\""},
    {"bad/component_ref.json", "A: Recorder.peer: \"B\" has no Recorder component"},
    {"bad/component_ref.json", "A: Gadget.panels[0]: Recorder is not a Panel"},
    {"bad/component_ref.json", "A: Gadget.panels[1]: unknown component type \"Nope\""},
    {"bad/inserts.json", "fixtures/scenes/bad/inserts.json: generated: expected a string, got 3"},
    {"bad/inserts.json", "inserts.json: A: unknown key \"generated\""},
    {"bad/inserts.json", "inserts.json: A: unknown key \"insert\""},
    {"bad/inserts.json", "R/Body: overrides: unknown key \"generated\""},
    {"bad/inserts.json", "R: overrides: \"\": insert: expected [{\"at\": N, \"object\": {...}}], got {\"at\":0}"},
    {"bad/inserts.json", "R/Body: overrides: insert: at 9, but there are only 3 children"},
    {"bad/inserts.json", "R: overrides: \"Body\": insert[1].at: expected a place (0 is first), got -1"},
    {"bad/inserts.json", "R: overrides: \"Body\": insert[2]: expected {\"at\": N, \"object\": {...}}, got {\"object\":{}}"},
    {"bad/inserts.json", "insert[3].object: an include cannot be inserted; place a prefab instead"},
    {"not_a_scene.json", "fixtures/scenes/not_a_scene.json: no such file"},
};

TEST(SceneFileErrors, EachBadFileFailsWithItsMessage) {
    // The counter may already be above zero from other tests, so the check below compares with
    // this starting value instead of zero.
    const int liveBefore = Gadget::Live();
    for (const BadFile& bad : kBadFiles) {
        // A new list for each row keeps a message from an earlier file from satisfying this one.
        std::vector<std::string> errors;
        auto roots = LoadSceneFile(SceneFixtures(), bad.file, &errors);
        // One mistake is enough to withhold the whole scene; the objects that were fine are not
        // returned either.
        EXPECT_TRUE(roots.empty()) << bad.file;
        EXPECT_TRUE(AnyContains(errors, bad.fragment)) << bad.file << " lacks: " << bad.fragment << Joined(errors);
    }
    EXPECT_EQ(Gadget::Live(), liveBefore) << "a failed load left built components behind";
}

// Loading carries on past a bad value, so one attempt lists them all. The 18 fragments below
// include one of the three bad points elements, and the other two bring the exact total to 20.
TEST(SceneFileErrors, EveryWrongValueOfALoadIsReported) {
    std::vector<std::string> errors;
    EXPECT_TRUE(LoadSceneFile(SceneFixtures(), "bad/kinds.json", &errors).empty());
    const char* expected[] = {
        "K: position: expected [x, y, z], got [1,2]",
        "K: active: expected true or false, got \"yes\"",
        "K: layer: expected an integer, got 0.5",
        "K: Gadget.on: expected true or false, got 1",
        "K: Gadget.count: expected an integer, got \"7\"",
        "K: Gadget.speed: expected a number, got \"fast\"",
        "K: Gadget.title: expected a string, got 3",
        "K: Gadget.size: expected [x, y], got [1,2,3]",
        "K: Gadget.offset: expected [x, y, z], got [1,\"2\",3]",
        "K: Gadget.tint: expected [x, y, z, w], got [1,1,1]",
        "K: Gadget.turn: expected Euler degrees [x, y, z], got [0,0,0,1]",
        "K: Gadget.steps[1]: expected an integer, got 2.5",
        "K: Gadget.points[0]: expected [x, y, z], got 1",
        "K: Gadget.words: expected a list, got \"a\"",
        "K: Gadget.target: expected an object path or null, got 5",
        "K: Gadget.panel: expected an object path, {\"path\", \"type\"} or null",
        "K: Gadget.onClick: expected a list, got {\"target\":\"K\"}",
        "K: Gadget.enabled: expected true or false, got \"no\"",
    };
    for (const char* e : expected) EXPECT_TRUE(AnyContains(errors, e)) << "missing: " << e << Joined(errors);
    // points has three bad elements.
    EXPECT_EQ(errors.size(), std::size(expected) + 2) << Joined(errors);
}

TEST(SceneFileErrors, BindingsAreCheckedAgainstTheirTargetsMethods) {
    std::vector<std::string> errors;
    EXPECT_TRUE(LoadSceneFile(SceneFixtures(), "bad/binding.json", &errors).empty());
    // The file, object path and field shared by all six messages; the index of the list entry
    // follows.
    const std::string at = "fixtures/scenes/bad/binding.json: Canvas/Play: Gadget.onClick";
    // Indexes start at 1 because entry 0 is a valid binding. The entries cover, in order, a wrong
    // method name, a wrong argument type, an argument where none is taken, an unknown component
    // type, a missing target and a target lacking the component.
    const std::string expected[] = {
        at + "[1]: no method \"Playy\" on Recorder",
        at + "[2]: method \"TakeInt\" on Recorder takes int, not string \"three\"",
        at + "[3]: method \"Ping\" on Recorder takes no argument",
        at + "[4]: unknown component type \"Nope\"",
        at + "[5]: \"Canvas/Gone\" resolves to nothing",
        at + "[6]: target \"Canvas/Play\" has no Quiet component",
    };
    for (const auto& e : expected) EXPECT_TRUE(AnyContains(errors, e)) << "missing: " << e << Joined(errors);
    // Six messages and no more, so the valid entry 0 draws no complaint and no entry is reported
    // twice.
    EXPECT_EQ(errors.size(), std::size(expected)) << Joined(errors);
}

TEST(SceneFileErrors, ErrorsStopAtTheCap) {
    // A wrong tag on each of two hundred objects: the load gives up at the cap.
    TempContent content("scene-cap");
    const auto dir = content.dir();
    nlohmann::json objects = nlohmann::json::array();
    // The tag is the loop number where a string belongs, giving one error per object. The test
    // needs the cap to stay below 200, or the closing notice would not appear.
    for (int i = 0; i < 200; ++i) objects.push_back({{"name", "O"}, {"tag", i}});
    std::ofstream(dir / "scenes" / "many.json") << nlohmann::json{{"objects", objects}}.dump();
    std::vector<std::string> errors;
    EXPECT_TRUE(LoadSceneFile(dir, "many.json", &errors).empty());
    // The extra entry is the closing notice, which comes after the kMaxErrors real messages.
    EXPECT_EQ(errors.size(), SceneFileBuild::kMaxErrors + 1);
    EXPECT_EQ(errors.back(), "too many errors; the rest are not shown");
}

class SceneSwap : public SceneFileTest {};

TEST_F(SceneSwap, ABadSceneLeavesTheRunningSceneUntouched) {
    ASSERT_TRUE(SceneManager::Get().LoadNow("Menu"));
    // Lets the menu run a frame first, so the failed load meets a scene in use and not one just
    // added.
    World::Get().Frame(1 / 60.f);
    const std::vector<GameObject*> before = World::Get().roots();
    // A cheap fingerprint of the first root, its path followed by its child count, to show that
    // the object itself was not altered.
    const std::string dumpBefore = before.front()->path() + std::to_string(before.front()->childCount());
    // Loading the menu and running a frame may have recorded calls. Clearing them here means
    // anything found later came from the failed load.
    Calls().clear();
    const int live = Gadget::Live();

    EXPECT_FALSE(SceneManager::Get().LoadNow("BadRef"));
    EXPECT_TRUE(Log::Contains("\"Nowhere/Thing\" resolves to nothing"));
    // Compares pointers, so a menu torn down and rebuilt with equal contents would fail here.
    EXPECT_EQ(World::Get().roots(), before);
    EXPECT_EQ(before.front()->path() + std::to_string(before.front()->childCount()), dumpBefore);
    EXPECT_EQ(SceneManager::Get().activeScene(), "Menu");
    // Gadgets of the half-built scene must be gone again, and those of the menu must still exist.
    EXPECT_EQ(Gadget::Live(), live);
    EXPECT_TRUE(Calls().empty()) << "no handler of the old or the new scene may run";

    World::Get().Frame(1 / 60.f);  // and the old scene goes on as before
    EXPECT_TRUE(before.front()->activeInHierarchy());
}

}  // namespace
}  // namespace rr::test
