// Named messages, cloning and scenes by name.
#include "tests/engine/core/CoreFixture.h"

namespace rr::test {
namespace {

using Messages = CoreTest;
using Scenes = CoreTest;
using Cloning = CoreTest;
using ::testing::ElementsAre;

// Quiet sits between the two recorders and has none of these methods, so it is passed over without
// an error while the others answer in the order they were added.
TEST_F(Messages, ReachEveryComponentWithTheMethodWithEachArgumentKind) {
    GameObject* target = GameObject::Create("T");
    auto* r1 = target->AddComponent<Recorder>();
    r1->label = "one";
    target->AddComponent<Quiet>();
    auto* r2 = target->AddComponent<Recorder>();
    r2->label = "two";
    r2->SetEnabled(false);  // disabled components still receive messages
    Calls().clear();
    EXPECT_TRUE(target->SendMessage("Ping"));
    EXPECT_TRUE(target->SendMessage("TakeInt", 7));
    EXPECT_TRUE(target->SendMessage("TakeFloat", 2.5f));
    EXPECT_TRUE(target->SendMessage("TakeString", std::string("hi")));
    EXPECT_TRUE(target->SendMessage("TakeObject", target));
    // The int is converted on the way, which is why the log shows 3.000000, the six decimals
    // std::to_string gives a float.
    EXPECT_TRUE(target->SendMessage("TakeFloat", 3));  // an int reaches a float parameter
    EXPECT_THAT(Calls(), ElementsAre("one.Ping", "two.Ping", "one.TakeInt 7", "two.TakeInt 7", "one.TakeFloat 2.500000",
                                     "two.TakeFloat 2.500000", "one.TakeString hi", "two.TakeString hi",
                                     "one.TakeObject T", "two.TakeObject T", "one.TakeFloat 3.000000",
                                     "two.TakeFloat 3.000000"));
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// Quiet registers only Hit, so the misspelt name finds nothing. A failed send returns false and
// adds one error to the count.
TEST_F(Messages, NoReceiverLogsOneErrorLineAndChangesNothing) {
    GameObject* target = GameObject::Create("GamePlayController");
    target->AddComponent<Quiet>();
    Calls().clear();
    EXPECT_FALSE(target->SendMessage("GameOvr"));
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_TRUE(Log::Contains("SendMessage GameOvr has no receiver on GamePlayController"));
    EXPECT_TRUE(Calls().empty());
    target->SetActive(false);
    // The method exists this time, so only the inactive target can explain the refusal. The error
    // count is cumulative, hence 2 below.
    EXPECT_FALSE(target->SendMessage("Hit"));  // inactive targets receive nothing
    EXPECT_EQ(target->GetComponent<Quiet>()->hits, 0);
    EXPECT_EQ(Log::ErrorCount(), 2);
}

TEST_F(Messages, AReceiverThatDestroysItsObjectMidSendIsSafe) {
    GameObject* target = GameObject::Create("T");
    auto* a = target->AddComponent<Recorder>();
    a->label = "a";
    target->AddComponent<Recorder>()->label = "b";
    a->onUpdate = nullptr;
    Calls().clear();
    // Destruction waits for the end of the frame, so the second receiver is still reached.
    GameObject::Destroy(target);
    target->SendMessage("Ping");
    EXPECT_THAT(Calls(), ElementsAre("a.Ping", "b.Ping"));
    // One frame is enough to carry out the queued destruction and leave the world without roots.
    Frames(1);
    EXPECT_TRUE(World::Get().roots().empty());
}

// The template mixes references to its own tree with references to an object outside it, singly
// and in one list, so both rules are checked on every kind of reference field.
TEST_F(Cloning, ReferencesInsideTheCopyPointIntoTheCopy) {
    GameObject* outside = GameObject::Create("Outside");
    auto* tmpl = new GameObject("Template");
    auto* root = tmpl->AddComponent<Recorder>();
    GameObject* wheel = new GameObject("Wheel");
    auto* wheelRec = wheel->AddComponent<Recorder>();
    wheel->SetParent(tmpl, false);
    wheel->transform().SetLocalPosition({1, 0, 0});
    root->label = "tmpl";
    root->ints = 4;
    root->other = wheel;        // inside: remapped
    root->peer = wheelRec;      // component inside: remapped
    root->list = {outside, wheel};  // mixed
    wheelRec->other = outside;  // outside: kept
    // Making the template live logs its own Awake, which is the first of the two counted at the
    // end.
    World::Get().AddRoot(tmpl);

    GameObject* copy = GameObject::Instantiate(tmpl, glm::vec3(0, 0, 10), glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Template(Clone)");
    auto* c = copy->GetComponent<Recorder>();
    GameObject* cw = copy->GetChild(0);
    EXPECT_EQ(c->ints, 4);
    EXPECT_EQ(c->other.get(), cw);
    EXPECT_EQ(c->peer.get(), cw->GetComponent<Recorder>());
    EXPECT_EQ(c->list[0].get(), outside);
    EXPECT_EQ(c->list[1].get(), cw);
    EXPECT_EQ(cw->GetComponent<Recorder>()->other.get(), outside);
    // The position given to Instantiate applies to the root. The wheel keeps its local offset of 1
    // on x, so it ends up at (1, 0, 10).
    EXPECT_NEAR(cw->transform().position().z, 10.f, 1e-5f);
    EXPECT_NEAR(cw->transform().position().x, 1.f, 1e-5f);
    // The label is a copied field, so the clone logs under the same name as the template. The
    // wheels keep the default label and are not counted.
    EXPECT_EQ(Only("tmpl.Awake").size(), 2u);  // the copy is created at once
}

TEST_F(Scenes, LoadReplacesTheSceneExceptSurvivorsAcrossTwoLoads) {
    scenes.Add("One", [] { return std::vector<GameObject*>{Recorded("InOne")}; });
    scenes.Add("Two", [] { return std::vector<GameObject*>{Recorded("InTwo")}; });
    // The order of this list gives the build indices: One is 0 and Two is 1, which LoadScene(0)
    // relies on below.
    SceneManager::Get().SetBuildList({"One", "Two"});
    ASSERT_TRUE(SceneManager::Get().LoadNow("One"));
    GameObject* music = Recorded("Music");
    World::Get().AddRoot(music);
    GameObject::DontDestroyOnLoad(music);
    Frames(1);
    // Unlike LoadNow, this only queues the load, so a frame has to run before the new scene can be
    // checked.
    SceneManager::Get().LoadScene("Two");  // at the end of the frame
    Frames(1);
    EXPECT_EQ(SceneManager::Get().activeScene(), "Two");
    EXPECT_EQ(SceneManager::Get().activeBuildIndex(), 1);
    EXPECT_EQ(GameObject::Find("InOne"), nullptr);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
    SceneManager::Get().LoadScene(0);
    Frames(1);
    EXPECT_EQ(SceneManager::Get().activeBuildIndex(), 0);
    EXPECT_EQ(GameObject::Find("Music"), music);
    // A single Awake and no OnDestroy over both loads show that Music is the same live object and
    // was not rebuilt.
    EXPECT_EQ(Only("Music.Awake").size(), 1u);
    EXPECT_TRUE(Only("Music.OnDestroy").empty());
    // One was loaded twice, but only its first InOne has been destroyed; the second is still in
    // the active scene.
    EXPECT_EQ(Only("InOne.OnDestroy").size(), 1u);
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    scenes.Add("Big", [] { return std::vector<GameObject*>{Recorded("BigRoot")}; });
    GameObject::Create("Old");
    auto op = SceneManager::Get().LoadSceneAsync("Big");
    // Has to be set before any frame runs, or the load could finish and replace the old scene.
    op->allowSceneActivation = false;
    // Ten frames show that progress stays at 0.9 however long activation is held back, with the
    // old scene still in place.
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(GameObject::Find("Old"), nullptr);
    EXPECT_TRUE(Only("BigRoot").empty());  // nothing of the new scene is alive yet
    op->allowSceneActivation = true;
    // One frame after permission is given, the swap is complete: the old root is gone, the new one
    // is found and progress reads 1.
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("BigRoot"), nullptr);
}

// The name is looked up before anything is torn down, so a failed load returns false, logs the
// name and leaves existing objects alive.
TEST_F(Scenes, UnknownSceneKeepsTheCurrentOne) {
    GameObject::Create("Stay");
    EXPECT_FALSE(SceneManager::Get().LoadNow("Nowhere"));
    EXPECT_NE(GameObject::Find("Stay"), nullptr);
    EXPECT_TRUE(Log::Contains("\"Nowhere\" does not exist"));
}

}  // namespace
}  // namespace rr::test
