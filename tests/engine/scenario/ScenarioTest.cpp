// The scenario runner against scenes built in code: reading scripts, paths, fields, messages,
// waits under a time scale, the plugged-in verbs and how a failure is reported.
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scenario/ScenarioValue.h"
#include "engine/scene/FileSceneSource.h"
#include "tests/engine/core/CoreFixture.h"

namespace rr::test {
namespace {

using ::testing::HasSubstr;

// Fixture for running small scripts against the "Yard" scene and a throwaway prefs database. One
// runner serves a whole test, so the loaded scene, the world and the frame count carry over from
// one Run call to the next; several tests load in a first script and probe in later ones.
class ScenarioTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The process id keeps two test processes running at the same time off each other's
        // database.
        dbPath_ = (std::filesystem::temp_directory_path() /
                   ("rr-scenario-test-" + std::to_string(::getpid()) + ".db")).string();
        // A file left by an earlier process that had the same id would bring its saved keys along,
        // so it goes before Open.
        RemoveDb();
        ASSERT_TRUE(Prefs::Get().Open(dbPath_));
        // Controller points at Helper and holds a two-element list; Canvas/HUD starts off; a
        // tagged but inactive object comes before the active one with the same tag.
        scenes.Add("Yard", [] {
            // Pause keeps its own flag on under the switched-off HUD, which gives the tests an
            // object that is inactive only because of its parent.
            auto* hidden = new GameObject("Hidden");
            hidden->SetTag("Player");
            hidden->SetActive(false);
            auto* controller = Recorded("Controller");
            auto* helper = Recorded("Helper");
            helper->SetTag("Player");
            auto* canvas = new GameObject("Canvas");
            auto* hud = new GameObject("HUD");
            hud->SetParent(canvas, false);
            hud->SetActive(false);
            auto* pause = new GameObject("Pause");
            pause->SetParent(hud, false);
            pause->AddComponent<Quiet>();
            auto* c = controller->GetComponent<Recorder>();
            c->other = helper;
            // A null element next to one that points at an inactive object: list[0] and list[1]
            // must be reported differently, and any index from 2 on is out of range.
            c->list = {nullptr, pause};
            // Notes the value of ints at the moment Start runs, which shows whether a script's set
            // came before or after it.
            c->onStart = [](Recorder& r) { r.note("starts with ints " + std::to_string(r.ints)); };
            // A second reference to follow: Controller's other leads to Helper, and Helper's other
            // leads on to Canvas.
            helper->GetComponent<Recorder>()->other = canvas;
            // Only the roots are returned; HUD and Pause come along as children of Canvas.
            return std::vector<GameObject*>{hidden, controller, helper, canvas};
        });
    }
    // The database is closed before its files are deleted, and the base fixture is taken down
    // last, the reverse of SetUp.
    void TearDown() override {
        Prefs::Get().Close();
        RemoveDb();
        CoreTest::TearDown();
    }
    void RemoveDb() {
        // Besides the database itself, SQLite can leave a write-ahead log and a shared-memory file
        // under these suffixes. Removing a file that does not exist is no error, so this also
        // works before the first Open.
        for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(dbPath_ + s);
    }

    /// Reads and runs a script; parse errors land in `errors`, a failure in `failure`.
    bool Run(const std::string& text) {
        // Both are emptied so that a test making several Run calls sees only the latest result.
        // After a parse error failure stays empty, which tells a script that was refused from one
        // that ran and failed.
        errors.clear();
        failure.clear();
        ScenarioScript script;
        if (!ParseScenario(text, "test.scn", script, errors)) return false;
        const bool ok = runner.Run(script);
        failure = runner.failure();
        return ok;
    }
    // Looks for one whole recorded entry, so the argument belongs in the text: "Controller.TakeInt
    // 5" matches, "Controller.TakeInt" alone does not. It says nothing about order or how often
    // the call came.
    bool Called(const std::string& what) {
        return std::find(Calls().begin(), Calls().end(), what) != Calls().end();
    }

