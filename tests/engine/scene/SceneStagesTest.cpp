// The stages of a scene load one by one, on scenes held in memory: parsing refuses values too deep
// to walk and numbers the library cannot hold, flattening lists entries in build order and stops
// includes that multiply, building refuses numbers a float cannot hold, resolving finds paths.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFiles.h"
#include "engine/scene/SceneFlatten.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneResolve.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace rr::test {
namespace {

std::string Scene(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

// Loads "s.json" from `files`; the errors of a failed load, or "" for a clean one.
std::string LoadErrors(const std::shared_ptr<MemorySceneFiles>& files) {
    std::vector<std::string> errors;
    // The roots come back as raw pointers that this helper must delete, so a load that
    // unexpectedly succeeds leaves no objects behind for later tests.
    auto roots = LoadSceneFrom(files, "s.json", &errors);
    for (GameObject* r : roots) delete r;
    std::string s;
    // Each error ends in a line break, which lets a test check that a message stops at a certain
    // point by including the break in its search.
    for (const auto& e : errors) s += e + "\n";
    return s;
}

TEST(SceneFilesStage, RefusesValuesTooDeepOrNumbersTooLargeNamingFileAndPlace) {
    // 80000 opening brackets are far beyond the limit of 512, deep enough to threaten the stack of
    // a recursive walk.
    const std::string deep = std::string(80000, '[') + std::string(80000, ']');
    const std::pair<std::string, std::string> cases[] = {
        // 200 KB of nesting in a field: refused before anything walks it.
        {Scene(R"({"name": "A", "components": [{"type": "Gadget", "speed": )" + deep + "}]}"),
         "memory/scenes/s.json: line 1: values are nested more than 512 deep"},
        {Scene("{\"name\": \"A\",\n \"components\": [{\"type\": \"Gadget\", \"speed\": 1e400}]}"),
         "memory/scenes/s.json: line 2: speed: number overflow parsing '1e400'"},
        {Scene(R"({"name": "A")"), "memory/scenes/s.json: parse error at line 1"},
    };
    for (const auto& [text, message] : cases) {
        auto files = std::make_shared<MemorySceneFiles>();
        files->scenes["s.json"] = text;
        EXPECT_NE(LoadErrors(files).find(message), std::string::npos) << LoadErrors(files);
    }
}

TEST(SceneFilesStage, ABuildListWithANumberOutOfRangeIsAnErrorNotAnAbort) {
    TempContent content("build-list-range");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the source below reads it.
    std::ofstream(content.dir() / "scenes" / "build.json") << R"({"scenes": [{"name": "A", "file": "a.json", "n": 1e400}]})";
    FileSceneSource source(content.dir());
    ASSERT_EQ(source.errors().size(), 1u);
    EXPECT_NE(source.errors()[0].find("number overflow parsing '1e400'"), std::string::npos) << source.errors()[0];
}

TEST(SceneFilesStage, DepthIsCountedOutsideStringsOnly) {
    EXPECT_EQ(JsonTooDeepAt(R"({"a": "[[[[[[", "b": [1]})", 2), 0u);
    EXPECT_EQ(JsonTooDeepAt(R"({"a": "\"[[[", "b": [[1]]})", 2), 1u);
    EXPECT_EQ(JsonTooDeepAt("{\n\"a\":\n[[1]]}", 2), 3u);
}

TEST(SceneFlattenStage, ListsIncludesAndPrefabInstancesInBuildOrder) {
    SceneLoadErrors errors;
    auto reader = std::make_shared<MemorySceneFiles>();
    reader->scenes["s.json"] = Scene(R"({"name": "A", "children": [{"name": "B"}]}, {"include": "i.json"},
        {"prefab": "P", "name": "Inst", "overrides": {"Wheel": {"tag": "x"}}})");
    reader->scenes["i.json"] = Scene(R"({"name": "C"})");
    reader->prefabs["P"] = R"({"name": "Root", "children": [{"name": "Wheel"}]})";
    SceneFiles files(reader, errors);
    files.Queue(files.Add(false, "s.json"));
    // Only the scene itself is queued by hand. Looping until ParseNext returns false drains the
    // queue before flattening starts.
    while (files.ParseNext()) {
    }
    const auto ops = SceneFlattener(files, errors).Flatten(false);
    ASSERT_TRUE(errors.empty()) << errors.lines().front();
    std::string order;
    for (const SceneOp& op : ops)
        order += (op.kind == SceneOpKind::Make ? "make " + std::string(op.name)
                  : op.kind == SceneOpKind::Instance ? std::string("instance")
                                                     : "override " + *op.path) + ", ";
    // The included C lands where its include stands, between B and Inst. A prefab's objects are
    // all made before its instance entry, and overrides come last because they need those objects
    // to exist. The root takes the instance's name, Inst, instead of Root.
    EXPECT_EQ(order, "make A, make B, make C, make Inst, make Wheel, instance, override Wheel, ");
}

TEST(SceneFlattenStage, IncludesThatMultiplyAreRefusedNamingTheChain) {
    // Twenty files, each including the next twice: a million objects from a few hundred bytes.
    auto files = std::make_shared<MemorySceneFiles>();
    // File i includes file i + 1 twice, so each step doubles the count: s.json reaches b1 twice,
    // b2 four times and b20 2^20 = 1048576 times.
    for (int i = 0; i < 20; ++i) {
        const std::string next = "b" + std::to_string(i + 1) + ".json";
        files->scenes[i == 0 ? "s.json" : "b" + std::to_string(i) + ".json"] =
            Scene(R"({"include": ")" + next + R"("}, {"include": ")" + next + R"("})");
    }
    // Ends the chain with the only real object, so the limit of 200000 is met by repeated includes
    // and not by a cycle.
    files->scenes["b20.json"] = Scene(R"({"name": "Leaf"})");
    const std::string errors = LoadErrors(files);
    EXPECT_NE(errors.find("more than 200000 objects"), std::string::npos) << errors;
    EXPECT_NE(errors.find("include chain: memory/scenes/s.json -> memory/scenes/b1.json -> memory/scenes/b2.json"),
              std::string::npos)
        << errors;
}

TEST(SceneBuildStage, NumbersAFloatCannotHoldAreRefused) {
    auto files = std::make_shared<MemorySceneFiles>();
    // 1e39 fits a double, so parsing accepts it, unlike 1e400; it is above the float maximum of
    // about 3.4e38, so the refusal comes when the fields are set. All four bad values are expected
    // from one load, so the first must not stop the rest from being reported.
    files->scenes["s.json"] = Scene(R"({"name": "A", "position": [0, 1e39, 0],
        "components": [{"type": "Gadget", "speed": 1e39, "count": 1e39, "offset": [1, 2, -1e39]}]})");
    const std::string errors = LoadErrors(files);
    for (const char* e : {"A: position: expected [x, y, z], got [0,1e+39,0] (beyond a float's range)",
                          "A: Gadget.speed: expected a number, got 1e+39 (beyond a float's range)",
                          "A: Gadget.count: expected an integer, got 1e+39\n",
                          "A: Gadget.offset: expected [x, y, z], got [1,2,-1e+39] (beyond a float's range)"})
        EXPECT_NE(errors.find(e), std::string::npos) << "missing: " << e << "\n" << errors;
}

TEST(SceneResolveStage, APathTakesTheFirstRootOfItsNameThatHasTheRest) {
    SceneLoadErrors errors;
    auto reader = std::make_shared<MemorySceneFiles>();
    reader->scenes["s.json"] = Scene(R"({"name": "R"}, {"name": "R", "children": [{"name": "K"}]},
        {"name": "A", "components": [{"type": "Recorder", "other": "R/K", "list": ["R", "A", "Nowhere"]}]})");
    SceneFiles files(reader, errors);
    files.Queue(files.Add(false, "s.json"));
    // One call is enough here, as this scene has no includes or prefabs.
    files.ParseNext();
    const auto ops = SceneFlattener(files, errors).Flatten(false);
    SceneBuilder builder(files, ops, errors);
    // Every object is built before any reference is resolved, since a path may name an object that
    // comes later in the file.
    for (size_t i = 0; i < ops.size(); ++i) builder.Build(i);
    SceneResolver resolver(files, builder, errors);
    for (size_t i = 0; i < builder.refs().size(); ++i) resolver.Resolve(i);
    auto* rec = builder.roots()[2]->GetComponent<Recorder>();
    // The first R has no child K, so the search has to go on to the second R. The plain path "R"
    // below needs nothing more and stops at the first.
    EXPECT_EQ(rec->other.get(), builder.roots()[1]->children()[0]);
    EXPECT_EQ(rec->list[0].get(), builder.roots()[0]);
    EXPECT_EQ(rec->list[1].get(), builder.roots()[2]);
    // The unresolved third item gives one error and leaves the two items before it resolved.
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_EQ(errors.lines()[0], "memory/scenes/s.json: A: Recorder.list[2]: \"Nowhere\" resolves to nothing");
}

}  // namespace
}  // namespace rr::test
