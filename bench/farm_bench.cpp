// The farm level as a player meets it.
//   BM_LoadFarmScene   loading "FarmLevel" through the scene manager, every creation handler
//                      run: the world, the three vehicles, the farmer and all ten levels' items,
//                      maps and start markers. Its first frame (every Start, the level placed
//                      and the other nine levels' items removed) is reported beside it.
//                      Target: under 200 ms.
//   BM_FarmFrame       one headless frame of the farm, once it has settled: a minute of the
//                      farmer walking (the walk key held, as the joystick would), then a minute
//                      of driving the harvester; the medians, with the p99s and
//                      the worst. The minute in the harvester is half at full throttle up the
//                      village road and half braking; level 1's destination is taken away
//                      first so that reaching it does not stop the world. Target: median
//                      under 0.2 ms.
//
// The world is set up the way a headless run of the game sets it up (bench/HeadlessGame.h):
// a fresh saved-state store, the scenes from the content folder, the null sound device and the
// null renderer. Each run plays level 1 of a fresh install.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/farm/FarmerController.h"
#include "game/farm/PlayerPositionManager.h"
#include "game/state/GameKeys.h"
#include "bench/HeadlessGame.h"

namespace rr {
namespace {

using bench::HeadlessGame;
using Clock = std::chrono::steady_clock;

const std::string kFarm(game::scenes::FarmLevel);
constexpr float kFrameSeconds = 1.0f / 60.0f;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Frame() { World::Get().Frame(kFrameSeconds); }

int Count(const GameObject* o) {
    int n = 1;
    for (const GameObject* c : o->children()) n += Count(c);
    return n;
}

int ObjectsInScene() {
    int n = 0;
    for (const GameObject* root : World::Get().roots()) n += Count(root);
    return n;
}

bool LoadLevelOne(HeadlessGame& game) {
    game.Fresh();
    game.Choose(0, 0);
    game::PlayerPositionManager::currentLevel = 0;
    return SceneManager::Get().LoadNow(kFarm);
}

void BM_LoadFarmScene(benchmark::State& state) {
    HeadlessGame& game = HeadlessGame::Get();
    if (!game.ok()) return state.SkipWithError("the saved-state store or the systems did not set up");
    std::vector<double> firstFrames;
    double objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Fresh();
        game.Choose(0, 0);
        game::PlayerPositionManager::currentLevel = 0;
        state.ResumeTiming();
        if (!SceneManager::Get().LoadNow(kFarm)) return state.SkipWithError("the farm scene did not load");
        state.PauseTiming();
        objects = ObjectsInScene();
        const auto t0 = Clock::now();
        Frame();
        firstFrames.push_back(Milliseconds(Clock::now() - t0));
        state.ResumeTiming();
    }
    game.Fresh();
    std::sort(firstFrames.begin(), firstFrames.end());
    state.counters["first_frame_median_ms"] = firstFrames[firstFrames.size() / 2];
    state.counters["objects"] = objects;
}
BENCHMARK(BM_LoadFarmScene)->Unit(benchmark::kMillisecond);

/// `seconds` of frames in microseconds, sorted.
std::vector<double> Frames(int seconds) {
    std::vector<double> us;
    for (int i = 0; i < seconds * 60; ++i) {
        const auto t0 = Clock::now();
        Frame();
        us.push_back(Milliseconds(Clock::now() - t0) * 1000.0);
    }
    std::sort(us.begin(), us.end());
    return us;
}

std::vector<double> AMinute() { return Frames(60); }
std::vector<double> HalfAMinute() { return Frames(30); }

void Report(benchmark::State& state, const std::string& prefix, const std::vector<double>& us) {
    state.counters[prefix + "median_us"] = us[us.size() / 2];
    state.counters[prefix + "p99_us"] = us[us.size() * 99 / 100];
    state.counters[prefix + "worst_us"] = us.back();
}

void BM_FarmFrame(benchmark::State& state) {
    HeadlessGame& game = HeadlessGame::Get();
    if (!game.ok()) return state.SkipWithError("the saved-state store or the systems did not set up");
    std::vector<double> walking, driving;
    bool drove = false;
    double walked = 0, driven = 0;
    for (auto _ : state) {
        if (!LoadLevelOne(game)) return state.SkipWithError("the farm scene did not load");
        for (int i = 0; i < 60; ++i) Frame();
        // Walking round in a wide circle, so the farmer stays on the farm for the minute.
        Input::InjectKey(SDL_SCANCODE_UP, true);
        Input::InjectKey(SDL_SCANCODE_RIGHT, true);
        GameObject* walker = GameObject::Find("Dude");
        const glm::vec3 from = walker ? walker->transform().position() : glm::vec3(0);
        walking = AMinute();
        if (walker) walked = glm::distance(walker->transform().position(), from);
        Input::InjectKey(SDL_SCANCODE_UP, false);
        Input::InjectKey(SDL_SCANCODE_RIGHT, false);
        // Into the harvester, wherever the walk ended: the test is the frame, not the reach.
        GameObject* dude = GameObject::Find("Dude");
        auto* farmer = dude ? dude->GetComponent<game::FarmerController>() : nullptr;
        GameObject* harvester = GameObject::Find("Vehicles/Harvester");
        if (!farmer || !harvester) return state.SkipWithError("the farm has no Dude or harvester");
        farmer->selectedVehicle = harvester;
        farmer->VehicleSelection();
        drove = farmer->isThresher;
        // Up the village road: half a minute at full throttle, half braking to a stop. The
        // level's destination goes first, so reaching it does not stop the world mid-minute.
        if (GameObject* goal = GameObject::Find("Levels/Level0/Destination")) GameObject::Destroy(goal);
        Frame();
        const glm::vec3 start = harvester->transform().position();
        Input::InjectKey(SDL_SCANCODE_UP, true);
        driving = HalfAMinute();
        Input::InjectKey(SDL_SCANCODE_UP, false);
        Input::InjectKey(SDL_SCANCODE_DOWN, true);
        const std::vector<double> braking = HalfAMinute();
        Input::InjectKey(SDL_SCANCODE_DOWN, false);
        driving.insert(driving.end(), braking.begin(), braking.end());
        std::sort(driving.begin(), driving.end());
        driven = glm::distance(harvester->transform().position(), start);
        Frame();
    }
    game.Fresh();
    if (!drove) return state.SkipWithError("the farmer did not get into the harvester");
    // How far each minute took them, as a check that both really moved.
    state.counters["walk_end_from_start_m"] = walked;
    state.counters["drive_m"] = driven;
    Report(state, "walk_", walking);
    Report(state, "drive_", driving);
}
BENCHMARK(BM_FarmFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rr