    // Runs without an output stream; the test that checks the printed report makes its own runner
    // with one.
    ScenarioRunner runner{nullptr};
    std::vector<std::string> errors;
    std::string failure;
    std::string dbPath_;
};

TEST_F(ScenarioTest, ABadLineStopsTheWholeScriptBeforeAnythingRuns) {
    EXPECT_FALSE(Run("prefs set Early 1\n"
                     "load \"Yard\"\n"
                     "wait -1\n"
                     "\n"
                     "wiat 1   # a typo\n"
                     "expect field Controller Recorder nothing == 1\n"));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0], HasSubstr("test.scn:3: the wait cannot be negative"));
    EXPECT_THAT(errors[1], HasSubstr("test.scn:5: unknown command \"wiat\""));
    EXPECT_THAT(errors[2], HasSubstr("test.scn:6: Recorder has no field \"nothing\""));
    EXPECT_FALSE(Prefs::Get().HasKey("Early"));
    EXPECT_TRUE(World::Get().roots().empty());
}

TEST_F(ScenarioTest, EachMalformedLineNamesWhatIsWrong) {
    // Each line is a complete script of its own, paired with a part of the message it must give.
    // The number limits come in two steps: 1e39 is above the largest float (about 3.4e38), while
    // 1e30 fits a float and is stopped by the separate limit on seconds. Types are checked here
    // too, so a float for an int field or a missing argument is found without a scene.
    const std::pair<const char*, const char*> cases[] = {
        {"wait \"1\"", "should be a number"},
        {"frames 2.5", "should be an integer"},
        {"expect text Canvas == \"open", "a quote is left open"},
        {"expect text Canvas == wo\"rd\"", "a quote inside a word"},
        {"expect text Canvas < \"a\"", "only with == or !="},
        {"expect active tag:", "needs a tag name"},
        {"expect active type:Nope", "unknown component type \"Nope\""},
        {"expect active Canvas//HUD", "has an empty part"},
        {"expect active Controller@Recorder", "@COMPONENT.FIELD"},
        {"expect active Controller@Recorder.ints", "is a int, not a reference"},
        {"expect active Controller@Recorder.list", "is a list"},
        {"expect active Controller@Recorder.other[0]", "is not a list"},
        {"expect active Controller@Recorder.list[x]", "FIELD[INDEX]"},
        {"set Controller Recorder ints 1.5", "takes an integer"},
        {"set Controller Recorder other 1,2", "an object path or null"},
        {"set Controller Nope ints 1", "unknown component type"},
        {"call Controller Recorder TakeInt", "give it one"},
        {"call Controller Recorder Ping 3", "takes no argument"},
        {"call Controller Recorder TakeString 3", "takes string, not int"},
        {"call Controller Recorder Fly", "no method \"Fly\""},
        {"send Controller \"Ping\"", "bare method name"},
        {"expect field Controller Recorder text == 3", "text is compared"},
        {"expect field Controller Recorder ints ~ 3", "not one of"},
        {"expect field Controller Recorder label == H", "quote text"},
        {"expect field Controller Recorder ints == true", "a number is compared with a number"},
        {"expect floats == 1", "unknown command \"expect floats\""},
        {"expect field Controller Transform position == 1,2", "a vector of 3 is compared with a vector of 2"},
        {"expect field Controller Transform position == 4", "a vector of 3 is compared with a vector of 3, not a number"},
        {"expect field Controller Transform eulerAngles[3] == 4", "has parts 0, 1 and 2"},
        {"expect field Controller Transform eulerAngles[1] == 1,2,3", "a number is compared with a number"},
        {"tilt", "tilt X [Y Z]"},
        {"swipe-at 1 2 3", "swipe-at X1 Y1 X2 Y2"},
        {"tilt 0.1 left", "should be a number"},
        {"set Controller Recorder floats 1e39", "takes a number within a float's range"},
        {"set Controller Transform localScale 1,1e39,1", "takes numbers within a float's range"},
        {"wait 1e39", "the wait is beyond a float's range"},
        {"wait 1e30", "the wait is longer than 35791394 seconds"},
        {"drive gas 1e39 brake 0 steer 0", "gas is beyond a float's range"},
        {"prefs", "needs a second word"},
        {"drive gas 1 steer 0 brake 0", "expected \"brake\""},
        {"teleport Controller Helper", "teleport PATH to PATH"},
        {"autodrive to", "expected: autodrive [to PATH] [for SECONDS]"},
        {"autodrive for 5 to Canvas", "expected: autodrive [to PATH] [for SECONDS]"},
        {"autodrive Canvas", "expected: autodrive [to PATH] [for SECONDS]"},
        {"autodrive for -1", "the drive cannot be negative"},
        {"autodrive for 1e30", "the drive is longer than"},
        {"autodrive to Canvas//HUD", "has an empty part"},
        {"tap-text Play", "tap-text \"LABEL\""},
        {"tap-at 640", "expected: tap-at X Y"},
        {"tap-at 640 middle", "expected: tap-at X Y"},
        {"\"load\" Yard", "starts with a command"},
        {"screenshot shot.png", "expected: screenshot \"FILE\""},
        {"screenshot \"\"", "the file name is empty"},
        {"screenshot \"shot\x1b[2J.png\"", "control character"},
        {"screenshot \"shots/\"", "name a file, not a folder"},
    };
    for (const auto& [line, why] : cases) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(Run(line));
        // Exactly one error: a bad line must not set off further messages, such as the one for a
        // script without commands.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr(why));
    }
}

