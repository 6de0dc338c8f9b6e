// The gameplay scene as a player meets it, headless: loading "GamePlay Waypoint 1" through the
// scene manager (target under 200 ms), then each of the 20 tasks driven for 30 s of game time
// with the gas held and a gentle weave on the wheel, timing every frame (target: median under
// 0.08 ms), task 0 with the driving aids off and on (target: under 0.02 ms more), the escape
// driven straight ahead of its police (target: median under 0.3 ms), the
// process's peak memory once the drives are done (target under 150 MB), and a
// drive drawn with the GL renderer offscreen at 1280x720 and 2400x1080 at each quality level
// (frames per second, draw calls a frame: target at most 25).
//
// The world is set up the way a headless run of the game sets it up: a fresh saved-state store
// in the temporary folder, the scenes from the content folder, input, physics, UI, the null sound
// device and the null renderer, and the world taps.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/WorldTap.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FileSceneSource.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/vehicle/DrivingLine.h"
#include "engine/vehicle/MobileControls.h"
#include "engine/vehicle/VehicleController.h"
#include "bench/HeadlessGame.h"
#include "game/state/GameKeys.h"

namespace rr {
namespace {

using bench::HeadlessGame;

using Clock = std::chrono::steady_clock;

constexpr const char* kScene = "GamePlay Waypoint 1";
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kDriveFrames = 30 * 60;  // 30 s of game time
constexpr int kTasks = 20;

// The vehicle each task is played with in its scenario, so every vehicle gets driven somewhere.
constexpr int kTaskVehicle[kTasks] = {0, 4, 2, 1, 3, 0, 0, 1, 0, 2, 0, 0, 3, 0, 4, 0, 0, 0, 0, 0};

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double PeakMegabytes() {
    rusage ru = {};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes on Linux
}

// Loading the scene by name, with every creation handler run. Clearing the previous copy is left
// out; the first frame after it (where every Start runs and the other tasks are taken away) is
// reported beside it.
void BM_LoadGameplayScene(benchmark::State& state) {
    HeadlessGame& game = HeadlessGame::Get();
    if (!game.ok()) return state.SkipWithError("the saved-state store or the systems did not set up");
    const int task = static_cast<int>(state.range(0));
    game.Choose(task, kTaskVehicle[task]);
    double firstFrameUs = 0, objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Fresh();
        state.ResumeTiming();
        if (!SceneManager::Get().LoadNow(kScene)) return state.SkipWithError("the gameplay scene did not load");
        state.PauseTiming();
        const auto t0 = Clock::now();
        World::Get().Frame(kFrameSeconds);
        firstFrameUs += Microseconds(Clock::now() - t0);
        objects = static_cast<double>(World::Get().roots().size());
        state.ResumeTiming();
    }
    game.Fresh();
    state.counters["first_frame_ms"] = firstFrameUs / 1000.0 / static_cast<double>(state.iterations());
    state.counters["roots"] = objects;
}
BENCHMARK(BM_LoadGameplayScene)->Arg(0)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// One task driven for 30 s of game time: the gas held down as a drive line holds it, the wheel
// swaying gently either way so the vehicle meets the town's bends, kerbs and traffic. A drive
// that ends the task early (off a stunt ramp, into a crash, past the finish) freezes the game on
// its end panel; the player then retries, and so does this, from the task's start, until the 30 s
// of driving are done. The reload is not timed; frames on the frozen panel are not counted.
struct Drive {
    std::vector<double> frames;  // microseconds, one per driven frame
    double gameSeconds = 0, travelled = 0, worstAt = 0;
    int retries = 0;
};

// `rain`: the sky dialogue's rain switch on ("RainSet" 1), so the rain falls round the camera.
// `quality`: the saved graphics level the drive sets at its start (-1: the store's own).
bool StartTask(HeadlessGame& game, int task, Ref<VehicleController>& vehicle, glm::vec3& from, bool rain = false,
               int quality = -1) {
    game.Choose(task, kTaskVehicle[task]);
    if (rain) Prefs::Get().SetInt(game::keys::RainSet, 1);
    if (quality >= 0) Prefs::Get().SetInt(game::keys::graphics, quality);
    game.Fresh();
    if (!SceneManager::Get().LoadNow(kScene)) return false;
    World::Get().Frame(kFrameSeconds);  // every Start runs; the chosen vehicle is the one left
    vehicle = PlayerVehicle();
    if (vehicle) from = vehicle->gameObject()->transform().position();
    return vehicle;
}

// Below this the game is showing an end panel, not being driven.
constexpr float kFrozenScale = 0.001f;
// However a task goes, the drive stops after this many frames.
constexpr int kFrameCap = 4 * kDriveFrames;

// The driving aids: the cab's and the on-screen steering wheels, the driving guide, the
// control-mode icon, the watchers that turn to the player, the slow-motion zones and the orbit
// camera. Off, they are switched off on every object that has them; on, the on-screen wheel is
// the one in use, so it turns and springs back every frame too.
constexpr const char* kAids[] = {"SteeringWheelRotation", "SteeringWheel", "gameplayguide", "TruckControlSwich",
                                 "lookatscript",          "CameraON",      "CameraOrbit"};

void SetAids(GameObject* o, bool on) {
    for (const auto& c : o->components())
        for (const char* name : kAids)
            if (c->typeInfo().name == name) c->SetEnabled(on);
    for (GameObject* child : o->children()) SetAids(child, on);
}

void SetAids(bool on) {
    for (GameObject* root : World::Get().roots()) SetAids(root, on);
    if (MobileControls* touch = MobileControls::Current()) touch->SetControlMode(on ? MobileControls::kSteeringWheel : 0);
}

// `weave`: how far the wheel sways either way (0: straight down the road). `aids`: the driving
// aids on (as a player has them) or off, to tell what they cost.
std::string DriveTask(HeadlessGame& game, int task, Drive& d, float weave = 0.35f, bool rain = false, bool aids = true) {
    Ref<VehicleController> vehicle;
    glm::vec3 from(0);
    if (!StartTask(game, task, vehicle, from, rain)) return "the gameplay scene did not load with an active \"Player\" vehicle";
    SetAids(aids);
    double worst = -1;
    for (int i = 0; i < kFrameCap && d.gameSeconds < kDriveFrames * kFrameSeconds; ++i) {
        if (Time::Get().timeScale < kFrozenScale) {
            if (VehicleController* v = vehicle.get()) d.travelled += glm::length(v->gameObject()->transform().position() - from);
            ++d.retries;
            if (!StartTask(game, task, vehicle, from, rain)) return "the retry did not load";
            SetAids(aids);
        }
        if (VehicleController* v = vehicle.get()) {
            const float steer = weave * std::sin(static_cast<float>(d.gameSeconds) * 0.6f);
            if (v->canControl) v->SetInputs(1, 0, steer);
            else v->SetInputs(0, 0, 0);
        }
        const auto t0 = Clock::now();
        World::Get().Frame(kFrameSeconds);
        const double us = Microseconds(Clock::now() - t0);
        d.frames.push_back(us);
        if (us > worst) {
            worst = us;
            d.worstAt = d.gameSeconds;
        }
        d.gameSeconds += Time::Get().deltaTime;
    }
    if (VehicleController* v = vehicle.get()) d.travelled += glm::length(v->gameObject()->transform().position() - from);
    game.Fresh();
    return {};
}

void Report(benchmark::State& state, const Drive& d) {
    std::vector<double> sorted = d.frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames"] = static_cast<double>(sorted.size());
    state.counters["median_us"] = sorted[sorted.size() / 2];
    state.counters["p99_us"] = sorted[sorted.size() * 99 / 100];
    state.counters["worst_us"] = sorted.back();
    state.counters["worst_at_s"] = d.worstAt;
    state.counters["game_s"] = d.gameSeconds;
    state.counters["moved_m"] = d.travelled;
    state.counters["retries"] = d.retries;
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_DriveTask(benchmark::State& state) {
    HeadlessGame& game = HeadlessGame::Get();
    if (!game.ok()) return state.SkipWithError("the saved-state store or the systems did not set up");
    const int task = static_cast<int>(state.range(0));
    Drive d;
    for (auto _ : state) {
        d = Drive();
        d.frames.reserve(kFrameCap);
        if (std::string why = DriveTask(game, task, d); !why.empty()) return state.SkipWithError(why.c_str());
    }
    Report(state, d);
}
BENCHMARK(BM_DriveTask)->DenseRange(0, kTasks - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same drive with the rain switched on: the falling streaks round the camera and their sound.
void BM_DriveTaskInRain(benchmark::State& state) {
    HeadlessGame& game = HeadlessGame::Get();
    if (!game.ok()) return state.SkipWithError("the saved-state store or the systems did not set up");
    const int task = static_cast<int>(state.range(0));
    Drive d;
    for (auto _ : state) {
        d = Drive();
        d.frames.reserve(kFrameCap);
        if (std::string why = DriveTask(game, task, d, 0.35f, true); !why.empty()) return state.SkipWithError(why.c_str());
    }
    Report(state, d);
}
BENCHMARK(BM_DriveTaskInRain)->Arg(0)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

// Task 0's drive with the driving aids off (0) and on (1), in the same run: the difference of
// the medians is what the aids cost a frame (target: under 0.02 ms).
void BM_DriveAids(benchmark::State& state) {
    HeadlessGame& game = HeadlessGame::Get();
    if (!game.ok()) return state.SkipWithError("the saved-state store or the systems did not set up");
    Drive d;
    for (auto _ : state) {
        d = Drive();
        d.frames.reserve(kFrameCap);
        if (std::string why = DriveTask(game, 0, d, 0.35f, false, state.range(0) != 0); !why.empty())
            return state.SkipWithError(why.c_str());
    }
    Report(state, d);
}
BENCHMARK(BM_DriveAids)->Arg(0)->Arg(1)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The escape (task 9) with its police after the player for the whole 30 s: driven straight down
// the open lanes, so the homing car, the AI car and the roadblock stay in play (target: median
// under 0.3 ms). A catch freezes the run and it starts again, as in every drive above.
void BM_PoliceChase(benchmark::State& state) {
    HeadlessGame& game = HeadlessGame::Get();
    if (!game.ok()) return state.SkipWithError("the saved-state store or the systems did not set up");
    constexpr int kEscape = 9;
    Drive d;
    for (auto _ : state) {
        d = Drive();
        d.frames.reserve(kFrameCap);
        if (std::string why = DriveTask(game, kEscape, d, 0); !why.empty()) return state.SkipWithError(why.c_str());
    }
    Report(state, d);
}
BENCHMARK(BM_PoliceChase)->Iterations(1)->Unit(benchmark::kMillisecond);

// The cameras that draw into pictures (the minimap), switched on or off together.
void EnableTargetCameras(std::vector<Ref<Camera>>& cams, bool on) {
    if (cams.empty())
        Camera::live().ForEach([&](Camera* c, uint64_t) {
            if (c->targetTexture.get()) cams.emplace_back(c);
        });
    for (auto& c : cams)
        if (Camera* cam = c.get()) cam->SetEnabled(on);
}

// A drive drawn with the real GL renderer offscreen on Mesa at a screen size and quality level:
// the first task's drive (or another task's, in the rain or not), 1 s to settle, then 4 s of frames, each waited for to the last pixel
// (glFinish), so fps is what a window would show without vsync. Also the draw calls of a frame
// (every pass: shadows, sky, world, effects, UI), how many of them are the UI's, and what the
// minimap costs: every other frame is drawn with the cameras into pictures switched off, so the
// two kinds of frame meet the same machine load (map_ms and map_draw_calls are the difference;
// map_share is its part of the frame's submissions; map_remade counts the frames that drew the
// map's picture of the level again).
void BM_DriveFrameGl(benchmark::State& state) {
    HeadlessGame& game = HeadlessGame::Get();
    if (!game.ok()) return state.SkipWithError("the saved-state store or the systems did not set up");
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int quality = static_cast<int>(state.range(2));
    const int task = static_cast<int>(state.range(3));
    const bool rain = state.range(4) != 0;
    Window window;
    WindowOptions o;
    o.offscreen = true;
    o.vsync = false;
    o.width = w;
    o.height = h;
    if (!window.Open(o)) return state.SkipWithError("the offscreen window did not open");
    const int oldQuality = QualitySettings::GetQualityLevel();
    QualitySettings::SetQualityLevel(quality);  // before the renderer makes its buffers
    auto renderer = std::make_unique<gl::GlRenderSystem>();
    if (!renderer->Init()) return state.SkipWithError("the GL renderer did not start");
    Screen::Get().Resize(w, h);
    game.UseRenderer(renderer.get());
    Ref<VehicleController> vehicle;
    glm::vec3 from(0);
    double seconds = 0, drawCalls = 0, uiCalls = 0, offSeconds = 0, offCalls = 0, mapCalls = 0;
    int frames = 0, offFrames = 0, remade = 0;
    std::string failed;
    for (auto _ : state) {
        // The drive sets the saved level as it starts, so that is where the level is chosen.
        if (!StartTask(game, task, vehicle, from, rain, quality)) {
            failed = "the gameplay scene did not load with an active \"Player\" vehicle";
            break;
        }
        std::vector<Ref<Camera>> mapCams;
        for (int i = 0; i < 5 * 60 + 4 * 60; ++i) {
            if (VehicleController* v = vehicle.get()) v->SetInputs(1, 0, 0.35f * std::sin(float(i) / 60.0f * 0.6f));
            const bool mapOff = i >= 60 && i % 2 == 1;
            if (mapOff) EnableTargetCameras(mapCams, false);
            const auto t0 = Clock::now();
            World::Get().Frame(kFrameSeconds);
            glFinish();
            const double took = std::chrono::duration<double>(Clock::now() - t0).count();
            if (mapOff) EnableTargetCameras(mapCams, true);
            if (i < 60) continue;
            const RenderStats& st = renderer->stats();
            if (mapOff) {
                offSeconds += took;
                offCalls += st.drawCalls;
                ++offFrames;
                continue;
            }
            seconds += took;
            drawCalls += st.drawCalls;
            uiCalls += st.uiCommands;
            mapCalls += st.targetDraws;
            remade += renderer->lastFrame().backdropsMade;
            ++frames;
        }
    }
    const char* shot = std::getenv("RR_BENCH_SHOT");
    if (shot && failed.empty())
        renderer->SaveScreenshot(std::string(shot) + "-" + std::to_string(w) + "x" + std::to_string(h) + "-q" +
                                 std::to_string(quality) + ".png");
    game.Fresh();  // the scene's GL objects go while the context is still there
    game.UseRenderer(nullptr);
    renderer.reset();
    window.Close();
    QualitySettings::SetQualityLevel(oldQuality);
    Screen::Get().Resize(1280, 720);
    if (!failed.empty()) return state.SkipWithError(failed.c_str());
    state.counters["fps"] = frames > 0 ? frames / seconds : 0;
    state.counters["draw_calls"] = frames > 0 ? drawCalls / frames : 0;
    state.counters["ui_draw_calls"] = frames > 0 ? uiCalls / frames : 0;
    if (frames > 0 && offFrames > 0) {
        state.counters["map_ms"] = (seconds / frames - offSeconds / offFrames) * 1000;
        state.counters["map_draw_calls"] = mapCalls / frames;
        state.counters["map_share"] = (drawCalls / frames - offCalls / offFrames) / (offCalls / offFrames);
        state.counters["map_remade"] = remade;
    }
}
BENCHMARK(BM_DriveFrameGl)
    ->ArgNames({"w", "h", "quality", "task", "rain"})
    ->ArgsProduct({{1280}, {720}, {0, 1, 2}, {0}, {0}})
    ->Args({2400, 1080, 0, 0, 0})
    ->Args({2400, 1080, 1, 0, 0})
    ->Args({2400, 1080, 2, 0, 0})
    // task 3's opening (two cameras), the snowy summit, and the summit in the rain
    ->Args({1280, 720, 1, 3, 0})
    ->Args({1280, 720, 1, 8, 0})
    ->Args({1280, 720, 1, 8, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The high-water mark of the whole process after every drive above (ru_maxrss never falls), so
// it bounds the peak of any one drive from above.
void BM_PeakMemoryAfterDrives(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PeakMegabytes());
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PeakMemoryAfterDrives)->Iterations(1);

}  // namespace
}  // namespace rr
