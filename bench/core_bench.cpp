// The engine core's hot paths: named messages, scheduled calls, per-frame lists.
#include <benchmark/benchmark.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace rr {
namespace {

/// A component with empty handlers and a couple of reachable methods.
class Empty : public Component {
    RR_TYPE(Empty)
public:
    int n = 0;
    void Update() override {}
    void Hit() { ++n; }
    void Other() {}
};
void Empty::Describe(Reflect<Empty>& r) { r.field("n", &Empty::n).method("Other", &Empty::Other).method("Hit", &Empty::Hit); }
RR_REGISTER(Empty)

/// A component that has no Update and is skipped by the frame.
class Idle : public Component {
    RR_TYPE(Idle)
public:
    void Hit() {}
};
void Idle::Describe(Reflect<Idle>& r) { r.method("Hit", &Idle::Hit); }
RR_REGISTER(Idle)

void Fresh() {
    World::Get().Clear();
    Time::Get().Reset();
}

void BM_MessageToFiveComponents(benchmark::State& s) {
    Fresh();
    GameObject* go = GameObject::Create("Target");
    for (int i = 0; i < 5; ++i) go->AddComponent<Empty>();
    const Name hit("Hit");
    for (auto _ : s) benchmark::DoNotOptimize(go->SendMessage(hit));
    Fresh();
}
BENCHMARK(BM_MessageToFiveComponents);

void BM_MessageByTextToFiveComponents(benchmark::State& s) {
    // As game code writes it: the name is interned on every send.
    Fresh();
    GameObject* go = GameObject::Create("Target");
    for (int i = 0; i < 5; ++i) go->AddComponent<Empty>();
    for (auto _ : s) benchmark::DoNotOptimize(go->SendMessage("Hit"));
    Fresh();
}
BENCHMARK(BM_MessageByTextToFiveComponents);

void BM_FrameWith10000PendingScheduledCalls(benchmark::State& s) {
    Fresh();
    GameObject* go = GameObject::Create("Timers");
    auto* c = go->AddComponent<Idle>();
    for (int i = 0; i < 10000; ++i) c->Invoke("Hit", 1.0e7f + static_cast<float>(i));  // far off: they stay pending
    for (auto _ : s) World::Get().Frame(1.0f / 60.0f);
    s.counters["pending"] = static_cast<double>(World::Get().scheduler().pending());
    Fresh();
}
BENCHMARK(BM_FrameWith10000PendingScheduledCalls);

void BM_FrameOf5000ActiveComponents(benchmark::State& s) {
    Fresh();
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("O");
        for (int k = 0; k < 5; ++k) go->AddComponent<Empty>();
    }
    World::Get().Frame(1.0f / 60.0f);  // first frames: Start
    for (auto _ : s) World::Get().Frame(1.0f / 60.0f);
    Fresh();
}
BENCHMARK(BM_FrameOf5000ActiveComponents);

}  // namespace
}  // namespace rr
