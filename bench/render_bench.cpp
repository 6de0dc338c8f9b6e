// The renderer on a drive-sized scene: 2,000 mesh renderers (houses, trees, rocks, poles, road
// pieces), a sun, a minimap camera drawing into a texture, and a 60-element HUD.
//   BM_BuildFrame      CPU only: gather, cull, sort and batch (the part that is ours alone)
//   BM_SubmitFrame/q   the renderer's whole frame (Draw), GL calls included, without waiting for
//                      the GPU; target under 2 ms. Counters: draw calls and batches per frame.
//   BM_OffscreenFrame/q the same plus glFinish: offscreen frames per second at 1280x720 on Mesa.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/GlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiDrawList.h"

namespace rr {
namespace {

// Carried by the minimap's icons and masked out of the main camera, so the two views draw
// different sets of objects.
constexpr int kMapLayer = 8;

// The fixture the three benchmarks share: an offscreen GL window, the scene and the HUD, built
// once in the constructor and then only redrawn. The renderer pointer is borrowed from gl. Members
// are destroyed in reverse order, so hudTextures lets go of its textures while gl still exists;
// keep gl first.
struct Bench {
    GlPlatform gl;
    RenderSystem* renderer = nullptr;
    UiDrawList hud;
    std::vector<std::shared_ptr<Texture>> hudTextures;
    int meshRenderers = 0;

    Bench() {
        Log::SetPrintLevel(LogLevel::Error);
        WindowOptions o;
        o.offscreen = true;
        o.vsync = false;
        if (!gl.Open(o, 1.0f / 60.0f)) std::abort();
        renderer = gl.renderer();
        BuildScene();
        BuildHud();
        // RR_BENCH_SHOT=prefix writes prefix0.png .. prefix2.png, one per quality level, to look at.
        if (const char* shot = std::getenv("RR_BENCH_SHOT")) {
            // The renderer joins the world's systems just for the shot, because here World::Frame
            // does the drawing. It is removed again since the benchmarks call Draw on it directly.
            // The loop leaves the quality level at the last one.
            for (int q = 0; q < QualitySettings::kLevels; ++q) {
                QualitySettings::SetQualityLevel(q);
                World::Get().AddSystem(renderer);
                renderer->SubmitOverlay(hud);
                World::Get().Frame(1.0f / 60.0f);
                World::Get().RemoveSystem(renderer);
                renderer->SaveScreenshot(std::string(shot) + std::to_string(q) + ".png");
            }
        }
    }

    /// One frame drawn, the HUD over it as the UI hands it in each frame.
    void Draw() {
        renderer->SubmitOverlay(hud);
        // Called directly and not through World::Frame, so the timings hold no other work of a
        // world frame.
        renderer->Draw();
    }

    // The position is relative to the parent: a house's wall at {0, 1.5, 0} is an offset from the
    // house. Objects without a parent are the caller's to hand on, as BuildScene does with its
    // root.
    static GameObject* Obj(const char* name, glm::vec3 pos, GameObject* parent = nullptr) {
        auto* go = new GameObject(name);
        go->transform().SetLocalPosition(pos);
        if (parent)
            go->SetParent(parent, false);
        return go;
    }
    // The kind names both the object and its mesh. Each call is counted for the meshRenderers
    // counter, so renderers added some other way would be missing from it.
    MeshRenderer* Mesh(GameObject* parent, const char* kind, glm::vec3 pos, glm::vec3 size, Material* m) {
        auto* r = Obj(kind, pos, parent)->AddComponent<MeshRenderer>();
        r->mesh = kind;
        r->size = size;
        r->SetMaterial(m);
        ++meshRenderers;
        return r;
    }

