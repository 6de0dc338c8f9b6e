// One physics step of a busy drive: the player's vehicle and 20 AI cars lapping a ring road
// through a town of 500 static colliders and 100 trigger gates (target under 0.4 ms), and the
// same town with the player's vehicle alone, for the cost the AI cars add. Then the scaling
// table: the same step with 0, 1, 4, 10, 20, 50, 100 and 200 AI cars, each with its cost per
// car over the empty town (target: as flat at 200 as at 10), and the same crowds on a ring that
// grows with them.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ai/CarAI.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneLoader.h"
#include "engine/vehicle/VehicleController.h"

namespace rr {
namespace {

float kRing = 150;  // ring road radius, metres (the spread table widens it)

double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

GameObject* StaticBox(const std::string& name, glm::vec3 centre, glm::vec3 size, bool trigger = false) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(centre);
    auto* b = o->AddComponent<BoxCollider>();
    b->SetSize(size);
    b->SetTrigger(trigger);
    return o;
}

VehicleController* Vehicle(int index, glm::vec3 at, float yawDegrees) {
    GameObject* go = LoadPrefab(ContentDir(), "vehicles/vehicle" + std::to_string(index));
    if (!go) return nullptr;
    go->transform().SetPositionAndRotation(at, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    World::Get().AddRoot(go);
    return go->GetComponent<VehicleController>();
}

glm::vec3 OnRing(float degrees, float radius = kRing) {
    const float a = glm::radians(degrees);
    return {radius * std::sin(a), 0.05f, radius * std::cos(a)};
}

// The town: ground, 500 houses off the road, 100 gates across it, a route of 36 points round it.
void BuildTown(int aiCars) {
    World::Get().Clear();
    Time::Get().Reset();
    PhysicsWorld::Get().Reset();
    StaticBox("Ground", {0, -0.5f, 0}, {2 * kRing + 500, 1, 2 * kRing + 500});
    for (int i = 0; i < 500; ++i) {
        const float a = 360.0f * static_cast<float>(i) / 250.0f;
        const float r = i % 2 == 0 ? kRing - 25 - static_cast<float>(i % 7) * 4 : kRing + 25 + static_cast<float>(i % 5) * 6;
        glm::vec3 at = OnRing(a, r);
        at.y = 3;
        StaticBox("House" + std::to_string(i), at, {6, 6, 6});
    }
    for (int i = 0; i < 100; ++i) {
        glm::vec3 at = OnRing(3.6f * static_cast<float>(i));
        at.y = 2;
        StaticBox("Gate" + std::to_string(i), at, {16, 4, 1}, true);
    }
    GameObject* route = GameObject::Create("Route");
    for (int i = 0; i < 36; ++i) GameObject::Create("P" + std::to_string(i), route)->transform().SetPosition(OnRing(10.0f * static_cast<float>(i)));

    // Everyone drives clockwise round the ring (heading along +X at the top, towards -Z on the right).
    // The player's hands are a car AI too, so it laps instead of parking in a house; its nitro
    // steps stay on, as in a drive.
    VehicleController* player = Vehicle(2, OnRing(0), 90);
    if (player) {
        auto* hands = player->gameObject()->AddComponent<CarAI>();
        hands->route = route;
        hands->currentWaypoint = 1;
        hands->maximumSpeed = 50;
        hands->StartDriving();
    }
    for (int i = 0; i < aiCars; ++i) {
        const float a = 360.0f * static_cast<float>(i + 1) / static_cast<float>(aiCars + 1);
        VehicleController* v = Vehicle(i % 5, OnRing(a), a + 90);
        if (!v) continue;
        auto* ai = v->gameObject()->AddComponent<CarAI>();
        ai->route = route;
        ai->currentWaypoint = (static_cast<int>(a / 10.0f) + 1) % 36;
        ai->maximumSpeed = 50;
        ai->StartDriving();
    }
    // Five seconds to get going, so the step measured is one of a drive in full swing.
    World::Get().Frame(Time::Get().fixedDeltaTime);
    if (player) player->useNOS = true;  // the car AI switched it off at its start
    for (int f = 0; f < 250; ++f) World::Get().Frame(Time::Get().fixedDeltaTime);
}

void Step(benchmark::State& s, int aiCars) {
    World::Get().AddSystem(&PhysicsWorld::Get());
    BuildTown(aiCars);
    const int before = PhysicsWorld::Get().stepCount();
    // CPU time of this thread: a busy machine's waits are not the step's cost.
    const double t0 = ThreadCpuUs();
    for (auto _ : s) World::Get().Frame(Time::Get().fixedDeltaTime);  // exactly one physics step
    const double us = ThreadCpuUs() - t0;
    s.counters["steps"] = PhysicsWorld::Get().stepCount() - before;
    s.counters["step_us"] = s.iterations() > 0 ? us / static_cast<double>(s.iterations()) : 0;

    s.counters["touching_pairs"] = static_cast<double>(PhysicsWorld::Get().touchingPairs());
    // How the drive was going: every vehicle's mean speed and the upright share.
    double kmh = 0, upright = 0, n = 0, moving = 0;
    for (GameObject* root : World::Get().roots())
        if (auto* v = root->GetComponent<VehicleController>()) {
            kmh += v->speed;
            moving += v->speed > 5 ? 1 : 0;
            upright += root->transform().up().y > 0.9f ? 1 : 0;
            n += 1;
        }
    s.counters["mean_kmh"] = n > 0 ? kmh / n : 0;
    s.counters["upright"] = n > 0 ? upright / n : 0;
    s.counters["vehicles"] = n;
    s.counters["moving"] = moving;
    World::Get().RemoveSystem(&PhysicsWorld::Get());
    World::Get().Clear();
    PhysicsWorld::Get().Reset();
}

void BM_StepPlayerAnd20AiCarsInTown(benchmark::State& s) { Step(s, 20); }
BENCHMARK(BM_StepPlayerAnd20AiCarsInTown)->Unit(benchmark::kMicrosecond);

void BM_StepPlayerAloneInTown(benchmark::State& s) { Step(s, 0); }
BENCHMARK(BM_StepPlayerAloneInTown)->Unit(benchmark::kMicrosecond);

// The town with N AI cars; us_per_car is this step over the empty town's (the first row), per
// AI car.
void BM_StepWithAiCars(benchmark::State& s) {
    static double aloneUs = 0;
    const int cars = static_cast<int>(s.range(0));
    Step(s, cars);
    const double us = s.iterations() > 0 ? s.counters["step_us"].value : 0;
    if (cars == 0) aloneUs = us;
    s.counters["us_per_car"] = cars > 0 ? (us - aloneUs) / cars : 0;
}
// The same 6 s of driving for every row, so a crowd that jams later is not measured longer.
BENCHMARK(BM_StepWithAiCars)->Arg(0)->Arg(1)->Arg(4)->Arg(10)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(false)->Unit(benchmark::kMicrosecond);

// The same crowds on a ring that grows with them, about 15 m of road a car: past 100 cars the
// table above is a bumper-to-bumper queue (4.7 m a car at 200), whose car-to-car contacts are real
// work of their own; this one shows the cost of a car with the road as busy at 200 as at 50.
void BM_StepWithAiCarsSpread(benchmark::State& s) {
    static double aloneUs = 0;
    const int cars = static_cast<int>(s.range(0));
    kRing = std::max(150.0f, 15.0f * static_cast<float>(cars + 1) / 6.2832f);
    Step(s, cars);
    kRing = 150;
    const double us = s.iterations() > 0 ? s.counters["step_us"].value : 0;
    if (cars == 0) aloneUs = us;
    s.counters["us_per_car"] = cars > 0 ? (us - aloneUs) / cars : 0;
}
BENCHMARK(BM_StepWithAiCarsSpread)->Arg(0)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(false)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rr
