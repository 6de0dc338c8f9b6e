// The world's threats under load, headless: traffic cars looping their lanes (kinematic bodies
// moved by path followers, as the tasks place them) and breakable crates knocked apart so that
// their chunks fly as bodies of their own. Each run times 3 s of frames of 1/60 s from the moment
// every crate breaks (while the chunks are still in the air), over cars from 0 to 100 with 200
// chunks, and 50 cars alone, so the cost of a car and of the chunks read apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/ai/PathFollower.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/destruction.h"

namespace {

using namespace rr;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kChunksPerCrate = 8;

GameObject* Box(const std::string& name, const glm::vec3& pos, const glm::vec3& size, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

// A car on its own block's lane, 12 m by 40 m, each car on its own block of a grid.
void TrafficCar(int i) {
    const float x0 = -300.0f + 30.0f * static_cast<float>(i % 20), z0 = -300.0f + 60.0f * static_cast<float>(i / 20);
    GameObject* route = GameObject::Create("Route");
    for (const glm::vec3 p : {glm::vec3(x0, 0, z0), glm::vec3(x0 + 12, 0, z0), glm::vec3(x0 + 12, 0, z0 + 40),
                              glm::vec3(x0, 0, z0 + 40)})
        GameObject::Create("P", route)->transform().SetPosition(p);
    GameObject* car = Box("Car", {x0, 0.8f, z0}, {2, 1.6f, 4.2f});
    car->SetTag("TrafficCar");
    auto* rb = car->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    auto* f = car->AddComponent<PathFollower>();
    f->route = route;
    f->loop = true;
    f->speed = 10;
    f->currentPoint = 1;
}

// A 2 m crate with 2 x 2 x 2 chunks under it, on the ground.
game::destruction* Crate(int i) {
    const float x = -100.0f + 6.0f * static_cast<float>(i % 10), z = 200.0f + 6.0f * static_cast<float>(i / 10);
    GameObject* crate = Box("Crate", {x, 1, z}, glm::vec3(2));
    crate->AddComponent<MeshRenderer>();
    crate->AddComponent<Rigidbody>()->SetMass(150);
    auto* d = crate->AddComponent<game::destruction>();
    for (int k = 0; k < kChunksPerCrate; ++k) {
        const glm::vec3 at((k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f, (k & 4) ? 0.5f : -0.5f);
        GameObject* chunk = Box("Chunk", at, glm::vec3(0.9f), crate);
        chunk->transform().SetLocalRotation(glm::quatLookAt(-glm::normalize(at), glm::vec3(0, 1, 0)));
        chunk->AddComponent<Rigidbody>();
        chunk->SetActive(false);
        d->Chunks.push_back(chunk);
    }
    return d;
}

void TrafficAndChunks(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0)), chunks = static_cast<int>(state.range(1));
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        World::Get().Clear();
        Time::Get().Reset();
        PhysicsWorld::Get().Reset();
        World::Get().AddSystem(&PhysicsWorld::Get());
        Physics::gravity = {0, -9.81f, 0};
        Box("Ground", {0, -0.5f, 0}, {800, 1, 800});
        for (int i = 0; i < cars; ++i) TrafficCar(i);
        std::vector<game::destruction*> crates;
        for (int i = 0; i < chunks / kChunksPerCrate; ++i) crates.push_back(Crate(i));
        for (int i = 0; i < 30; ++i) World::Get().Frame(kFrame);  // settle; every Start has run
        // Each crate hit hard by something that is not the player: the real break.
        GameObject* hitter = GameObject::Create("Hitter");
        Collision hit;
        hit.gameObject = hitter;
        hit.relativeVelocity = {0, 0, 12};
        for (game::destruction* d : crates) d->OnCollisionEnter(hit);
        state.ResumeTiming();
        for (int i = 0; i < 3 * 60; ++i) {
            const auto t0 = Clock::now();
            World::Get().Frame(kFrame);
            frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
    }
    World::Get().RemoveSystem(&PhysicsWorld::Get());
    World::Get().Clear();
    std::sort(frames.begin(), frames.end());
    state.counters["median_us"] = frames[frames.size() / 2];
    state.counters["worst_us"] = frames.back();
}
BENCHMARK(TrafficAndChunks)
    ->ArgNames({"cars", "chunks"})
    ->Args({0, 200})
    ->Args({10, 200})
    ->Args({25, 200})
    ->Args({50, 200})
    ->Args({100, 200})
    ->Args({50, 0})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
