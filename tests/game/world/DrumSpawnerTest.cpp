// The drum spawners: first clone just after 5 game seconds, then one every 5, none while paused,
// and a missing template reported without losing the clone that was due.
#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/state/GameKeys.h"
#include "game/world/Drum1.h"
#include "game/world/Drum2.h"
#include "tests/game/world/WorldFixture.h"

namespace rr::game::test {
namespace {

using DrumSpawnerTest = WorldTest;

// The template is counted along with its clones, so a result of 2 means one clone. The name only
// has to begin with the given text, which lets a clone carry something after the template's name,
// and objects that have a parent are left out.
int Clones(const std::string& name) {
    int n = 0;
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Drum"))
        n += o->name().rfind(name, 0) == 0 && o->parent() == nullptr ? 1 : 0;
    return n;
}

TEST_F(DrumSpawnerTest, TheChuteDropsOneDrumJustAfterFiveSecondsThenEveryFiveAndNoneWhilePaused) {
    GameObject* drum = GameObject::Create("BlueDrum");
    drum->SetTag("Drum");
    drum->transform().SetPosition({1, 2, 3});
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Drum1>();
    spawner->drum = drum;
    Frame();
    // Takes the first frame's own step off the clock, so the due time is measured from just before
    // that frame. The 0.02 tolerance is a little more than one frame of 1/60 s.
    const double start = Now() - Time::Get().deltaTime;
    EXPECT_NEAR(spawner->next_spawn_time, start + 5.0, 0.02);

    while (Now() + 1.0 / 60 < spawner->next_spawn_time) Frame();
    // The loop above stops as soon as one more frame could reach the due time, so this count is
    // taken just before the drop.
    EXPECT_EQ(Clones("BlueDrum"), 1) << "only the template before 5 s";
    // The first frame brings the clock up to the due time and the second clearly past it, so the
    // result does not hang on rounding.
    Frame();
    Frame();
    ASSERT_EQ(Clones("BlueDrum"), 2);
    std::vector<GameObject*> all = GameObject::FindGameObjectsWithTag("Drum");
    // The order of a tag search is not relied on: of the two objects found, the one that is not
    // the template is the clone.
    const GameObject* clone = all.back() == drum ? all.front() : all.back();
    // The template stands at {1, 2, 3}, so this place is the chute's own and not copied from it.
    EXPECT_EQ(clone->transform().position(), glm::vec3(-17.59f, 23.73f, -64.91f));
    EXPECT_EQ(clone->transform().rotation(), glm::quat(1, 0, 0, 0));

    Time::Get().timeScale = 0;
    Run(12);
    EXPECT_EQ(Clones("BlueDrum"), 2) << "paused: no game time, no drums";
    Time::Get().timeScale = 1;
    // Drops fall due near 5, 10 and 15 game seconds. Three clones and the template make 4, and the
    // 12 paused seconds add none.
    RunUntilGameTime(start + 15.05);
    EXPECT_EQ(Clones("BlueDrum"), 4);
}

TEST_F(DrumSpawnerTest, ClonesThatFellBehindFollowOnePerFrame) {
    GameObject* drum = GameObject::Create("BlueDrum");
    drum->SetTag("Drum");
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Drum1>();
    spawner->drum = drum;
    Frame();
    // The due time goes from start + 5 to start - 5. Each clone moves it on by 5, so one frame
    // spawns for start - 5, the next for start, and the third finds start + 5 still ahead.
    spawner->next_spawn_time -= 10;  // as if the spawner had missed two turns
    Frame();
    EXPECT_EQ(Clones("BlueDrum"), 2);
    Frame();
    EXPECT_EQ(Clones("BlueDrum"), 3);
    Frame();
    EXPECT_EQ(Clones("BlueDrum"), 3);
}

TEST_F(DrumSpawnerTest, NoTemplateIsReportedAndTheDueCloneWaitsForOne) {
    auto* chute = GameObject::Create("Chute")->AddComponent<Drum1>();
    GameObject* marker = GameObject::Create("DrumMarker");
    marker->transform().SetPosition({4, 5, 6});
    auto* side = GameObject::Create("SideSpawner")->AddComponent<Drum2>();
    side->drum = marker;
    Frame();
    const float due = side->next_spawn_time;
    RunUntilGameTime(due + 0.5);
    EXPECT_TRUE(Log::Contains("Drum1 on Chute: drum is not set"));
    EXPECT_TRUE(Log::Contains("Drum2 on SideSpawner: an object tagged \"Pickup\" is missing"));
    // Half a second past the due time neither spawner has moved it on: a failed spawn does not use
    // up its turn.
    EXPECT_EQ(side->next_spawn_time, due);
    EXPECT_EQ(chute->next_spawn_time, due);

    GameObject* pickup = GameObject::Create("Barrel");
    pickup->SetTag(std::string(tags::Pickup));
    Frame();
    EXPECT_EQ(side->DrumPosition.get(), pickup);
    // The next turn counts from the old due time and not from the late spawn, so the rhythm is
    // kept.
    EXPECT_EQ(side->next_spawn_time, due + 5);
    std::vector<GameObject*> all = GameObject::FindGameObjectsWithTag(tags::Pickup);
    ASSERT_EQ(all.size(), 2u);
    // The clone is found under the Pickup tag, which the marker was not given, yet it stands at
    // the marker's {4, 5, 6}: here the drum field supplies the place.
    const GameObject* clone = all.back() == pickup ? all.front() : all.back();
    EXPECT_EQ(clone->transform().position(), glm::vec3(4, 5, 6));
    EXPECT_NEAR(glm::length(EulerDegrees(clone->transform().rotation()) - glm::vec3(0, 0, 90)), 0, 1e-3);
}

}  // namespace
}  // namespace rr::game::test
