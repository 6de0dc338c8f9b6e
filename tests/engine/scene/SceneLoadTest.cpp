/*
 * Loads the fixture scenes and prefabs and checks the resulting object trees, from plain fields to
 * references, overrides, inserted children and bindings. Tests using SceneManager inspect the
 * roots placed in the world; those calling LoadSceneFile, LoadPrefab or SceneFileBuild get
 * detached objects, which they delete or hand to the world themselves. References are compared by
 * pointer, which shows that each prefab instance is wired to its own parts. The closing tests
 * cover the steps before a load: keeping paths inside their folder, choosing the content folder
 * and reading the build list.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <glm/gtc/epsilon.hpp>

#include "engine/core/ContentDir.h"
#include "engine/core/Euler.h"
#include "engine/core/Reflect.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace rr::test {
namespace {

// True when every component differs by at most 1e-4. Used where a value went through a rotation or
// transform; values copied straight from the file are compared exactly.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

class SceneLoad : public SceneFileTest {};

TEST_F(SceneLoad, FieldsTransformsAndReferencesFromTheFile) {
    ASSERT_TRUE(SceneManager::Get().LoadNow("Basics"));
    GameObject* root = Root("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Gameplay");
    EXPECT_EQ(root->layer(), 3);
    EXPECT_TRUE(Near(root->transform().localPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(root->transform().forward(), {1, 0, 0}));  // yaw 90: forward +Z turns to +X
    EXPECT_TRUE(Near(root->transform().localScale(), {2, 2, 2}));

    auto* g = root->GetComponent<Gadget>();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->on);
    EXPECT_EQ(g->count, 42);
    EXPECT_FLOAT_EQ(g->speed, 0.1f);
    EXPECT_EQ(g->title, "Timer");
    EXPECT_EQ(g->size, glm::vec2(1, 2));
    EXPECT_EQ(g->tint, glm::vec4(1, 0.5f, 0, 1));
    EXPECT_TRUE(Near(EulerDegrees(g->turn), {10, 20, 30}));
    EXPECT_EQ(g->steps, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(g->points.size(), 2u);
    EXPECT_EQ(g->points[1], glm::vec3(1, 1.5f, 1));
    EXPECT_EQ(g->words, (std::vector<std::string>{"a", "b"}));

    // References reach inactive objects; a component reference takes the first that fits unless
    // a type is named.
    GameObject* hud = Root("Canvas")->FindChild("HUD");
    GameObject* pause = hud->FindChild("Pause");
    EXPECT_FALSE(pause->activeInHierarchy());
    EXPECT_EQ(g->target.get(), pause);
    // The HUD object carries both a Panel and a FancyPanel, and either fits this field. The
    // reference names no type, so it must hold the same one GetComponent finds first.
    EXPECT_EQ(g->panel.get(), hud->GetComponent<Panel>());
    EXPECT_EQ(g->panel->caption, "plain");
    EXPECT_EQ(g->panel->type, "Filled");
    EXPECT_EQ(hud->GetComponent<FancyPanel>()->type, "Simple");
    ASSERT_EQ(g->panels.size(), 3u);
    EXPECT_EQ(g->panels[0].get(), hud->GetComponent<Panel>());
    EXPECT_EQ(g->panels[1].get(), hud->GetComponent<FancyPanel>());
    // A null in the list keeps its place as an empty reference, so the list still has three
    // entries.
    EXPECT_EQ(g->panels[2].get(), nullptr);

    auto* rec = root->GetComponent<Recorder>();
    EXPECT_FALSE(rec->enabled());
    // The object is active, yet the component is switched off by its own flag; both conditions
    // have to hold.
    EXPECT_FALSE(rec->isActiveAndEnabled());
    EXPECT_EQ(rec->peer.get(), pause->GetComponent<Recorder>());

    // The included file's objects sit where the include entry was.
    ASSERT_EQ(root->childCount(), 1);
    auto* child = root->GetChild(0)->GetComponent<Recorder>();
    EXPECT_EQ(child->label, "child");
    // The reference leads from an included file's object back to its parent in the including
    // scene, so paths are resolved in the finished tree.
    EXPECT_EQ(child->other.get(), root);
    ASSERT_EQ(child->list.size(), 2u);
    EXPECT_EQ(child->list[0].get(), Root("Canvas"));
    EXPECT_EQ(child->list[1].get(), root->GetChild(0));
}

TEST_F(SceneLoad, PrefabInstancesWithOverridesAndOwnReferences) {
    ASSERT_TRUE(SceneManager::Get().LoadNow("Garage"));
    std::vector<std::string> names;
    for (GameObject* r : World::Get().roots()) names.push_back(r->name());
    // File order is kept across kinds of entry: the included lamps stand between the second and
    // third rickshaw, where the include was written.
    EXPECT_EQ(names, (std::vector<std::string>{"RickShaw0", "RickShaw1", "Lamp", "Lamp2", "RickShaw2"}));

    GameObject* r0 = Root("RickShaw0");
    GameObject* r1 = Root("RickShaw1");
    GameObject* r2 = Root("RickShaw2");  // a variant: a prefab whose root is another prefab
    EXPECT_EQ(r0->tag(), "Player");
    EXPECT_TRUE(r0->activeSelf());
    EXPECT_FALSE(r1->activeSelf());
    EXPECT_TRUE(Near(r1->transform().localPosition(), {5, 0, 0}));
    // The first and second rickshaw come from the same prefab, so a component added to one
    // placement must not show up on the other.
    EXPECT_EQ(r0->GetComponent<Quiet>(), nullptr);
    ASSERT_NE(r1->GetComponent<Quiet>(), nullptr);
    EXPECT_EQ(r1->GetComponent<Quiet>()->hits, 3);
    ASSERT_EQ(r1->childCount(), 2);
    EXPECT_EQ(r1->GetChild(1)->name(), "Roof");  // extra children come after the prefab's own

    // Each instance's "./" references point into that instance.
    for (GameObject* r : {r0, r1, r2}) {
        auto* body = r->GetComponent<Recorder>();
        SCOPED_TRACE(r->name());
        EXPECT_EQ(body->other.get(), r->FindChild("Body/Wheel_FL"));
        EXPECT_EQ(body->peer.get(), r->FindChild("Body/Seat")->GetComponent<Recorder>());
        ASSERT_EQ(body->list.size(), 2u);
        EXPECT_EQ(body->list[0].get(), r);
        EXPECT_EQ(body->list[1].get(), r->FindChild("Body"));
        // Taken by index because the second instance renames its horn to Hooter; a lookup by the
        // name Horn would return null there.
        GameObject* horn = r->FindChild("Body")->GetChild(2);
        auto* hornGadget = horn->GetComponent<Gadget>();
        EXPECT_EQ(hornGadget->target.get(), horn);  // a nested prefab's "." is its own root
        ASSERT_EQ(hornGadget->onClick.size(), 1u);
        EXPECT_EQ(hornGadget->onClick[0].target.get(), horn);
        // An override written in the rickshaw's file: its "./" is the rickshaw, not the horn.
        EXPECT_EQ(horn->GetComponent<Recorder>()->other.get(), r->FindChild("Body/Seat"));
    }

    // Overrides touch only the instance that names them.
    EXPECT_EQ(r0->FindChild("Body/Wheel_FL")->GetComponent<Gadget>()->tint, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(r1->FindChild("Body/Wheel_FL")->GetComponent<Gadget>()->tint, glm::vec4(1, 0, 0, 1));
    auto* seat0 = r0->FindChild("Body/Seat")->GetComponent<Recorder>();
    auto* seat1 = r1->FindChild("Body/Seat")->GetComponent<Recorder>();
    EXPECT_EQ(seat0->label, "seat");
    EXPECT_EQ(seat1->label, "driver");
    EXPECT_EQ(seat0->other.get(), nullptr);
    // A reference from one instance into another. It is written in the scene, so its path is not
    // bound to the instance it sits in.
    EXPECT_EQ(seat1->other.get(), r0);
    EXPECT_NE(r0->FindChild("Body/Horn"), nullptr);
    // After the rename the old name must no longer resolve, and the new one must, as checked next.
    EXPECT_EQ(r1->FindChild("Body/Horn"), nullptr);
    ASSERT_NE(r1->FindChild("Body/Hooter"), nullptr);
    // The variant's own overrides and components sit on top of the prefab it is made from.
    EXPECT_EQ(r2->tag(), "Player");
    // The variant's own component has 1 hit, where the one the scene adds to the second rickshaw
    // has 3.
    EXPECT_EQ(r2->GetComponent<Quiet>()->hits, 1);
    EXPECT_EQ(r2->FindChild("Body/Wheel_FL")->GetComponent<Gadget>()->tint, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(r2->FindChild("Body/Seat")->GetComponent<Recorder>()->other.get(), r2->FindChild("Body/Wheel_FL"));
    // The included lamp refers to the renamed horn of the second instance.
    EXPECT_EQ(Root("Lamp")->GetComponent<Recorder>()->other.get(), r1->FindChild("Body/Hooter"));
}

// A variant adds children at places among the prefab's own; the scene placing it adds more, and
// overrides (the variant's own and the scene's) reach into what was inserted.
TEST_F(SceneLoad, OverridesInsertChildrenAtTheirPlaces) {
    std::vector<std::string> errors;
    auto roots = LoadSceneFile(SceneFixtures(), "inserts.json", &errors);
    ASSERT_EQ(roots.size(), 2u) << Joined(errors);
    auto names = [](const GameObject* o) {
        std::vector<std::string> n;
        for (const GameObject* c : o->children()) n.push_back(c->name());
        return n;
    };
    // Both roots are the same variant. The scene adds more children to the first, while the second
    // shows what the variant gives by itself.
    GameObject* lit = roots[0];
    GameObject* plain = roots[1];
    EXPECT_EQ(names(lit), (std::vector<std::string>{"Front", "Body"}));
    // Against the plain instance below, only Flag is new, at the front. Wheel_FL moves from place
    // 0 to 1 and everything after it shifts by one, with the variant's Lamp and Horn2 keeping
    // their neighbours.
    EXPECT_EQ(names(lit->FindChild("Body")), (std::vector<std::string>{"Flag", "Wheel_FL", "Lamp", "Seat", "Horn", "Horn2"}));
    EXPECT_EQ(names(plain->FindChild("Body")), (std::vector<std::string>{"Wheel_FL", "Lamp", "Seat", "Horn", "Horn2"}));
    for (GameObject* r : roots) {
        SCOPED_TRACE(r->name());
        GameObject* lamp = r->FindChild("Body/Lamp");
        EXPECT_FALSE(lamp->activeSelf());
        // "./" in an inserted object is the variant's instance root, each instance its own.
        EXPECT_EQ(lamp->GetComponent<Recorder>()->other.get(), r->FindChild("Body/Seat"));
        EXPECT_EQ(r->GetComponent<Recorder>()->other.get(), r->FindChild("Body/Wheel_FL"));
        GameObject* horn2 = r->FindChild("Body/Horn2");
        EXPECT_EQ(horn2->GetComponent<Gadget>()->target.get(), horn2);  // an inserted prefab's "." is its own
    }
    // The scene's override lands on an object that the variant itself inserted, and only in the
    // instance it was written for.
    EXPECT_EQ(lit->FindChild("Body/Lamp")->GetComponent<Recorder>()->label, "scene lamp");
    EXPECT_EQ(plain->FindChild("Body/Lamp")->GetComponent<Recorder>()->label, "lamp");
    // LoadSceneFile gives its roots to the caller, and these never enter the world, so nothing
    // else would free them.
    for (GameObject* r : roots) delete r;
}

TEST_F(SceneLoad, AnOverrideReplacesAReferenceTheOtherWay) {
    // The prefab points Recorder.other at its wheel; an override set to null must win even
    // though the prefab's reference is resolved after every object is built. The override is
    // written in the scene file, so its paths start from the scene root.
    TempContent content("scene-override");
    const auto dir = content.dir();
    std::filesystem::copy_file(SceneFixtures() / "prefabs/vehicles/rickshaw.json", dir / "prefabs/rick.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(SceneFixtures() / "prefabs/vehicles/horn.json", dir / "prefabs/horn.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::string rick;
    {
        std::ifstream in(dir / "prefabs/rick.json");
        rick.assign(std::istreambuf_iterator<char>(in), {});
        // The horn was copied straight into prefabs, so its reference has to lose the folder. The
        // 13 replaced characters are the length of "vehicles/horn": 8 for vehicles, 1 for the
        // slash, 4 for horn. The text was read in full beforehand, so the file can be overwritten
        // below.
        rick.replace(rick.find("vehicles/horn"), 13, "horn");
        std::ofstream(dir / "prefabs/rick.json") << rick;
    }
    // The empty key addresses the instance root itself. List paths begin with R, the name given to
    // the instance, because they start from the scene root and not from the prefab.
    std::ofstream(dir / "scenes/s.json") << R"({"objects": [{"prefab": "rick", "name": "R",
        "overrides": {"": {"components": {"Recorder": {"other": null, "list": ["R/Body/Seat"]}}}}}]})";
    std::vector<std::string> errors;
    auto roots = LoadSceneFile(dir, "s.json", &errors);
    ASSERT_EQ(roots.size(), 1u) << Joined(errors);
    auto* body = roots[0]->GetComponent<Recorder>();
    EXPECT_EQ(body->other.get(), nullptr);
    // An overriding list replaces the prefab's list as a whole; the two references written there
    // are not kept or merged.
    ASSERT_EQ(body->list.size(), 1u);
    EXPECT_EQ(body->list[0].get(), roots[0]->FindChild("Body/Seat"));
    // The override does not mention peer, so the prefab's own reference still has to resolve.
    EXPECT_EQ(body->peer.get(), roots[0]->FindChild("Body/Seat")->GetComponent<Recorder>());
    for (GameObject* r : roots) delete r;
}

TEST_F(SceneLoad, BindingsCallTheirTargetsWithConstantOrControlValue) {
    ASSERT_TRUE(SceneManager::Get().LoadNow("Menu"));
    GameObject* play = Root("Canvas")->FindChild("Play");
    auto* g = play->GetComponent<Gadget>();
    ASSERT_EQ(g->onClick.size(), 5u);
    // Drops calls recorded while the scene was loaded, leaving only those made by the bindings.
    Calls().clear();
    // The passed value stands for what a control would send. It reaches TakeString alone; 3,
    // 2.000000 and Play show that the other bindings with an argument use their own, and Ping
    // takes none. Calls follow the order of the list.
    InvokeBindings(g->onClick, Value("hello"));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"T.Ping", "T.TakeInt 3", "T.TakeFloat 2.000000", "T.TakeString hello",
                                                 "T.TakeObject Play"}));
}

TEST_F(SceneLoad, ALoadIsBuiltDetachedUntilHandedOver) {
    SceneFileBuild build(SceneFixtures(), "garage.json");
    // Each Step does part of the work and returns the progress, with 1.0 meaning finished. Failure
    // is tested first, so a build that stops early ends the loop without having to reach 1.0.
    while (!build.failed() && build.Step() < 1.0f) {
    }
    ASSERT_FALSE(build.failed()) << build.error();
    EXPECT_TRUE(World::Get().roots().empty());
    EXPECT_TRUE(Calls().empty()) << "building runs no handler";
    // Ownership moves to the test here, and the roots stay outside the world until the AddRoot
    // calls below.
    auto roots = build.TakeRoots();
    ASSERT_EQ(roots.size(), 5u);
    EXPECT_FALSE(roots[0]->inWorld());
    for (GameObject* r : roots) World::Get().AddRoot(r);
    // Handlers start running only once the roots are added, so a load can be given up before this
    // point without scene code having run.
    EXPECT_FALSE(Calls().empty());
}

TEST_F(SceneLoad, APrefabAloneLoadsAsOneDetachedInstance) {
    std::vector<std::string> errors;
    GameObject* rick = LoadPrefab(SceneFixtures(), "vehicles/rickshaw", &errors);
    ASSERT_NE(rick, nullptr) << Joined(errors);
    EXPECT_EQ(rick->name(), "RickShaw");
    EXPECT_EQ(rick->GetComponent<Recorder>()->other.get(), rick->FindChild("Body/Wheel_FL"));
    // A lone prefab is detached as well, so the caller has to delete it.
    delete rick;
    // A failed prefab load returns null and appends to the same list, which the assertion above
    // required only on failure.
    EXPECT_EQ(LoadPrefab(SceneFixtures(), "loop/outer", &errors), nullptr);
    EXPECT_TRUE(AnyContains(errors, "prefab cycle")) << Joined(errors);
}

TEST(ContentPaths, StayInsideTheirFolder) {
    namespace fs = std::filesystem;
    TempContent content("content-paths");
    const fs::path base = content.dir();
    // Puts a link inside the scenes folder that leads out of it. The path out/passwd has no
    // forbidden part in its text, so rejecting it requires following the link.
    fs::create_directory_symlink("/etc", base / "scenes/out");
    struct Case {
        const char* path;
        bool ok;
    } cases[] = {
        {"menu/menu.json", true}, {"a.json", true},       {"", false},          {"/etc/passwd", false},
        {"../x.json", false},     {"a/../../x", false},   {"a//b.json", false}, {"./a.json", false},
        {"a\\..\\b", false},      {"out/passwd", false},
    };
    for (const Case& c : cases) {
        std::string why;
        auto p = ContentPath(base / "scenes", c.path, &why);
        EXPECT_EQ(p.has_value(), c.ok) << c.path << ": " << why;
        if (!c.ok) {
            EXPECT_FALSE(why.empty()) << c.path;
        }
    }
}

TEST(ContentPaths, ContentDirIsTheChosenFolderElseTheSourceTree) {
    SetContentDir("/tmp/elsewhere");
    EXPECT_EQ(ContentDir(), "/tmp/elsewhere");
    // An empty folder name returns to the default under the source tree. It also undoes the
    // setting above, which would otherwise carry over to later tests in the same process.
    SetContentDir("");
    EXPECT_EQ(ContentDir(), std::string(RR_SOURCE_DIR) + "/content");
}

TEST(SceneSource, BuildListKeepsOrderAndRejectsBadEntries) {
    FileSceneSource src(SceneFixtures());
    EXPECT_TRUE(src.errors().empty());
    // BadRef is listed without an error although loading it fails, so reading the build list does
    // not vouch for the scenes it names.
    EXPECT_EQ(src.BuildList(), (std::vector<std::string>{"Basics", "Garage", "Menu", "BadRef"}));
    EXPECT_TRUE(src.Has("Garage"));
    // Scene names are matched with their case; garage is the file's name here, not the scene's.
    EXPECT_FALSE(src.Has("garage"));
    EXPECT_EQ(src.Begin("Nope"), nullptr);

    namespace fs = std::filesystem;
    TempContent content("build-list");
    const fs::path dir = content.dir();
    std::ofstream(dir / "scenes/build.json") << R"({"scenes": [{"name": "A", "file": "a.json"},
        {"name": "A", "file": "b.json"}, {"name": "Out", "file": "../../etc/passwd"}, {"name": 3}]})";
    FileSceneSource bad(dir);
    EXPECT_EQ(bad.BuildList(), (std::vector<std::string>{"A"}));
    // One error for each rejected entry: the second A, the path leading out of the folder, and the
    // entry whose name is a number. The first A survives its duplicate.
    EXPECT_EQ(bad.errors().size(), 3u) << Joined(bad.errors());
}

}  // namespace
}  // namespace rr::test
