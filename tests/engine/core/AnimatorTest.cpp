// The keyframe animator: clips from files, played once or looping, started by enabling; bad clip
// files named with the object and the field while the world runs on.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Animator.h"
#include "engine/core/ContentDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/CoreFixture.h"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

// Each test gets an empty clip folder, a cleared log and a restarted clock. A test writes its clip
// with Clip, hangs it on a door with Door, enables the animator and steps the world with Frames,
// where 60 frames are one real second.
class AnimatorTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the folder, so it is wiped before use as well as after.
        root = fs::temp_directory_path() / ("rr-anim-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "animations");
        SetContentDir(root.string());
        Log::Clear();
        // Time is one object shared by the whole process, and GameTimeDrivesTheClip leaves its
        // timeScale at 0, so the clock is reset on both sides of a test.
        Time::Get().Reset();
    }
    void TearDown() override {
        // The world is emptied first, while the content folder its objects were using still
        // exists.
        CoreTest::TearDown();
        Time::Get().Reset();
        SetContentDir("");
        fs::remove_all(root);
    }
    /// Writes a clip file under a name no test has used (clips are kept by path for the run).
    std::string Clip(const std::string& text) {
        // Static, so the count runs on from test to test: c1.json, then c2.json. A plain member
        // would begin at c1 again with each test's new fixture, and the clip kept from an earlier
        // test could be played instead.
        static int files = 0;
        const std::string path = "animations/c" + std::to_string(++files) + ".json";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is handed out.
        std::ofstream(root / path) << text;
        return path;
    }
    /// A door object with a child "Leaf/Knob" and an animator on the door, not yet enabled.
    Animator* Door(const std::string& clip, bool loop = false) {
        door = GameObject::Create("Door");
        GameObject* leaf = GameObject::Create("Leaf", door);
        GameObject::Create("Knob", leaf);
        auto* a = door->AddComponent<Animator>();
        // Enabling is what starts a clip, so the animator is switched off before its fields are
        // filled in. The test then picks the moment it starts.
        a->SetEnabled(false);
        a->clip = clip;
        a->loop = loop;
        return a;
    }
    fs::path root;
    // The object made by the latest Door call. It is good only until the world is cleared, so the
    // bad-clip loop makes a new one on each pass.
    GameObject* door = nullptr;
};

// Each key is a time in seconds and a value. A track without a path moves the animator's own
// object, here the door. No length is given, so the clip ends at its last key, 1 s.
constexpr const char* kSwing = R"({"tracks": [
    {"path": "Leaf", "property": "position", "keys": [[0, [0, 0, 0]], [1, [2, 0, 0]]]},
    {"path": "Leaf", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]},
    {"property": "scale", "keys": [[0, [1, 1, 1]], [1, [3, 3, 3]]]},
    {"path": "Leaf/Knob", "property": "active", "keys": [[0, false], [0.5, true]]}]})";

