/*
 * Drives objects through creation, frames, activation and destruction, and checks the exact order
 * of the calls they log. Recorder components append to the shared call list, which tests clear
 * between steps so that each expectation covers one step only. Objects built detached stay silent
 * until they enter the world as a root or through a scene load; after that, each call to Frames
 * advances them. Destruction is queued and carried out at the end of a frame, so a test has to run
 * one before it checks that an object is gone.
 */
#include "tests/engine/core/CoreFixture.h"

namespace rr::test {
namespace {

using Lifecycle = CoreTest;
using ::testing::ElementsAre;

TEST_F(Lifecycle, CreationOfAWholeLoadRunsBeforeAnyFirstFrame) {
    scenes.Add("S", [] {
        GameObject* a = Recorded("A");
        Recorded("A1", a);
        GameObject* b = Recorded("B");
        GameObject* hidden = Recorded("Hidden");
        hidden->SetActive(false);
        return std::vector<GameObject*>{a, b, hidden};
    });
    ASSERT_TRUE(SceneManager::Get().LoadNow("S"));
    // Awake and OnEnable come as a pair per object, parent before child, and not as one pass of
    // Awake followed by one of OnEnable.
    EXPECT_THAT(Calls(), ElementsAre("A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake", "B.OnEnable"));
    Calls().clear();
    Frames(1);
    EXPECT_THAT(Only("Start"), ElementsAre("A.Start", "A1.Start", "B.Start"));
    // Every Update runs before the first LateUpdate, so a LateUpdate can rely on the whole world
    // having been updated.
    EXPECT_THAT(Only("Update"), ElementsAre("A.Update", "A1.Update", "B.Update", "A.LateUpdate", "A1.LateUpdate",
                                            "B.LateUpdate"));
    // An object inactive in the file is created when first activated, and starts next frame.
    Calls().clear();
    GameObject::Find("A")->SendMessage("Ping");
    // Find skips inactive objects, so the hidden one is taken by its position in the vector the
    // scene returned: A, B, Hidden.
    GameObject* hidden = World::Get().roots()[2];
    hidden->SetActive(true);
    EXPECT_THAT(Calls(), ElementsAre("A.Ping", "Hidden.Awake", "Hidden.OnEnable"));
    Frames(1);
    EXPECT_EQ(Only("Hidden.Start").size(), 1u);
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdateEvenWhenEnabledLater) {
    GameObject* a = Recorded("A");
    auto* r = a->GetComponent<Recorder>();
    // Disabled before it joins the world, so this switch logs no OnDisable and the count of one
    // below belongs to the later toggle.
    r->SetEnabled(false);
    World::Get().AddRoot(a);
    Frames(2);
    EXPECT_THAT(Calls(), ElementsAre("A.Awake"));  // created but never enabled: no Start, no Update
    r->SetEnabled(true);
    Frames(1);
    r->SetEnabled(false);
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Only("Start").size(), 1u);
    EXPECT_EQ(Only("OnEnable").size(), 2u);
    EXPECT_EQ(Only("OnDisable").size(), 1u);
}

TEST_F(Lifecycle, HandlersThatDeactivateOrDestroyOthersMidLoop) {
    GameObject* a = Recorded("A");
    GameObject* b = Recorded("B");
    GameObject* c = Recorded("C");
    for (auto* o : {a, b, c}) World::Get().AddRoot(o);
    Frames(1);
    Calls().clear();
    // The lambda refers to b and c, and c is gone after this frame, so the handler is cleared
    // before the next one.
    a->GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
        b->SetActive(false);
        GameObject::Destroy(c);
    };
    Frames(1);
    // B was switched off before its turn; C is destroyed at the end of the frame.
    EXPECT_THAT(NoFixed(), ElementsAre("A.Update", "B.OnDisable", "C.Update", "A.LateUpdate", "C.LateUpdate",
                                     "C.OnDisable", "C.OnDestroy"));
    Calls().clear();
    a->GetComponent<Recorder>()->onUpdate = nullptr;
    Frames(1);
    EXPECT_THAT(NoFixed(), ElementsAre("A.Update", "A.LateUpdate"));
    EXPECT_EQ(GameObject::Find("C"), nullptr);
}

