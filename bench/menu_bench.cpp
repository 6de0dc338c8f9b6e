// The main menu scene and the switch from it to the drive, as a player meets them.
//   BM_LoadMenuScene        loading "MainMenu_Zadored" through the scene manager, every creation
//                           handler run; its first frame (every Start) reported beside it.
//   BM_MenuFrame            one headless frame of the menu, once it has settled: the median of
//                           a minute of frames, with the worst.
//   BM_MenuToDrive          the loading spinner is switched on (as the task panel's Drive button
//                           does); it waits one game second, then asks for the gameplay scene,
//                           which replaces the menu at the end of that frame. Timed from the
//                           start of the frame in which the load happens to the end of the first
//                           frame of the drive; the spinner's second of waiting is left out.
//                           Target: under 250 ms. Headless, with the null renderer.
//   BM_MenuToDriveGl        the same with the real GL renderer offscreen on Mesa, each frame
//                           finished (glFinish), so the switch holds the drive's first draw with
//                           its shader and mesh uploads: the figure closest to what a player
//                           waits through. "cold" is the first drive in a fresh GL context (a
//                           player's first drive of a session), "warm" the next one in the same
//                           context (back to the menu and off again).
//
// The world is set up the way a headless run of the game sets it up: a fresh saved-state store
// in the temporary folder, the scenes from the content folder, input, physics, UI, the null sound
// device and the null renderer (or the GL one), and the world taps. Every switch starts from a
// freshly loaded menu, with task 0 and the first vehicle chosen and the first-time help seen.
// The menu asks for its promo feed on every load; here the feed's addresses point at a closed
// port on this machine (unless RICKSHAW_PROMO_BASE is already set), so the fetches fail at once
// and the same way on every run, and nothing leaves the machine.
// RR_BENCH_SHOT=prefix writes prefix-drive.png: the first drive frame of the first GL switch.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/GlPlatform.h"
#include "engine/platform/WorldTap.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FileSceneSource.h"
#include "engine/ui/UiSystem.h"
#include "game/promo/PromoFeed.h"
#include "game/state/GameKeys.h"
#include "bench/HeadlessGame.h"

