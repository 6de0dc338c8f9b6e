// The autopilot in the gameplay scene: what its decision costs per physics step (the game naming
// the task's targets included; target under 0.02 ms), and every task driven by it from the start
// in every vehicle, to the completion panel (or an end panel, or 240 s of frames): completed or
// not, game seconds used, stars and coins earned, each leg's seconds used and left on its
// countdown, the race's winning margin, and the wall time of the whole table. scripts/task-table
// turns its JSON into the table of tasks by vehicle.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/Autopilot.h"
#include "engine/vehicle/DrivingLine.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/AutopilotGuide.h"
#include "game/gameplay/Timer.h"
#include "game/state/GameKeys.h"

namespace rr {
namespace {

using bench::HeadlessGame;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kTasks = game::kTaskCount;
constexpr int kVehicles = game::kVehicleCount;
// The race's task, its rival and its banner.
constexpr int kRaceTask = 6;
constexpr const char* kRival = "Tasks/Task06/Rival";
constexpr const char* kRaceFinish = "Tasks/Task06/Finish";
// The band's task ends at the player's tap on the festival's FINISH.
constexpr const char* kFestivalFinish = "HUD/FestivalScreen/Card/Finish";
constexpr int64_t kFinger = 9000;
// However a task goes (an end panel slows the game almost to a stop), it ends after this many frames.
constexpr int kMostFrames = 240 * 60;

double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

Autopilot* StartTask(HeadlessGame& game, int task, int vehicle) {
    game.Choose(task, vehicle);
    game.Fresh();
    if (!SceneManager::Get().LoadNow(std::string(game::scenes::GamePlay))) return nullptr;
    World::Get().Frame(kFrameSeconds);
    VehicleController* v = PlayerVehicle();
    return v ? v->gameObject()->AddComponent<Autopilot>() : nullptr;
}

bool Shown(const char* path) {
    GameObject* panel = GameObject::Find(path);
    return panel && panel->activeInHierarchy();
}
bool Completed() { return Shown("HUD/GameComplete"); }
bool Ended() { return Shown("HUD/TimesUp") || Shown("HUD/GameOver"); }

// The player's finger on `path` while it is shown: down on one frame, up on the next; `down`
// is where it is down, if it is.
void TapWhenShown(const char* path, std::optional<glm::vec2>& down) {
    if (down) {
        Input::InjectTouchUp(kFinger, *down);
        down.reset();
        return;
    }
    GameObject* o = GameObject::Find(path);
    auto* rect = o && o->activeInHierarchy() ? o->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    UiSystem::UpdateLayout();
    down = rect->screenRect().center();
    Input::InjectTouchDown(kFinger, *down);
}

// The checkpoint countdown: seconds left, or a negative number while it is not running.
float CountdownLeft() {
    GameObject* o = GameObject::Find("HUD/CheckPointTarget/Countdown");
    const auto* timer = o ? o->GetComponent<game::Timer>() : nullptr;
    return timer && timer->isRunning ? timer->CurrentTimeSeconds : -1.0f;
}

// Seconds the rival still needs to the banner at its speed now: how much the race was won by.
float RaceMargin() {
    GameObject* rival = GameObject::Find(kRival);
    GameObject* finish = GameObject::Find(kRaceFinish);
    const auto* v = rival ? rival->GetComponent<VehicleController>() : nullptr;
    if (!v || !finish) return 0;
    const float metres = finish->transform().position().x - rival->transform().position().x;
    return metres / std::max(v->speed / 3.6f, 1.0f);
}

// One stretch of a task between two targets.
struct Leg {
    float used = 0;     // game seconds
    float allowed = 0;  // seconds on the countdown when it began (0: no countdown)
    float left = 0;     // seconds left on it when the target was reached
};

std::string Describe(const std::vector<Leg>& legs) {
    std::string out;
    char buf[64];
    for (const Leg& l : legs) {
        if (l.allowed > 0)
            std::snprintf(buf, sizeof buf, "%s%.1f/%.1f", out.empty() ? "" : " ", l.used, l.left);
        else
            std::snprintf(buf, sizeof buf, "%s%.1f/-", out.empty() ? "" : " ", l.used);
        out += buf;
    }
    return out;
}

// One decision of the autopilot on task 0 in full swing: the frames run untimed between them.
void BM_AutopilotDecision(benchmark::State& s) {
    HeadlessGame& game = HeadlessGame::Get();
    if (!game.ok()) return s.SkipWithError("the saved-state store or the systems did not set up");
    Autopilot* ap = StartTask(game, 0, 0);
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

// A task in a vehicle, from the scene's start to its completion panel: each leg ends when the
// game names the next target; its time left is the countdown's on the frame before.
void BM_AutopilotTask(benchmark::State& s) {
    HeadlessGame& game = HeadlessGame::Get();
    if (!game.ok()) return s.SkipWithError("the saved-state store or the systems did not set up");
    const int task = static_cast<int>(s.range(0));
    const int vehicle = static_cast<int>(s.range(1));
    double gameSeconds = 0;
    bool done = false;
    std::vector<Leg> legs;
    float margin = 0;
    for (auto _ : s) {
        if (!StartTask(game, task, vehicle)) return s.SkipWithError("no player's vehicle in the gameplay scene");
        const double start = Time::Get().time;
        legs.clear();
        // A leg ends when the game names the next target. The countdown restarts with the next
        // leg's time within a frame or so of that, so a leg's time is read from its middle: the
        // most it showed and the least, leaving out its first half second.
        Handle first{};
        double since = start;
        Leg leg;
        float least = -1;
        std::optional<glm::vec2> finger;
        for (int f = 0; f < kMostFrames; ++f) {
            TapWhenShown(kFestivalFinish, finger);
            World::Get().Frame(kFrameSeconds);
            const double now = Time::Get().time;
            const bool over = Completed() || Ended();
            done = Completed() && !Ended();
            const std::vector<GameObject*> targets = game::CurrentTargets();
            const Handle shown = targets.empty() ? Handle{} : targets.front()->handle();
            if (!(shown == first) || over) {
                if (!(first == Handle{})) {
                    leg.used = static_cast<float>(now - since);
                    leg.left = std::max(least, 0.0f);
                    legs.push_back(leg);
                }
                first = shown;
                since = now;
                leg = Leg{};
                least = -1;
            }
            if (const float clock = CountdownLeft(); clock >= 0 && now - since > 0.5) {
                leg.allowed = std::max(leg.allowed, clock);
                least = least < 0 ? clock : std::min(least, clock);
            }
            if (over) break;
        }
        if (done && task == kRaceTask) margin = RaceMargin();
        gameSeconds = Time::Get().time - start;
    }
    Prefs& p = Prefs::Get();
    float tightest = 1;
    for (const Leg& l : legs)
        if (l.allowed > 0) tightest = std::min(tightest, l.left / l.allowed);
    s.counters["vehicle"] = vehicle;
    s.counters["completed"] = done ? 1 : 0;
    s.counters["game_s"] = gameSeconds;
    s.counters["stars"] = p.GetInt(game::keys::Star(task));
    s.counters["coins"] = p.GetInt(std::string(game::keys::BusTotalCoins));
    s.counters["legs"] = static_cast<double>(legs.size());
    s.counters["tightest_left"] = done ? tightest : 0;
    if (task == kRaceTask) s.counters["race_margin_s"] = margin;
    s.SetLabel(Describe(legs));
    game.Fresh();
}
BENCHMARK(BM_AutopilotTask)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kTasks - 1, 1), benchmark::CreateDenseRange(0, kVehicles - 1, 1)})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rr