// A script that checks nothing must not pass: an empty file, comments only, or a file cut
// short before its first command line ended.
TEST_F(ScenarioTest, AScriptWithoutCommandsFails) {
    // The message carries no line number, since there is no single line to blame. Commented-out
    // commands count as nothing.
    for (const char* text : {"", "\n\n   \n", "# load \"Yard\"\n# expect scene == \"Yard\"\n"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Run(text));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("test.scn: no commands"));
    }
    // The cut line is reported for its open quote and not as an empty script as well.
    EXPECT_FALSE(Run("load \"Ya"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("a quote is left open"));
}

TEST_F(ScenarioTest, SetCallAndSendReachTheComponentsThroughTheirDescription) {
    // Every value set is read back in the same script. An object reference reads back as the path
    // of the object, however it was given: type:Quiet comes back as "Canvas/HUD/Pause", and
    // tag:Player as "Helper" because the hidden object with that tag is skipped. A whole number is
    // accepted where a float is wanted, and ints 7 can be compared with 7.5.
    ASSERT_TRUE(Run("load \"Yard\"\n"
                    "set Controller Recorder ints 7\n"
                    "set Controller Recorder floats 0.1\n"
                    "set Controller Recorder text \"a \\\"quoted\\\" word\"  # escapes\n"
                    "set Controller Recorder other Canvas/HUD/Pause\n"
                    "set Controller Recorder peer tag:Player\n"
                    "set Controller Recorder list[0] type:Quiet\n"
                    "set Controller Recorder list[1] null\n"
                    "expect field Controller Recorder ints == 7\n"
                    "expect field Controller Recorder ints < 7.5\n"
                    "expect field Controller Recorder floats == 0.1\n"
                    "expect field Controller Recorder text == \"a \\\"quoted\\\" word\"\n"
                    "expect field Controller Recorder other == \"Canvas/HUD/Pause\"\n"
                    "expect field Controller Recorder peer == \"Helper\"\n"
                    "expect field Controller Recorder list[0] == \"Canvas/HUD/Pause\"\n"
                    "expect field Controller Recorder list[1] == null\n"
                    "call Controller Recorder TakeInt 5\n"
                    "call Controller Recorder TakeObject Helper\n"
                    "call Controller Recorder TakeFloat 3\n"
                    "send Controller TakeString \"hi there\"\n"
                    "send Controller Count\n"
                    "set Controller Recorder enabled false\n"
                    "expect field Controller Recorder enabled == false\n"))
        << failure;
    auto* c = GameObject::Find("Controller")->GetComponent<Recorder>();
    EXPECT_FLOAT_EQ(c->floats, 0.1f);
    // The script named a GameObject, but peer holds a component, so the Recorder on that object is
    // what must be stored.
    EXPECT_EQ(c->peer.get(), GameObject::Find("Helper")->GetComponent<Recorder>());
    // OnDisable proves that setting enabled goes through the component's switch and does not
    // merely change a flag. Count was sent without an argument and is recorded with 0.
    for (const char* call : {"Controller.TakeInt 5", "Controller.TakeObject Helper", "Controller.TakeFloat 3.000000",
                             "Controller.TakeString hi there", "Controller.Count 0", "Controller.OnDisable"})
        EXPECT_TRUE(Called(call)) << call;
}