    void BuildScene() {
        World::Get().Clear();
        Time::Get().Reset();
        auto* root = Obj("Level", {0, 0, 0});
        auto* mats = Obj("Materials", {0, 0, 0}, root);
        // Materials are components of one object under the root, so they stay in the level's tree
        // beside the renderers that point at them. Just 11 are shared by all 2,000 renderers,
        // which gives batching something to merge.
        auto mat = [&](glm::vec4 c) {
            auto* m = mats->AddComponent<Material>();
            m->color = c;
            return m;
        };
        Material *ground = mat({0.35f, 0.6f, 0.3f, 1}), *road = mat({0.3f, 0.3f, 0.32f, 1}),
                 *wall[3] = {mat({0.9f, 0.8f, 0.6f, 1}), mat({0.8f, 0.5f, 0.4f, 1}), mat({0.7f, 0.75f, 0.9f, 1})},
                 *roof = mat({0.6f, 0.2f, 0.15f, 1}), *trunk = mat({0.45f, 0.3f, 0.2f, 1}),
                 *leaves[2] = {mat({0.2f, 0.5f, 0.2f, 1}), mat({0.25f, 0.6f, 0.25f, 1})}, *rock = mat({0.5f, 0.5f, 0.5f, 1}),
                 *pole = mat({0.9f, 0.9f, 0.9f, 1});
        auto* sky = Obj("Sky", {0, 0, 0}, root)->AddComponent<Sky>();
        auto* settings = Obj("RenderSettings", {0, 0, 0}, root)->AddComponent<RenderSettings>();
        settings->sky = sky;

        Mesh(root, "plane", {0, 0, 0}, {600, 1, 600}, ground);
        // The fixed seed gives the same scene on each run, so timings can be compared. An extra
        // draw from rng shifts every placement after it.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> across(-280, 280), side(6, 40), u(0, 1);
        // The road: 100 pieces along Z.
        for (int i = 0; i < 100; ++i) Mesh(root, "box", {0, 0.02f, -300 + i * 6.0f}, {8, 0.04f, 6}, road);
        // 250 houses of 3 pieces, 300 trees of 2, 399 rocks, 150 poles and the ground: 2,000 renderers in all.
        for (int i = 0; i < 250; ++i) {
            // A coin toss picks the side of the road, then the centre goes 6 to 40 from the middle
            // line; the road itself reaches 4 to either side.
            const float x = (u(rng) < 0.5f ? -1 : 1) * side(rng), z = across(rng);
            auto* house = Obj("House", {x, 0, z}, root);
            house->transform().SetLocalEulerAngles({0, u(rng) * 360, 0});
            Mesh(house, "box", {0, 1.5f, 0}, {5, 3, 4}, wall[i % 3]);
            Mesh(house, "wedge", {0, 3.6f, 1}, {5, 1.2f, 2}, roof);
            // The same wedge turned half round, so the two slopes mirror each other. Each is 2
            // deep and set 1 off the middle, together covering the 4 of the wall; the height 3.6
            // is the wall's 3 plus half the roof's 1.2.
            Mesh(house, "wedge", {0, 3.6f, -1}, {5, 1.2f, 2}, roof)->transform().SetLocalEulerAngles({0, 180, 0});
        }
        for (int i = 0; i < 300; ++i) {
            auto* tree = Obj("Tree", {across(rng), 0, across(rng)}, root);
            Mesh(tree, "cylinder", {0, 1, 0}, {0.4f, 2, 0.4f}, trunk);
            Mesh(tree, "cone", {0, 3.5f, 0}, {2.5f, 3.5f, 2.5f}, leaves[i % 2]);
        }
        for (int i = 0; i < 399; ++i) Mesh(root, "sphere", {across(rng), 0.3f, across(rng)}, {1.2f, 0.8f, 1}, rock);
        // With these the total is 1 ground + 100 road + 750 house + 600 tree + 399 rock + 150 pole
        // = 2,000. A change to one loop has to be made up in another to keep the size.
        for (int i = 0; i < 150; ++i) Mesh(root, "capsule", {(i % 2 ? -5.0f : 5.0f), 2, -300 + i * 4.0f}, {0.3f, 4, 0.3f}, pole);

        auto* sun = Obj("Sun", {0, 0, 0}, root);
        // The sun sits at the origin, so the point it looks at is also its direction.
        sun->transform().LookAt({0.4f, -1, 0.3f});
        sun->AddComponent<Light>();
        for (int i = 0; i < 4; ++i) {
            auto* lamp = Obj("Lamp", {(i % 2 ? -5.0f : 5.0f), 4, -20.0f + i * 15}, root)->AddComponent<Light>();
            lamp->kind = "point";
        }

        auto* cam = Obj("Main Camera", {0, 2.5f, -290}, root);
        cam->SetTag("MainCamera");
        cam->transform().LookAt({0, 1.5f, -250});
        cam->AddComponent<Camera>()->cullingMask = ~(1 << kMapLayer);

        auto* mapTex = Obj("MapTexture", {0, 0, 0}, root)->AddComponent<RenderTarget>();
        auto* mapCam = Obj("MapCamera", {0, 80, -280}, root);
        // The target is 0.1 off in z because a view straight down would be parallel to the usual
        // up vector and leave the camera's roll undefined.
        mapCam->transform().LookAt({0, 0, -279.9f});
        auto* mc = mapCam->AddComponent<Camera>();
        mc->targetTexture = mapTex;
        mc->orthographic = true;
        mc->orthographicSize = 40;
        mc->depth = -1;
        for (int i = 0; i < 10; ++i) {
            auto* icon = Obj("MapPoint", {across(rng) * 0.1f, 1, -280 + i * 8.0f}, root);
            icon->SetLayer(kMapLayer);
            icon->AddComponent<SpriteRenderer>()->billboard = true;
        }
        // Added once the tree is complete; everything created above hangs below this one root.
        World::Get().AddRoot(root);
    }