TEST_F(Lifecycle, DestroyingSelfAndChildrenInTheSameFrame) {
    GameObject* root = Recorded("Root");
    Recorded("Kid", root);
    World::Get().AddRoot(root);
    Frames(1);
    Calls().clear();
    root->GetComponent<Recorder>()->onUpdate = [&](Recorder& me) {
        GameObject::Destroy(me.gameObject());
        GameObject::Destroy(me.gameObject()->GetChild(0));  // twice over: destroyed once
    };
    Frames(1);
    // Two calls means one for Root and one for Kid; a third would mean that Kid was destroyed both
    // with its parent and by its own request.
    EXPECT_EQ(Only("OnDestroy").size(), 2u);
    EXPECT_TRUE(World::Get().roots().empty());
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
    GameObject* a = Recorded("A");
    World::Get().AddRoot(a);
    Ref<GameObject> ref(a);
    GameObject::Destroy(a, 1.0f);
    Time::Get().timeScale = 0.5f;
    // At half speed a frame adds 1/120 game second: 119 frames give 0.992 and 121 give 1.008.
    // Frame 120 lands on the limit itself, where float rounding would decide, so it is not
    // checked.
    Frames(119);  // 0.99 game seconds
    EXPECT_TRUE(ref);
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, FindSeesActiveObjectsOnlyAndTagsAreExact) {
    GameObject* a = GameObject::Create("Car");
    a->SetTag("Player");
    GameObject* b = GameObject::Create("Wheel", a);
    GameObject* off = GameObject::Create("Spare", a);
    off->SetActive(false);
    EXPECT_EQ(GameObject::Find("Wheel"), b);
    EXPECT_EQ(GameObject::Find("Car/Wheel"), b);
    EXPECT_EQ(GameObject::Find("Spare"), nullptr);
    EXPECT_EQ(a->FindChild("Spare"), off);  // a path from an object sees inactive ones
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(GameObject::FindWithTag("player"), nullptr);
    // Switching the parent off hides the child from searches through the hierarchy, but the
    // child's own flag stays on.
    a->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(Lifecycle, FixedStepsFollowGameTime) {
    GameObject* a = Recorded("A");
    World::Get().AddRoot(a);
    Frames(60);
    // The tolerance of one step allows for rounding when sixty frame times are summed and cut into
    // 0.02 s steps.
    EXPECT_NEAR(static_cast<double>(Only("FixedUpdate").size()), 50.0, 1.0);  // 1 s / 0.02 s
    Calls().clear();
    Time::Get().timeScale = 0;
    Frames(60);
    EXPECT_TRUE(Only("FixedUpdate").empty());
    EXPECT_EQ(Only("A.Update").size(), 60u);  // frames go on at a time scale of 0
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPoseAndFollowsTheNewParentsActivity) {
    GameObject* p = GameObject::Create("P");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetEulerAngles({0, 90, 0});
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* c = Recorded("C");
    World::Get().AddRoot(c);
    c->transform().SetPosition({1, 2, 3});
    // Without the false that Recorded passes, SetParent keeps the world position by recomputing
    // the local one. C therefore sits 9 to the left of P at x 10, and moving P to x 20 carries it
    // to 11.
    c->SetParent(p);
    EXPECT_NEAR(glm::distance(c->transform().position(), glm::vec3(1, 2, 3)), 0.f, 1e-4f);
    p->transform().SetPosition({20, 0, 0});
    EXPECT_NEAR(c->transform().position().x, 11.f, 1e-4f);
    Calls().clear();
    // C's own active flag is untouched; the inactive parent alone is enough to trigger OnDisable.
    c->SetParent(off);
    EXPECT_THAT(Calls(), ElementsAre("C.OnDisable"));
    EXPECT_FALSE(c->activeInHierarchy());
}

}  // namespace
}  // namespace rr::test