TEST_F(ScenarioTest, PathsFindObjectsByTreeTagTypeAndReference) {
    // Each @COMPONENT.FIELD step follows one reference and can be chained, so the double step ends
    // at Canvas. A null reference counts as gone. So does Canvas/Pause, because a tree path names
    // every level and Pause sits under HUD.
    ASSERT_TRUE(Run("load \"Yard\"\n"
                    "expect inactive Canvas/HUD/Pause      # inactive objects count in tree paths\n"
                    "expect exists type:Quiet              # and in type: paths\n"
                    "expect field type:Quiet Quiet hits == 0\n"
                    "expect field tag:Player Recorder label == \"Helper\"   # Hidden is skipped\n"
                    "expect active Controller@Recorder.other\n"
                    "expect field Controller@Recorder.other Recorder label == \"Helper\"\n"
                    "expect active Controller@Recorder.other@Recorder.other\n"
                    "expect inactive Controller@Recorder.list[1]\n"
                    "expect gone Controller@Recorder.list[0]\n"
                    "expect gone Canvas/Pause\n"
                    "expect gone tag:Nobody\n"))
        << failure;

    // These run against the Yard already loaded above. Each is a well-formed line that fails only
    // when it meets the scene, and the message must tell the reasons apart: a null element, an
    // index past the end, a missing component, or an object that is off by its own flag or by a
    // parent's.
    const std::pair<const char*, const char*> misses[] = {
        {"expect exists Controller@Recorder.list[5]", "has 2 elements, no [5]"},
        {"expect exists Canvas@Recorder.other", "Canvas has no Recorder"},
        {"expect active Controller@Recorder.list[0]", "Controller@Recorder.list[0] is null"},
        {"expect active Canvas/HUD", "Canvas/HUD is inactive (its own flag is off)"},
        {"expect active Canvas/HUD/Pause", "its own flag is on, an object above it is off"},
        {"expect gone Canvas", "it exists: Canvas is active"},
        {"expect exists tag:Nobody", "no active object tagged \"Nobody\""},
        {"set Controller Recorder peer Canvas", "Canvas has no Recorder"},
        {"call Canvas Recorder Ping", "Canvas has no Recorder"},
    };
    for (const auto& [line, why] : misses) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(Run(line));
        // Also rules out a parse error, which would make Run return false but leave failure empty.
        EXPECT_THAT(failure, HasSubstr(why));
    }
}

// Awake runs during load, Start only in the first frame, so a script can prepare fields in
// between. The second script continues in the same world, and Start then sees the 9 written by the
// first.
TEST_F(ScenarioTest, LoadRunsOnlyTheCreationHandlersSoASetActsBeforeTheFirstFrame) {
    ASSERT_TRUE(Run("load \"Yard\"\nset Controller Recorder ints 9\n")) << failure;
    EXPECT_TRUE(Called("Controller.Awake"));
    EXPECT_FALSE(Called("Controller.Start"));
    ASSERT_TRUE(Run("frames 1")) << failure;
    EXPECT_TRUE(Called("Controller.starts with ints 9"));
}

