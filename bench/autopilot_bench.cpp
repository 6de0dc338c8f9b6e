// The autopilot in the gameplay scene: what its decision costs per physics step (the game naming
// the task's targets included; target under 0.02 ms), and every task driven by it from the start
// in the vehicle its scenario uses, to the completion panel or for at most 240 s of frames:
// completed or not, game seconds used, stars and coins earned, and the wall time of the table.
#include <benchmark/benchmark.h>
#include <time.h>

#include <string>

#include "bench/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/vehicle/Autopilot.h"
#include "engine/vehicle/DrivingLine.h"
#include "engine/vehicle/VehicleController.h"
#include "game/state/GameKeys.h"

namespace rr {
namespace {

using bench::HeadlessGame;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kTasks = 20;
// The vehicle each task is played with in its scenario.
constexpr int kTaskVehicle[kTasks] = {0, 4, 2, 1, 3, 0, 0, 1, 0, 2, 0, 0, 3, 0, 4, 0, 0, 0, 0, 0};
// However a task goes (an end panel slows the game almost to a stop), it ends after this many frames.
constexpr int kMostFrames = 240 * 60;

double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

Autopilot* StartTask(HeadlessGame& game, int task) {
    game.Choose(task, kTaskVehicle[task]);
    game.Fresh();
    if (!SceneManager::Get().LoadNow(std::string(game::scenes::GamePlay))) return nullptr;
    World::Get().Frame(kFrameSeconds);
    VehicleController* v = PlayerVehicle();
    return v ? v->gameObject()->AddComponent<Autopilot>() : nullptr;
}

bool Completed() {
    GameObject* panel = GameObject::Find("HUD/GameComplete");
    return panel && panel->activeInHierarchy();
}

// One decision of the autopilot on task 0 in full swing: the frames run untimed between them.
void BM_AutopilotDecision(benchmark::State& s) {
    HeadlessGame& game = HeadlessGame::Get();
    if (!game.ok()) return s.SkipWithError("the saved-state store or the systems did not set up");
    Autopilot* ap = StartTask(game, 0);
    if (!ap) return s.SkipWithError("no player's vehicle in the gameplay scene");
    for (int f = 0; f < 60 * 8; ++f) World::Get().Frame(kFrameSeconds);  // past GO and rolling
    Ref<Autopilot> alive(ap);
    double us = 0;
    long n = 0;
    for (auto _ : s) {
        if (!alive) return s.SkipWithError("the drive ended");
        const double t0 = ThreadCpuUs();
        alive->FixedUpdate();
        us += ThreadCpuUs() - t0;
        ++n;
        World::Get().Frame(kFrameSeconds);
    }
    s.counters["decision_us"] = n ? us / static_cast<double>(n) : 0;
    game.Fresh();
}
BENCHMARK(BM_AutopilotDecision)->Iterations(1500);

// A task from its start to its completion panel.
void BM_AutopilotTask(benchmark::State& s) {
    HeadlessGame& game = HeadlessGame::Get();
    if (!game.ok()) return s.SkipWithError("the saved-state store or the systems did not set up");
    const int task = static_cast<int>(s.range(0));
    double gameSeconds = 0;
    bool done = false;
    for (auto _ : s) {
        if (!StartTask(game, task)) return s.SkipWithError("no player's vehicle in the gameplay scene");
        const double start = Time::Get().time;
        for (int f = 0; f < kMostFrames && !(done = Completed()); ++f) World::Get().Frame(kFrameSeconds);
        gameSeconds = Time::Get().time - start;
    }
    Prefs& p = Prefs::Get();
    s.counters["vehicle"] = kTaskVehicle[task];
    s.counters["completed"] = done ? 1 : 0;
    s.counters["game_s"] = gameSeconds;
    s.counters["stars"] = p.GetInt(game::keys::Star(task));
    s.counters["coins"] = p.GetInt(std::string(game::keys::BusTotalCoins));
    game.Fresh();
}
BENCHMARK(BM_AutopilotTask)->DenseRange(0, kTasks - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rr
