// Scene file loading speed. The target: a 5,000-object scene file (each object a transform and
// one or two components) loads in under 50 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ContentDir.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/scene/FileSceneSource.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/SceneLoader.h"

namespace rr {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

class BenchSpinner : public Component {
    RR_TYPE(BenchSpinner)
public:
    float speed = 0;
    glm::vec3 axis{0, 1, 0};
    Ref<GameObject> target;
};
void BenchSpinner::Describe(Reflect<BenchSpinner>& r) {
    r.field("speed", &BenchSpinner::speed).field("axis", &BenchSpinner::axis).field("target", &BenchSpinner::target);
}
RR_REGISTER(BenchSpinner)

class BenchLabel : public Component {
    RR_TYPE(BenchLabel)
public:
    std::string text;
    int order = 0;
};
void BenchLabel::Describe(Reflect<BenchLabel>& r) { r.field("text", &BenchLabel::text).field("order", &BenchLabel::order); }
RR_REGISTER(BenchLabel)

// 100 groups of 49 children, each child with a spinner pointing at its group and every other
// child with a label as well: 5,000 objects, 7,500 components, 4,900 references.
json BigScene() {
    json objects = json::array();
    for (int g = 0; g < 100; ++g) {
        const std::string group = "Group" + std::to_string(g);
        json kids = json::array();
        for (int i = 0; i < 49; ++i) {
            json comps = json::array({{{"type", "BenchSpinner"}, {"speed", i * 0.5}, {"axis", {0, 1, 0}}, {"target", group}}});
            if (i % 2 == 0) comps.push_back({{"type", "BenchLabel"}, {"text", "item " + std::to_string(i)}, {"order", i}});
            kids.push_back({{"name", "Item" + std::to_string(i)},
                            {"position", {i, 0, g}},
                            {"rotation", {0, i * 7, 0}},
                            {"components", comps}});
        }
        objects.push_back({{"name", group}, {"tag", "Pickup"}, {"position", {0, 0, g * 10}}, {"children", kids}});
    }
    return {{"scene", "Big"}, {"objects", objects}};
}

// A five-object vehicle placed 1,000 times, each instance with one override.
json PrefabScene() {
    json objects = json::array();
    for (int i = 0; i < 1000; ++i)
        objects.push_back({{"prefab", "cart"},
                           {"name", "Cart" + std::to_string(i)},
                           {"position", {i, 0, 0}},
                           {"overrides", {{"Body/Wheel0", {{"components", {{"BenchSpinner", {{"speed", i}}}}}}}}}});
    return {{"scene", "Carts"}, {"objects", objects}};
}

json CartPrefab() {
    json wheels = json::array();
    for (int w = 0; w < 3; ++w)
        wheels.push_back({{"name", "Wheel" + std::to_string(w)},
                          {"components", json::array({{{"type", "BenchSpinner"}, {"target", "./Body"}}})}});
    return {{"name", "Cart"},
            {"components", json::array({{{"type", "BenchLabel"}, {"text", "cart"}}})},
            {"children", json::array({{{"name", "Body"}, {"children", wheels}}})}};
}

// The generated files live in a folder of this run's own, removed when the run ends.
struct BenchContent {
    fs::path top = fs::temp_directory_path() / ("rr-scene-bench-" + std::to_string(::getpid()));
    ~BenchContent() {
        std::error_code ec;
        fs::remove_all(top, ec);
    }
};

const fs::path& Content() {
    static BenchContent owner;
    static const fs::path dir = [] {
        fs::path d = owner.top / "content";
        fs::create_directories(d / "scenes");
        fs::create_directories(d / "prefabs");
        std::ofstream(d / "scenes/big.json") << BigScene().dump(1);
        std::ofstream(d / "scenes/carts.json") << PrefabScene().dump(1);
        std::ofstream(d / "prefabs/cart.json") << CartPrefab().dump(1);
        std::ofstream(d / "scenes/build.json") << R"({"scenes": [{"name": "Big", "file": "big.json"}]})";
        return d;
    }();
    return dir;
}

void Load(benchmark::State& state, const char* file, size_t expectRoots) {
    const fs::path& dir = Content();
    for (auto _ : state) {
        std::vector<std::string> errors;
        auto roots = LoadSceneFile(dir, file, &errors);
        state.PauseTiming();
        if (roots.size() != expectRoots) state.SkipWithError(errors.empty() ? "wrong root count" : errors[0].c_str());
        for (GameObject* r : roots) delete r;
        state.ResumeTiming();
    }
}

void BM_LoadScene5000Objects(benchmark::State& state) {
    Load(state, "big.json", 100);
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_LoadScene5000Objects)->Unit(benchmark::kMillisecond);

void BM_LoadThousandPrefabInstances(benchmark::State& state) {
    Load(state, "carts.json", 1000);
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_LoadThousandPrefabInstances)->Unit(benchmark::kMillisecond);

// The whole way a player meets it: by name through the scene manager, into the running world
// with every creation handler run. Unloading the previous copy is left out of the timing.
void BM_LoadNowIntoWorld5000Objects(benchmark::State& state) {
    FileSceneSource source(Content());
    SceneManager::Get().SetSource(&source);
    for (auto _ : state) {
        state.PauseTiming();
        World::Get().Clear();
        state.ResumeTiming();
        if (!SceneManager::Get().LoadNow("Big")) state.SkipWithError("load failed");
    }
    World::Get().Clear();
    SceneManager::Get().SetSource(nullptr);
    state.SetItemsProcessed(state.iterations() * 5000);
}

BENCHMARK(BM_LoadNowIntoWorld5000Objects)->Unit(benchmark::kMillisecond);

// For comparison: the JSON parse alone, which the load cannot beat.
void BM_ParseOnly5000Objects(benchmark::State& state) {
    std::string why;
    const std::string text = *ReadContentFile(Content() / "scenes/big.json", &why);
    for (auto _ : state) benchmark::DoNotOptimize(json::parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseOnly5000Objects)->Unit(benchmark::kMillisecond);

void BM_DumpWorld5000Objects(benchmark::State& state) {
    World::Get().Clear();
    for (GameObject* r : LoadSceneFile(Content(), "big.json")) World::Get().AddRoot(r);
    for (auto _ : state) benchmark::DoNotOptimize(DumpWorld().dump());
    World::Get().Clear();
}
BENCHMARK(BM_DumpWorld5000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rr