TEST_F(ScenarioTest, WaitCountsRealFramesAndWaitGameCountsScaledTime) {
    // At half speed one second of wait is 60 frames and moves game time by 0.5. One second of
    // wait-game needs 120 frames, and wait-game 0 runs none, so the running total goes 60, 180,
    // 180.
    Time::Get().timeScale = 0.5f;
    ASSERT_TRUE(Run("wait 1\nexpect timescale == 0.5\nexpect timescale < 1")) << failure;
    EXPECT_EQ(runner.frames(), 60);
    EXPECT_NEAR(Time::Get().time, 0.5, 1e-4);
    ASSERT_TRUE(Run("wait-game 1")) << failure;
    EXPECT_EQ(runner.frames(), 60 + 120);
    ASSERT_TRUE(Run("wait-game 0")) << failure;
    EXPECT_EQ(runner.frames(), 180);

    // Stopped time: wait-game gives up after 600 real seconds of frames instead of hanging.
    Time::Get().timeScale = 0;
    EXPECT_FALSE(Run("wait-game 0.1"));
    EXPECT_THAT(failure, HasSubstr("only 0 of 0.1 game seconds passed in 600 real seconds (time scale 0)"));
    // The 600 seconds are counted in frames, 600 * 60 = 36000, and not read from a clock.
    EXPECT_EQ(runner.frames(), 180 + 36000);
}

TEST_F(ScenarioTest, AFailedExpectationReportsLineExpectedAndFoundAndEndsTheRun) {
    std::ostringstream out;
    // Its own runner with a stream, and a direct ParseScenario call, so that the script name in
    // the report and the printed text can be checked.
    ScenarioRunner reporting(&out);
    ScenarioScript script;
    ASSERT_TRUE(ParseScenario("load \"Yard\"\n"
                              "# a comment line keeps the numbering\n"
                              "expect field Helper Recorder ints >= 1   # it is 0\n"
                              "prefs set After 1\n",
                              "yard.scn", script, errors));
    EXPECT_FALSE(reporting.Run(script));
    EXPECT_EQ(reporting.failedLine(), 3);
    // The whole text is compared. The command is quoted without its trailing comment, and the line
    // number still counts the comment line above it.
    EXPECT_EQ(reporting.failure(),
              "yard.scn:3: expect field Helper Recorder ints >= 1\n"
              "  expected: Helper@Recorder.ints >= 1\n"
              "  found:    Helper@Recorder.ints is 0\n");
    EXPECT_THAT(out.str(), HasSubstr("yard.scn: FAILED at line 3"));
    EXPECT_FALSE(Prefs::Get().HasKey("After"));
}

TEST_F(ScenarioTest, TheMustFailScenarioFailsOnTheSandboxScene) {
    FileSceneSource content(RR_SOURCE_DIR "/content");
    SceneManager::Get().SetSource(&content);
    ScenarioScript script;
    ASSERT_TRUE(LoadScenarioFile(RR_SOURCE_DIR "/tests/scenarios/failing/crate_starts_inactive.scn", script, errors));
    EXPECT_FALSE(runner.Run(script));
    EXPECT_EQ(runner.failedLine(), 5);
    EXPECT_THAT(runner.failure(), HasSubstr("found:    Crate is inactive (its own flag is off)"));
    EXPECT_FALSE(Prefs::Get().HasKey("NeverWritten"));
    // The local source was handed over by address, so the fixture's own goes back in before it is
    // destroyed.
    SceneManager::Get().SetSource(&scenes);
}