    // 60 elements: buttons, gauges, labels and the minimap, each its own draw command (the
    // worst case: a UI that batches nothing).
    void BuildHud() {
        // Each step takes 0x10 off the upper three bytes and leaves the lowest at C0: 0xFFFFFFC0,
        // 0xEFEFEFC0, down to 0xBFBFBFC0.
        for (int i = 0; i < 5; ++i) hudTextures.push_back(Texture::Solid(32, 32, 0xFFFFFFC0u - uint32_t(i) * 0x10101000u));
        for (int i = 0; i < 60; ++i) {
            // Ten columns by six rows. The last element starts at 1100, 570 and ends at 1200, 660,
            // inside a 1280x720 frame.
            const float x = float(20 + (i % 10) * 120), y = float(20 + (i / 10) * 110);
            // Taken before the four pushes, since indices count from the start of the shared
            // vertex list: element 2 has base 8 and uses 8, 9, 10, 8, 10, 11.
            const auto base = uint32_t(hud.vertices.size());
            hud.vertices.push_back({{x, y}, {0, 0}, 0xFFFFFFFF});
            hud.vertices.push_back({{x + 100, y}, {1, 0}, 0xFFFFFFFF});
            hud.vertices.push_back({{x + 100, y + 90}, {1, 1}, 0xFFFFFFFF});
            hud.vertices.push_back({{x, y + 90}, {0, 1}, 0xFFFFFFFF});
            const auto first = uint32_t(hud.indices.size());
            hud.indices.insert(hud.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            // Textures rotate through five, so neighbouring commands never share one. The command
            // holds a raw pointer, which hudTextures keeps valid.
            hud.cmds.push_back({hudTextures[size_t(i) % hudTextures.size()].get(), i % 7 == 0, first, 6});
        }
    }
};

// Built on the first call, which therefore bears the cost of opening the window and filling the
// scene; call it before the timed loop.
Bench& B() {
    static Bench b;
    return b;
}

// Call it after the loop: the values are the renderer's latest stats, not averages over the
// iterations.
void Report(benchmark::State& state) {
    const RenderStats& s = B().renderer->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["batches"] = s.batches;
    state.counters["visible"] = s.visibleRenderers;
    state.counters["casters"] = s.shadowCasters;
    state.counters["triangles"] = s.triangles;
    state.counters["meshRenderers"] = B().meshRenderers;
}

void BM_BuildFrame(benchmark::State& state) {
    // Called for its side effect: Build is given no scene, so the world must be filled first. It
    // also precedes the level setting because the screenshot loop in the constructor changes the
    // level.
    B();
    QualitySettings::SetQualityLevel(int(state.range(0)));
    FrameBuilder builder;
    FrameData frame;
    for (auto _ : state) {
        builder.Build(frame, {1280, 720});
        benchmark::DoNotOptimize(frame.instances.data());
    }
    // The shadow batches are kept apart from the passes and have to be added by hand.
    size_t batches = 0;
    for (const auto& p : frame.passes) batches += p.batches.size();
    state.counters["batches"] = double(batches + frame.shadow.batches.size());
    state.counters["instances"] = double(frame.instances.size());
}
BENCHMARK(BM_BuildFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SubmitFrame(benchmark::State& state) {
    QualitySettings::SetQualityLevel(int(state.range(0)));
    B().Draw();  // buffers made for this level
    // Drains the warm-up frame, so the first timed Draw does not queue behind it.
    glFinish();
    for (auto _ : state) {
        B().Draw();
        // Finishing between frames also keeps a backlog from building up and stalling a later Draw
        // inside the timed part.
        state.PauseTiming();
        glFinish();  // the GPU's share is not ours to count here
        state.ResumeTiming();
    }
    Report(state);
}
// Wall-clock time, so a Draw that blocks in the driver is counted even when the thread uses no
// CPU.
BENCHMARK(BM_SubmitFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OffscreenFrame(benchmark::State& state) {
    QualitySettings::SetQualityLevel(int(state.range(0)));
    B().Draw();
    glFinish();
    for (auto _ : state) {
        B().Draw();
        // Inside the timing on purpose: each iteration lasts until the frame is fully rendered.
        glFinish();
    }
    // A rate counter is divided by the elapsed time: 300 iterations in 2 seconds report 150.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    Report(state);
}
BENCHMARK(BM_OffscreenFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace rr
