#include "app/Game.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/Platform.h"
#include "app/Product.h"
#include "app/Soak.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Engine.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scene/FileSceneSource.h"
#include "engine/scene/SceneDump.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/vehicle/Autopilot.h"
#include "engine/vehicle/DrivingLine.h"
#include "engine/vehicle/VehicleController.h"
#include "game/menus/SaveNotice.h"
#include "game/state/GameKeys.h"

namespace rr::app {

namespace {

// Headless runs start from the same random state every time, so a run repeats exactly.
constexpr uint32_t kHeadlessSeed = 12345;
// Frames of a soak run without --frames: ten minutes of play.
constexpr long kSoakFrames = 36000;

volatile std::sig_atomic_t gStop = 0;

void OnStopSignal(int) { gStop = 1; }

// A signal the shell set to be ignored (a background job's SIGINT) stays ignored, as in any
// well-behaved program; the window's own loop gets its quit through SDL instead.
void CatchStopSignals() {
    for (int sig : {SIGINT, SIGTERM}) {
        struct sigaction old = {};
        sigaction(sig, nullptr, &old);
        if (old.sa_handler == SIG_IGN) continue;
        struct sigaction sa = {};
        sa.sa_handler = OnStopSignal;
        sigemptyset(&sa.sa_mask);
        sigaction(sig, &sa, nullptr);
    }
}

/// A fresh database in the temporary folder for a scenario or soak run without --prefs, so that a
/// script's "prefs clear" never touches the player's own saved game. Removed at exit.
class TemporaryPrefs {
public:
    ~TemporaryPrefs() {
        if (path_.empty()) return;
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path_ + suffix, ec);
    }
    std::string Make() {
        const char* dir = std::getenv("TMPDIR");
        std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/rickshaw-scenario-XXXXXX";
        const int fd = mkstemp(pattern.data());  // created exclusively, mode 0600
        if (fd < 0) return {};
        close(fd);
        path_ = pattern;
        return path_;
    }

private:
    std::string path_;
};

int DumpScene(const std::string& name) {
    if (!SceneManager::Get().LoadNow(name)) return 1;
    std::cout << DumpWorld().dump(2) << "\n";
    return std::cout.good() ? 0 : 1;
}

// The screen shapes phones and tablets come in, landscape: what --check-layout walks.
struct ScreenShape {
    const char* name;
    int width, height;
    int insets[4];
};
constexpr ScreenShape kScreenShapes[] = {
    {"4:3 tablet", 1024, 768, {0, 0, 0, 0}},
    {"16:9", 1280, 720, {0, 0, 0, 0}},
    {"19.5:9 phone", 2340, 1080, {0, 0, 0, 0}},
    {"21:9 phone", 2520, 1080, {0, 0, 0, 0}},
    // a notch on the left, the rounded corners and the home bar of a phone held sideways
    {"19.5:9 phone with a notch", 2340, 1080, {132, 0, 132, 63}},
};

void SetScreen(int width, int height, const int (&insets)[4]) {
    Screen& s = Screen::Get();
    s.insets = {float(insets[0]), float(insets[1]), float(insets[2]), float(insets[3])};
    s.Resize(width, height);
}

int CheckLayouts(const Options& o) {
    std::vector<ScreenShape> shapes(std::begin(kScreenShapes), std::end(kScreenShapes));
    if (o.sizeGiven || o.insetsGiven) {
        shapes = {{"as given", o.width, o.height, {}}};
        std::copy(std::begin(o.insets), std::end(o.insets), std::begin(shapes[0].insets));
    }
    size_t total = 0;
    for (const ScreenShape& shape : shapes) {
        SetScreen(shape.width, shape.height, shape.insets);
        for (const std::string& scene : SceneManager::Get().buildList()) {
            // Loaded afresh on every shape, as a player starting on that screen sees it, with one
            // frame run so what the scene's scripts put up at their start is on screen.
            if (!SceneManager::Get().LoadNow(scene)) return 1;
            HeadlessPlatform platform(/*realTime=*/false);
            RunFrames(platform, 1);
            const std::string where = std::to_string(shape.width) + "x" + std::to_string(shape.height) + " (" +
                                      shape.name + ") " + scene;
            const std::vector<LayoutFinding> found = CheckLayoutWithEveryPanel();
            for (const LayoutFinding& f : found)
                std::cout << where << (f.shown.empty() ? "" : ", " + f.shown + " shown") << ": " << f.kind << ": "
                          << f.what << "\n";
            total += found.size();
        }
    }
    SetScreen(o.width, o.height, o.insets);
    std::cout << total << " layout findings\n";
    return total == 0 && std::cout.good() ? 0 : 1;
}

int RunScenario(const ScenarioScript& script, const Options& o) {
    // With --render the same frames are also drawn, offscreen, so its screenshot lines have
    // something to write; the clock, the verbs and the sound (none) stay those of a headless run.
    std::unique_ptr<GlView> view;
    if (o.render) {
        view = std::make_unique<GlView>();
        if (!view->Open(o.width, o.height, /*offscreen=*/true)) {
            Log::Error("--render: cannot draw offscreen; the scenario was not run");
            return 1;
        }
        view->platform().LoseContextAt(o.loseContextAt);
    }
    if (!o.scene.empty() && !SceneManager::Get().LoadNow(o.scene)) return 1;
    ScenarioRunner runner(&std::cerr, view ? &view->platform() : nullptr);
    if (view) runner.SetFrameCapture([&view](const std::string& path) { return view->platform().Capture(path); });
    return runner.Run(script) ? 0 : 1;
}

/// --autopilot: whenever a scene has a player's vehicle, the autopilot takes its wheel and drives
/// to the targets the game names.
class AutopilotSeat : public System {
public:
    explicit AutopilotSeat(bool on) : on_(on) {
        if (on_) World::Get().AddSystem(this);
    }
    ~AutopilotSeat() override {
        if (on_) World::Get().RemoveSystem(this);
    }
    void BeginFrame() override {
        if (seated_) return;
        VehicleController* v = PlayerVehicle();
        if (!v) return;
        if (!v->GetComponent<Autopilot>()) v->gameObject()->AddComponent<Autopilot>();
        seated_ = v;
    }

private:
    bool on_;
    Ref<VehicleController> seated_;
};

int RunLoop(const Options& o, const ProductSettings& product, bool headless) {
    const auto& list = SceneManager::Get().buildList();
    const std::string first = o.autopilot ? std::string(game::scenes::GamePlay) : list.empty() ? std::string() : list.front();
    const std::string start = !o.scene.empty() ? o.scene : first;
    if (start.empty()) {
        Log::Error("the build list has no scenes (content/scenes/build.json)");
        return 1;
    }
    if (!SceneManager::Get().LoadNow(start)) return 1;
    const AutopilotSeat seat(o.autopilot);
    // A quality level to start with, for screenshots and comparisons; the game's own saved
    // setting still applies when its scene reads it.
    if (product.quality) QualitySettings::SetQualityLevel(*product.quality);
    if (!o.screenshot.empty()) {
        // Offscreen on Mesa, on the headless clock, so the picture is the same on every run.
        GlView view;
        if (!view.Open(o.width, o.height, /*offscreen=*/true)) return 1;
        view.platform().LoseContextAt(o.loseContextAt);
        RunFrames(view.platform(), o.frames > 0 ? o.frames : 1);
        return view.platform().Capture(o.screenshot) ? 0 : 1;
    }
    if (!headless && o.frames != 0) {
        GlView view;
        if (view.Open(o.width, o.height, /*offscreen=*/false)) {
            const long n = RunFrames(view.platform(), o.frames);
            Log::Info("stopped after " + std::to_string(n) + " frames (" + view.platform().name() + ")");
            return 0;
        }
        // No display (a server, a container): the game still runs, at its own pace, in the log.
        Log::Warning("the window did not open; running headless in real time");
    }
    HeadlessPlatform platform(/*realTime=*/!headless);
    CatchStopSignals();
    const long n = RunFrames(platform, o.frames, &gStop);
    Log::Info("stopped after " + std::to_string(n) + " frames (" + platform.name() + ")");
    return 0;
}

}  // namespace