namespace rr {
namespace {

using bench::HeadlessGame;

using Clock = std::chrono::steady_clock;

const std::string kMenu(game::scenes::MainMenu);
const std::string kDrive(game::scenes::GamePlay);
constexpr const char* kSpinnerRoot = "Menu";
constexpr const char* kSpinner = "LoadingSpin";  // below the menu's canvas
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kSettleFrames = 5;    // menu frames before the spinner is switched on
constexpr int kWaitFrameCap = 240;  // the spinner's wait is 60 frames; more means it never asked
constexpr int kSwitches = 10;       // switches per benchmark, each from a fresh menu

/// The benchmark's world; the menu's promo feed points at a closed port on this machine.
HeadlessGame& Game() {
    // A developer's own RICKSHAW_PROMO_BASE still wins.
    const char* base = std::getenv("RICKSHAW_PROMO_BASE");
    game::SetPromoBase(base && *base ? base : "http://127.0.0.1:1");
    return HeadlessGame::Get();
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }


struct Spread {
    double median = 0, min = 0, max = 0;
};

Spread SpreadOf(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

void Report(benchmark::State& state, const std::string& prefix, const std::vector<double>& v) {
    const Spread s = SpreadOf(v);
    state.counters[prefix + "median_ms"] = s.median;
    state.counters[prefix + "min_ms"] = s.min;
    state.counters[prefix + "max_ms"] = s.max;
}

/// One frame; with `finish` it also waits for the GPU, so the frame is on the screen's buffer
/// when it returns.
void Frame(bool finish) {
    World::Get().Frame(kFrameSeconds);
    if (finish) glFinish();
}

// Loading the menu by name, with every creation handler run. Clearing the previous copy is left
// out; the first frame after it is reported beside it.
void BM_LoadMenuScene(benchmark::State& state) {
    HeadlessGame& game = Game();
    if (!game.ok()) return state.SkipWithError("the saved-state store or the systems did not set up");
    game.Choose(0, 0);
    std::vector<double> firstFrames;
    double roots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Fresh();
        state.ResumeTiming();
        if (!SceneManager::Get().LoadNow(kMenu)) return state.SkipWithError("the menu scene did not load");
        state.PauseTiming();
        const auto t0 = Clock::now();
        Frame(false);
        firstFrames.push_back(Milliseconds(Clock::now() - t0));
        roots = static_cast<double>(World::Get().roots().size());
        state.ResumeTiming();
    }
    game.Fresh();
    Report(state, "first_frame_", firstFrames);
    state.counters["roots"] = roots;
}
BENCHMARK(BM_LoadMenuScene)->Unit(benchmark::kMillisecond);

// A minute of the menu standing open (the main page over the showroom yard), after its first
// second, when every Start has run and the opening panels have appeared.
void BM_MenuFrame(benchmark::State& state) {
    HeadlessGame& game = Game();
    if (!game.ok()) return state.SkipWithError("the saved-state store or the systems did not set up");
    game.Choose(0, 0);
    std::vector<double> frames;
    for (auto _ : state) {
        game.Fresh();
        if (!SceneManager::Get().LoadNow(kMenu)) return state.SkipWithError("the menu scene did not load");
        for (int i = 0; i < 60; ++i) Frame(false);
        frames.clear();
        for (int i = 0; i < 60 * 60; ++i) {
            const auto t0 = Clock::now();
            Frame(false);
            frames.push_back(Milliseconds(Clock::now() - t0) * 1000.0);
        }
    }
    game.Fresh();
    std::sort(frames.begin(), frames.end());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_us"] = frames[frames.size() / 2];
    state.counters["p99_us"] = frames[frames.size() * 99 / 100];
    state.counters["worst_us"] = frames.back();
}
BENCHMARK(BM_MenuFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

struct Switch {
    double spinnerFrameMs = 0;  // the frame in which the spinner first shows (its Start runs)
    double loadFrameMs = 0;     // the frame whose end replaces the menu with the drive
    double driveFrameMs = 0;    // the drive's first frame (every Start of the drive)
    double totalMs = 0;         // start of the load frame to the end of the drive's first frame
    int waitFrames = 0;         // spinner frames before the load, not timed
};

// From a freshly loaded menu: a few frames, the spinner on, frames until the menu is gone.
std::string MenuToDrive(HeadlessGame& game, bool finish, Switch& s) {
    game.Fresh();
    if (!SceneManager::Get().LoadNow(kMenu)) return "the menu scene did not load";
    for (int i = 0; i < kSettleFrames; ++i) Frame(finish);
    GameObject* root = GameObject::Find(kSpinnerRoot);
    GameObject* spinner = root ? root->FindChild(kSpinner) : nullptr;
    if (!spinner) return "the menu has no Menu/LoadingSpin";
    spinner->SetActive(true);
    auto t0 = Clock::now();
    Frame(finish);
    s.spinnerFrameMs = Milliseconds(Clock::now() - t0);
    for (s.waitFrames = 0; s.waitFrames < kWaitFrameCap; ++s.waitFrames) {
        t0 = Clock::now();
        Frame(finish);
        if (SceneManager::Get().activeScene() == kDrive) break;
    }
    if (SceneManager::Get().activeScene() != kDrive) return "the spinner never loaded the drive";
    const auto t1 = Clock::now();
    Frame(finish);
    const auto t2 = Clock::now();
    s.loadFrameMs = Milliseconds(t1 - t0);
    s.driveFrameMs = Milliseconds(t2 - t1);
    s.totalMs = Milliseconds(t2 - t0);
    return {};
}

void ReportSwitches(benchmark::State& state, const std::string& prefix, const std::vector<Switch>& all) {
    std::vector<double> total, load, drive, spinner;
    for (const Switch& s : all) {
        total.push_back(s.totalMs);
        load.push_back(s.loadFrameMs);
        drive.push_back(s.driveFrameMs);
        spinner.push_back(s.spinnerFrameMs);
    }
    Report(state, prefix + "switch_", total);
    state.counters[prefix + "load_frame_median_ms"] = SpreadOf(load).median;
    state.counters[prefix + "drive_frame_median_ms"] = SpreadOf(drive).median;
    state.counters[prefix + "spinner_frame_median_ms"] = SpreadOf(spinner).median;
}

void BM_MenuToDrive(benchmark::State& state) {
    HeadlessGame& game = Game();
    if (!game.ok()) return state.SkipWithError("the saved-state store or the systems did not set up");
    std::vector<Switch> all;
    for (auto _ : state) {
        all.clear();
        for (int i = 0; i < kSwitches; ++i) {
            game.Choose(0, 0);
            Switch s;
            if (std::string why = MenuToDrive(game, false, s); !why.empty()) return state.SkipWithError(why.c_str());
            all.push_back(s);
        }
    }
    game.Fresh();
    ReportSwitches(state, "", all);
    state.counters["wait_frames"] = all.empty() ? 0 : all.front().waitFrames;
}
BENCHMARK(BM_MenuToDrive)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each switch pair gets its own window and GL context, so the first drive in it draws from
// nothing, as after a launch; Mesa's shader cache on disk stays as a player's second launch
// finds it.
void BM_MenuToDriveGl(benchmark::State& state) {
    HeadlessGame& game = Game();
    if (!game.ok()) return state.SkipWithError("the saved-state store or the systems did not set up");
    std::vector<Switch> cold, warm;
    std::string failed;
    for (auto _ : state) {
        cold.clear();
        warm.clear();
        for (int i = 0; i < kSwitches && failed.empty(); ++i) {
            auto gl = std::make_unique<GlPlatform>();
            WindowOptions o;
            o.offscreen = true;
            o.vsync = false;
            if (!gl->Open(o, 1.0f / 60.0f)) {
                failed = "the offscreen surface or the GL renderer did not start";
                break;
            }
            RenderSystem* renderer = gl->renderer();
            game.UseRenderer(renderer);
            for (std::vector<Switch>* into : {&cold, &warm}) {
                game.Choose(0, 0);
                Switch s;
                failed = MenuToDrive(game, true, s);
                if (!failed.empty()) break;
                const char* shot = std::getenv("RR_BENCH_SHOT");
                if (shot && i == 0 && into == &cold) renderer->SaveScreenshot(std::string(shot) + "-drive.png");
                into->push_back(s);
            }
            game.Fresh();  // the scene's GL objects go while the context is still there
            game.UseRenderer(nullptr);
            gl.reset();
        }
    }
    if (!failed.empty()) return state.SkipWithError(failed.c_str());
    ReportSwitches(state, "cold_", cold);
    ReportSwitches(state, "warm_", warm);
}
BENCHMARK(BM_MenuToDriveGl)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rr