TEST_F(AnimatorTest, EnablingPlaysEveryTrackOnceAndHoldsTheLastFrame) {
    Animator* a = Door(Clip(kSwing));
    GameObject* leaf = door->FindChild("Leaf");
    GameObject* knob = door->FindChild("Leaf/Knob");
    Frames(10);
    EXPECT_EQ(leaf->transform().localPosition(), glm::vec3(0));  // not enabled: nothing plays
    a->SetEnabled(true);
    EXPECT_TRUE(a->playing());
    EXPECT_FALSE(knob->activeSelf());  // the first frame is put at once
    // A quarter of the way between the keys: 2 * 0.25 = 0.5 for x, 90 * 0.25 = 22.5 degrees, and 1
    // + 2 * 0.25 = 1.5 for the scale. The active track does not blend; it keeps its last passed
    // key, still false.
    Frames(15);                        // 0.25 s
    EXPECT_NEAR(leaf->transform().localPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(leaf->transform().localEulerAngles().y, 22.5f, 0.05f);
    EXPECT_NEAR(door->transform().localScale().x, 1.5f, 1e-3f);
    EXPECT_FALSE(knob->activeSelf());
    Frames(16);  // 0.52 s: the active key at 0.5 has come
    EXPECT_TRUE(knob->activeSelf());
    Frames(60);
    EXPECT_FALSE(a->playing());
    // 91 frames have run, about 1.52 s, yet the time stops at the clip's end and does not run on.
    EXPECT_FLOAT_EQ(a->time(), 1.0f);
    EXPECT_NEAR(leaf->transform().localPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(leaf->transform().localEulerAngles().y, 90.0f, 0.01f);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(AnimatorTest, LoopingWrapsAndReEnablingStartsAgain) {
    Animator* a = Door(Clip(R"({"tracks": [{"property": "position", "keys": [[0, [0,0,0]], [2, [0,4,0]]]}]})"), true);
    a->SetEnabled(true);
    Frames(150);  // 2.5 s: half a second into the second round
    EXPECT_TRUE(a->playing());
    // The round is 2 s long, so 2.5 s wraps to 0.5 s, a quarter of the way up: 4 * 0.25 = 1.
    EXPECT_NEAR(door->transform().localPosition().y, 1.0f, 1e-3f);
    a->SetEnabled(false);
    a->loop = false;
    a->SetEnabled(true);  // from the start again
    // No frame has run since enabling, so the drop from 1 to 0 comes from SetEnabled itself
    // putting the first frame.
    EXPECT_NEAR(door->transform().localPosition().y, 0.0f, 1e-6f);
    Frames(60 * 3);
    EXPECT_NEAR(door->transform().localPosition().y, 4.0f, 1e-4f);
    EXPECT_FALSE(a->playing());
}

TEST_F(AnimatorTest, GameTimeDrivesTheClip) {
    Animator* a = Door(Clip(R"({"tracks": [{"property": "position", "keys": [[0, [0,0,0]], [1, [1,0,0]]]}]})"));
    // Speed and time scale multiply to 1 here. Without the speed x would reach 0.25, and without
    // the time scale it would reach 1, so the 0.5 below needs both.
    a->speed = 2;
    Time::Get().timeScale = 0.5f;
    a->SetEnabled(true);
    Frames(30);  // 0.5 real s = 0.25 game s = 0.5 clip s
    EXPECT_NEAR(door->transform().localPosition().x, 0.5f, 1e-3f);
    Time::Get().timeScale = 0;
    Frames(30);  // paused: the door waits
    EXPECT_NEAR(door->transform().localPosition().x, 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, EventsSendTheirMessageOnceAsTheClipPassesThemAndAgainEachLoop) {
    Animator* a = Door(Clip(R"({"tracks": [{"property": "position", "keys": [[0, [0,0,0]], [1, [1,0,0]]]}],
                                "events": [[0.75, "Hit"], [0.5, "Ping"]]})"), true);
    // The two events land on different components of the door: Recorder has Ping and Quiet has
    // Hit, so each can be counted alone.
    door->AddComponent<Recorder>()->label = "Door";
    auto* quiet = door->AddComponent<Quiet>();
    a->SetEnabled(true);
    Frames(29);  // 0.483 s
    EXPECT_TRUE(Only("Door.Ping").empty());
    Frames(2);   // 0.517 s
    EXPECT_THAT(Only("Door.Ping"), ::testing::SizeIs(1));
    EXPECT_EQ(quiet->hits, 0) << "the later event waits for its time though the file lists it first";
    Frames(15);  // 0.767 s
    EXPECT_EQ(quiet->hits, 1);
    // 106 frames in all, 1.767 s, which is 0.767 s into the second round and so past both events
    // exactly once more.
    Frames(60);  // round again: each event once more
    EXPECT_THAT(Only("Door.Ping"), ::testing::SizeIs(2));
    EXPECT_EQ(quiet->hits, 2);
}

TEST_F(AnimatorTest, NamedNumbersAreKeptPerAnimator) {
    Animator* a = Door(Clip(kSwing));
    // A name that was never set reads as 0. The animator stays disabled throughout, so the numbers
    // do not depend on a clip playing.
    EXPECT_EQ(a->GetFloat("Direction"), 0.0f);
    a->SetFloat("Direction", -1.0f);
    a->SetFloat("Speed", 2.5f);
    a->SetFloat("Direction", -0.5f);
    EXPECT_EQ(a->GetFloat("Direction"), -0.5f);
    EXPECT_EQ(a->GetFloat("Speed"), 2.5f);
}

TEST_F(AnimatorTest, BadClipsNameTheObjectAndTheFieldAndPlayNothing) {
    struct Case {
        std::string text;  // empty: no such file
        // A piece of the expected log line, enough to tell which check refused the clip and which
        // field it blames.
        const char* reason;
    };
    const Case cases[] = {
        {"", "no such file"},
        {"{", "not JSON"},
        {R"({"tracks": [], "speed": 2})", "unknown key \"speed\""},
        {R"({"tracks": [{"property": "colour", "keys": [[0, [0,0,0]]]}]})", "tracks[0].property"},
        {R"({"tracks": [{"property": "position", "keys": []}]})", "tracks[0].keys"},
        {R"({"tracks": [{"property": "position", "keys": [[0, [0,0]]]}]})", "tracks[0].keys[0]: the value is [x, y, z]"},
        {R"({"tracks": [{"property": "active", "keys": [[0, 1]]}]})", "tracks[0].keys[0]: an active key"},
        {R"({"tracks": [{"property": "scale", "keys": [[1, [1,1,1]], [0.5, [2,2,2]]]}]})", "tracks[0].keys[1]: times must rise"},
        {R"({"tracks": [{"property": "scale", "keys": [[-1, [1,1,1]]]}]})", "time below 0"},
        {R"({"tracks": [], "events": [[0.5]]})", "events[0]: [time, \"Message\"]"},
        {R"({"tracks": [], "events": [[-1, "Ping"]]})", "events[0]"},
        {R"({"tracks": [], "events": {"Ping": 1}})", "events: a list"},
        {R"({"tracks": [{"path": "Hinge", "property": "position", "keys": [[0, [5,5,5]]]}]})", "tracks[0].path: no child \"Hinge\""},
        {R"({"length": "long", "tracks": []})", "length"},
    };
    // World and log are cleared on each pass, so the single error counted below belongs to this
    // case alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        World::Get().Clear();
        Log::Clear();
        const std::string path = c.text.empty() ? "animations/none.json" : Clip(c.text);
        Animator* a = Door(path);
        a->SetEnabled(true);
        Frames(5);
        a->Play();  // told again: the same clip is not read or reported again
        Frames(5);
        EXPECT_FALSE(a->playing());
        // Scale 1 and position 0 are what the objects had before enabling, so a refused clip has
        // moved nothing.
        EXPECT_EQ(door->transform().localScale(), glm::vec3(1));
        EXPECT_EQ(door->FindChild("Leaf")->transform().localPosition(), glm::vec3(0));
        // An assert and not an expect, because the next line takes the last log line and needs one
        // to be there.
        ASSERT_EQ(Log::ErrorCount(), 1);
        const std::string& line = Log::Lines().back();
        EXPECT_NE(line.find("Animator on Door: clip \"" + path + "\""), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
}

TEST(TransformMoves, MoveTowardsStepsWithoutOvershootAndLookAtFacesTheTarget) {
    GameObject car("Car");
    car.transform().MoveTowards({10, 0, 0}, 4);
    EXPECT_EQ(car.transform().position(), glm::vec3(4, 0, 0));
    // Only 6 units are left, so a step of 100 lands on the target and not beyond it.
    car.transform().MoveTowards({10, 0, 0}, 100);
    EXPECT_EQ(car.transform().position(), glm::vec3(10, 0, 0));
    car.transform().MoveTowards({10, 0, 0}, 1);  // already there: stays
    EXPECT_EQ(car.transform().position(), glm::vec3(10, 0, 0));
    // From (10, 0, 0) this target lies straight along +Z, and the origin below lies along -X. Only
    // the direction counts, not the distance.
    car.transform().LookAt({10, 0, 20});
    EXPECT_NEAR(glm::length(car.transform().forward() - glm::vec3(0, 0, 1)), 0, 1e-5f);
    car.transform().LookAt({0, 0, 0});
    EXPECT_NEAR(glm::length(car.transform().forward() - glm::vec3(-1, 0, 0)), 0, 1e-5f);
}

}  // namespace
}  // namespace rr::test
