#include "app/Game.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/EngineSystems.h"
#include "app/Platform.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/RunWindowed.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scene/FileSceneSource.h"
#include "engine/scene/SceneDump.h"
#include "game/menus/SaveNotice.h"

namespace rr::app {

namespace {

// Headless runs start from the same random state every time, so a run repeats exactly.
constexpr uint32_t kHeadlessSeed = 12345;
constexpr float kFrameSeconds = 1.0f / 60.0f;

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

/// A fresh database in the temporary folder for a scenario run without --prefs, so that a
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

int RunScenario(const ScenarioScript& script, const Options& o) {
    // With --render the same frames are also drawn, offscreen, so its screenshot lines have
    // something to write; the clock, the verbs and the sound (none) stay those of a headless run.
    std::unique_ptr<OffscreenView> view;
    if (o.render) {
        view = std::make_unique<OffscreenView>();
        if (!view->Open(o.width, o.height)) {
            Log::Error("--render: cannot draw offscreen; the scenario was not run");
            return 1;
        }
    }
    if (!o.scene.empty() && !SceneManager::Get().LoadNow(o.scene)) return 1;
    ScenarioRunner runner(&std::cerr);
    if (view) runner.SetFrameCapture([&view](const std::string& path) { return view->Capture(path); });
    const bool passed = runner.Run(script);
    // The scene's objects let go of their GPU resources while the context is still current.
    if (view) World::Get().Clear();
    return passed ? 0 : 1;
}

int RunLoop(const Options& o, bool headless) {
    const auto& list = SceneManager::Get().buildList();
    const std::string start = !o.scene.empty() ? o.scene : list.empty() ? std::string() : list.front();
    if (start.empty()) {
        Log::Error("the build list has no scenes (content/scenes/build.json)");
        return 1;
    }
    if (!SceneManager::Get().LoadNow(start)) return 1;
    // A quality level to start with, for screenshots and comparisons; the game's own saved
    // setting still applies when its scene reads it.
    if (const char* q = std::getenv("RICKSHAW_QUALITY"); q && *q) {
        char* end = nullptr;
        const long level = std::strtol(q, &end, 10);
        if (*end == '\0') QualitySettings::SetQualityLevel(static_cast<int>(level));
        else Log::Warning(std::string("RICKSHAW_QUALITY is not a number: ") + q);
    }
    if (!o.screenshot.empty()) {
        // Offscreen on Mesa, on the headless clock, so the picture is the same on every run.
        WindowOptions w;
        w.offscreen = true;
        w.vsync = false;
        w.fixedFrameTime = kFrameSeconds;
        w.width = o.width;
        w.height = o.height;
        w.frames = o.frames > 0 ? static_cast<int>(o.frames) : 1;
        w.screenshotPath = o.screenshot;
        return RunWindowed(w);
    }
    if (!headless && o.frames != 0) {
        WindowOptions w;
        w.width = o.width;
        w.height = o.height;
        w.frames = o.frames > 0 ? static_cast<int>(o.frames) : 0;
        const int status = RunWindowed(w);
        if (status == 0) return 0;
        // No display (a server, a container): the game still runs, at its own pace, in the log.
        Log::Warning("the window did not open; running headless in real time");
    }
    std::unique_ptr<Platform> platform = MakePlatform(headless);
    CatchStopSignals();
    long n = 0;
    for (; o.frames < 0 || n < o.frames; ++n) {
        if (gStop || Screen::Get().quitRequested || !platform->Pump()) break;
        World::Get().Frame(platform->FrameSeconds());
        platform->EndFrame();
    }
    Log::Info(std::string("stopped after ") + std::to_string(n) + " frames (" + platform->name() + ")");
    return 0;
}

int RunWithSystems(const ScenarioScript& script, const Options& o, bool headless) {
    // A screenshot draws with the real renderer through the window loop, but makes no sound;
    // every other run without a window gets the null sound device and the null renderer.
    // A rendered scenario brings its own GL renderer the same way.
    EngineSystems systems(/*nullSound=*/headless, /*nullRenderer=*/headless && o.screenshot.empty() && !o.render);
    int status = 0;
    if (!o.dumpScene.empty()) {
        status = DumpScene(o.dumpScene);
    } else {
        game::SaveNotice::ShowIfUnsaved();  // a player must hear that nothing will be kept
        status = o.scenario.empty() ? RunLoop(o, headless) : RunScenario(script, o);
    }
    World::Get().Clear();  // the scene's handlers still see every system
    return status;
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
    const bool headless = o.headless || !o.scenario.empty() || !o.dumpScene.empty() || !o.screenshot.empty();
    // The size the game sees from the start: scenes read it while they are built (the UI scales
    // its canvases to it), before any window or offscreen surface exists. A window keeps it to
    // its drawable from then on.
    Screen::Get().Resize(o.width, o.height);

    TemporaryPrefs temporary;
    std::string prefsPath = o.prefs;
    if (prefsPath.empty()) prefsPath = o.scenario.empty() ? Prefs::DefaultPath() : temporary.Make();
    if (prefsPath.empty() || !Prefs::Get().Open(prefsPath)) {
        Log::Error("cannot open the saved-state store at \"" + prefsPath + "\"");
        return 1;
    }
    Log::Info("saved state: " + prefsPath);

    FileSceneSource scenes(ContentDir());
    SceneManager& sm = SceneManager::Get();
    sm.SetSource(&scenes);
    sm.SetBuildList(scenes.BuildList());
    World::Get().AddSystem(&sm);
    Random::Seed(headless ? kHeadlessSeed : std::random_device{}());

    const int status = RunWithSystems(script, o, headless);

    World::Get().RemoveSystem(&sm);
    sm.SetSource(nullptr);
    Prefs::Get().Close();
    return status;
}

}  // namespace rr::app