int Run(const Options& o) {
    // A script is read whole before anything is set up, so a bad line changes nothing.
    ScenarioScript script;
    if (!o.scenario.empty()) {
        std::vector<std::string> errors;
        if (!LoadScenarioFile(o.scenario, script, errors)) {
            for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
            std::fprintf(stderr, "scenario %s: not run (%zu bad lines)\n", o.scenario.c_str(), errors.size());
            return 2;
        }
    }
    const bool headless = o.headless || o.checkLayout || o.soak || !o.scenario.empty() || !o.dumpScene.empty() ||
                          !o.screenshot.empty();
    // The content folder and the other settings are the engine's before anything reads them.
    const ProductSettings product = ReadProductSettings();
    ApplyProductSettings(product);
    // Both outlive the engine: its teardown closes the store and drops loads still reading scenes.
    TemporaryPrefs temporary;
    FileSceneSource scenes(ContentDir());
    Engine engine;
    // The size the game sees from the start: scenes read it while they are built (the UI scales
    // its canvases to it), before any window or offscreen surface exists. A window keeps it to
    // its drawable from then on.
    SetScreen(o.width, o.height, o.insets);

    // A dump or a layout check only looks: without --prefs it reads an empty store in memory and writes no file.
    std::string prefsPath = o.prefs;
    if (prefsPath.empty())
        prefsPath = !o.dumpScene.empty() || o.checkLayout ? ":memory:"
                    : o.scenario.empty() && !o.soak              ? DefaultPrefsPath(product)
                                                                 : temporary.Make();
    if (prefsPath.empty() || !Prefs::Get().Open(prefsPath)) {
        Log::Error("cannot open the saved-state store at \"" + prefsPath + "\"");
        return 1;
    }
    Log::Info("saved state: " + prefsPath);

    SceneManager& sm = SceneManager::Get();
    sm.SetSource(&scenes);
    sm.SetBuildList(scenes.BuildList());
    Random::Seed(headless ? kHeadlessSeed : std::random_device{}());

    // A run without a window gets the null sound device; a run that draws (a window, a
    // screenshot, a rendered scenario) hands its GL renderer to the engine when it opens.
    engine.StartServices(/*nullSound=*/headless);
    if (!o.dumpScene.empty()) return DumpScene(o.dumpScene);
    if (o.checkLayout) return CheckLayouts(o);
    game::SaveNotice::ShowIfUnsaved();  // a player must hear that nothing will be kept
    if (!o.scenario.empty()) return RunScenario(script, o);
    if (o.soak) return RunSoak({o.soakSeed, o.frames >= 0 ? o.frames : kSoakFrames, o.scene});
    return RunLoop(o, product, headless);
}

}  // namespace rr::app