TEST_F(ScenarioTest, SavedKeysSceneAndLog) {
    ASSERT_TRUE(Run("prefs set Coins 250\n"
                    "prefs expect Coins == 250\n"
                    "prefs expect Coins != 249\n"
                    "load \"Yard\"\n"
                    "expect scene == \"Yard\"\n"
                    "expect log \"scene loaded: Yard\"\n"
                    "prefs clear\n"))
        << failure;
    EXPECT_FALSE(Prefs::Get().HasKey("Coins"));
    // A key that is not set is not taken as 0; the comparison fails and says the key is missing.
    EXPECT_FALSE(Run("prefs expect Coins == 0"));
    EXPECT_THAT(failure, HasSubstr("found:    saved key Coins is not set"));
    EXPECT_FALSE(Run("load \"Nowhere\""));
    EXPECT_THAT(failure, HasSubstr("scene \"Nowhere\" did not load: scene \"Nowhere\" does not exist"));
    EXPECT_FALSE(Run("expect log \"never written\""));
    EXPECT_THAT(failure, HasSubstr("a log line containing \"never written\""));
    // Neither HUD nor Pause below it has a Ping to offer, and a message nobody receives is a
    // failure, not a silent success.
    EXPECT_FALSE(Run("send Canvas/HUD Ping"));
    EXPECT_THAT(failure, HasSubstr("reached no receiver"));
}

TEST_F(ScenarioTest, SeedMakesTheRandomSourceRepeat) {
    ASSERT_TRUE(Run("seed 42"));
    const float first = Random::value();
    ASSERT_TRUE(Run("seed 42"));
    // Compared exactly, since the same seed must give the very same draw.
    EXPECT_EQ(Random::value(), first);
}

TEST_F(ScenarioTest, ScreenshotNeedsADrawingRunADrawnFrameAndAnExistingFolder) {
    // A frame has run here, so the missing frame capture is the only thing left to complain about.
    EXPECT_FALSE(Run("load \"Yard\"\nframes 1\nscreenshot \"yard.png\""));
    EXPECT_THAT(failure, HasSubstr("screenshot needs --render"));

    // The renderer's side is the real one in the command-line tests; here the runner's own checks.
    std::vector<std::string> written;
    // Stands in for the renderer: notes each path it is asked for, writes nothing, and refuses one
    // name to act out a failed write.
    runner.SetFrameCapture([&](const std::string& path) {
        written.push_back(path);
        return path != "refused.png";
    });
    // A new runner is needed because the fixture's one has already run a frame. Loading a scene
    // alone does not count as drawing one.
    ScenarioRunner fresh(nullptr);
    fresh.SetFrameCapture([](const std::string&) { return true; });
    ScenarioScript early;
    ASSERT_TRUE(ParseScenario("load \"Yard\"\nscreenshot \"early.png\"", "test.scn", early, errors));
    EXPECT_FALSE(fresh.Run(early));
    EXPECT_THAT(fresh.failure(), HasSubstr("no frame has been drawn yet"));

    const std::string dir = ::testing::TempDir();
    EXPECT_FALSE(Run("screenshot \"" + dir + "no-such-folder/a.png\""));
    EXPECT_THAT(failure, HasSubstr("the folder \"" + dir + "no-such-folder\" does not exist"));
    EXPECT_FALSE(Run("screenshot \"" + dir + ".\""));
    EXPECT_THAT(failure, HasSubstr("it is a folder"));
    EXPECT_FALSE(Run("screenshot \"refused.png\""));
    EXPECT_THAT(failure, HasSubstr("cannot write \"refused.png\""));
    ASSERT_TRUE(Run("screenshot \"" + dir + "yard.png\"\nwait 0.1\nscreenshot \"yard 2.png\"")) << failure;
    // The missing folder and the folder given as a file name are absent, so those checks come
    // before the capture is called. A bare name without a folder is accepted.
    EXPECT_EQ(written, (std::vector<std::string>{"refused.png", dir + "yard.png", "yard 2.png"}));
}

TEST_F(ScenarioTest, TeleportLiftsAndAnObjectWithoutALabelShowsNoText) {
    ASSERT_TRUE(Run("load \"Yard\"")) << failure;
    GameObject::Find("Canvas")->transform().SetPosition({1, 2, 3});
    // Canvas stands at 1,2,3 and the lift is added to its height: 2 + 1.5 = 3.5.
    ASSERT_TRUE(Run("teleport Controller to Canvas up 1.5\n"
                    "expect field Controller Transform position == 1,3.5,3\n")) << failure;
    EXPECT_FALSE(Run("expect text Canvas == \"Play\""));
    EXPECT_THAT(failure, HasSubstr("Canvas shows no text"));
}

