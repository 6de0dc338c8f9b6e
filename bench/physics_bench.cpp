// One physics step of a drive: 20 car-like bodies (two-box compounds, four wheel rays each, as the
// vehicle package will cast), 500 static colliders and 100 triggers; and the same step with one
// body alone, to show the fixed cost.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace rr;

struct Car {
    GameObject* go;
    Rigidbody* rb;
};

GameObject* Static(const char* name, const glm::vec3& pos, const glm::vec3& size, bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(pos);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return go;
}

Car MakeCar(const glm::vec3& pos) {
    GameObject* go = GameObject::Create("Car");
    go->transform().SetPosition(pos);
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(1200);
    rb->SetCenterOfMass({0, -0.3f, 0});
    GameObject* chassis = GameObject::Create("Chassis", go);
    chassis->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4.2f});
    GameObject* cabin = GameObject::Create("Cabin", go);
    cabin->transform().SetLocalPosition({0, 0.6f, -0.3f});
    cabin->AddComponent<BoxCollider>()->SetSize({1.6f, 0.6f, 2.0f});
    return {go, rb};
}

// 20 lanes along +z, 12 m apart; buildings and trees between the lanes, checkpoints on them.
struct Town {
    std::vector<Car> cars;
    int hook = 0;
    int rays = 0;

    explicit Town(int carCount, bool scenery) {
        World::Get().Clear();
        Time::Get().Reset();
        PhysicsWorld::Get().Reset();
        World::Get().AddSystem(&PhysicsWorld::Get());
        Static("Ground", {0, -0.5f, 0}, {600, 1, 600}, false);
        if (scenery) {
            for (int i = 0; i < 500; ++i) {
                const float x = -114 + 12 * (i % 20) + 6;  // between lanes
                const float z = -250 + 20 * (i / 20);
                Static("House", {x, 2, z}, {4, 4, 6}, false);
            }
            for (int i = 0; i < 100; ++i) {
                const float x = -114 + 12 * (i % 20);
                const float z = -200 + 100 * (i / 20);
                Static("Checkpoint", {x, 1.5f, z}, {6, 3, 2}, true);
            }
        }
        for (int i = 0; i < carCount; ++i) cars.push_back(MakeCar({-114 + 12 * i, 0.65f, -240}));
        // Stand-in for the vehicle: keep driving forward and feel the road under each wheel.
        hook = PhysicsWorld::Get().AddStepHook([this](float) {
            for (const Car& c : cars) {
                const Transform& t = c.go->transform();
                for (glm::vec3 wheel : {glm::vec3(-0.8f, 0, 1.4f), glm::vec3(0.8f, 0, 1.4f), glm::vec3(-0.8f, 0, -1.4f),
                                        glm::vec3(0.8f, 0, -1.4f)}) {
                    RaycastHit hit;
                    rays += Physics::Raycast(t.TransformPoint(wheel), -t.up(), hit, 1.0f) ? 1 : 0;
                }
                glm::vec3 v = c.rb->velocity();
                v.z = 15;
                c.rb->SetVelocity(v);
                if (t.position().z > 240) c.go->transform().SetPosition({t.position().x, 0.65f, -240});
            }
        });
        for (int i = 0; i < 50; ++i) World::Get().Frame(0.02f);  // settle on the ground
    }
    ~Town() {
        PhysicsWorld::Get().RemoveStepHook(hook);
        World::Get().RemoveSystem(&PhysicsWorld::Get());
        World::Get().Clear();
    }
};

void StepTown(benchmark::State& state) {
    Town town(20, true);
    for (auto _ : state) World::Get().Frame(0.02f);  // exactly one physics step per frame
    state.counters["pairs"] = static_cast<double>(PhysicsWorld::Get().touchingPairs());
    state.counters["wheelsOnGround"] = town.rays / static_cast<double>(state.iterations() + 50) / 80;
}
BENCHMARK(StepTown)->Unit(benchmark::kMicrosecond);

void StepOneBody(benchmark::State& state) {
    Town town(1, false);
    for (auto _ : state) World::Get().Frame(0.02f);
}
BENCHMARK(StepOneBody)->Unit(benchmark::kMicrosecond);

}  // namespace