TEST(ScenarioCompare, NumbersAreEqualWithinARelativeTolerance) {
    // Builds a Float directly, as a value found in a field, so the left side does not pass through
    // the literal reader.
    auto num = [](double d) {
        ScenarioValue v;
        v.kind = ScenarioValue::Kind::Float;
        v.number = d;
        return v;
    };
    auto lit = [](const char* text, bool quoted = false) { return ScenarioValue::FromToken({text, quoted}); };
    struct Case {
        ScenarioValue found;
        const char* op;
        ScenarioValue want;
        bool holds;
    };
    // The tolerance scales with the values: next to 1 a difference of 0.000005 is equal and
    // 0.00002 is not. It also applies to >=, so 2.99999999 passes against 3. A lone 1e-9 differs
    // from 0, but in a vector the largest part sets the scale, so 0.0000001 beside 100 equals 0.
    // Vectors may be written bare or in either kind of bracket.
    const Case cases[] = {
        {num(double(0.1f)), "==", lit("0.1"), true},   // a float field against a decimal
        {num(1.000005), "==", lit("1"), true},
        {num(1.00002), "==", lit("1"), false},
        {num(1.00002), "!=", lit("1"), true},
        {num(3), "<", lit("3"), false},
        {num(3), "<=", lit("3.00001"), true},
        {num(2.99999999), ">=", lit("3"), true},
        {num(2.99999999), ">", lit("3"), false},
        {num(-2), "<", lit("-1.5"), true},
        {num(0), "==", lit("0"), true},
        {num(1e-9), "==", lit("0"), false},  // relative: nothing is near zero but zero
        {lit("b", true), ">", lit("a", true), true},
        {lit("null"), "==", lit("null"), true},
        {lit("Canvas", true), "!=", lit("null"), true},
        {lit("true"), "==", lit("false"), false},
        {lit("100,0.0000001,5"), "==", lit("[100,0,5]"), true},
        {lit("1,2,3"), "!=", lit("(1,2,4)"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found.Describe() + " " + c.op + " " + c.want.Describe());
        CompareOp op;
        ASSERT_TRUE(ParseCompareOp(c.op, op));
        // Starts as the wrong answer, so a Compare that returned true without filling it in would
        // fail the check below.
        bool holds = !c.holds;
        std::string why;
        ASSERT_TRUE(Compare(c.found, op, c.want, holds, why)) << why;
        EXPECT_EQ(holds, c.holds);
    }
}

TEST(ScenarioLiterals, WordsReadAsTheKindsTheFormatNames) {
    // The flag says whether the word was quoted: 12 is an Int, "12" is Text. An exponent makes a
    // Float even for a whole value such as 2e3, and so does a number too large for a 32-bit int.
    // The word inf stays a plain Word and never becomes a number.
    const std::pair<ScenarioToken, ScenarioValue::Kind> cases[] = {
        {{"12", false}, ScenarioValue::Kind::Int},      {{"-3", false}, ScenarioValue::Kind::Int},
        {{"1.5", false}, ScenarioValue::Kind::Float},   {{"2e3", false}, ScenarioValue::Kind::Float},
        {{"true", false}, ScenarioValue::Kind::Bool},   {{"12", true}, ScenarioValue::Kind::Text},
        {{"null", false}, ScenarioValue::Kind::Null},   {{"1,2", false}, ScenarioValue::Kind::Vector},
        {{"Canvas/HUD", false}, ScenarioValue::Kind::Word}, {{"inf", false}, ScenarioValue::Kind::Word},
        {{"99999999999", false}, ScenarioValue::Kind::Float},
    };
    for (const auto& [token, kind] : cases) EXPECT_EQ(ScenarioValue::FromToken(token).kind, kind) << token.text;
}

}  // namespace
}  // namespace rr::test
