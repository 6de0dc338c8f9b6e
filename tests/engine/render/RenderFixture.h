#pragma once
// A small offscreen window on Mesa shared by the render tests, the GL renderer joined to a clean
// world for each test, and helpers to build scenes in code and read pixels back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/UiDrawList.h"

namespace rr::test {

/// An RGBA8 pixel.
struct Px {
    int r, g, b, a;
    int sum() const { return r + g + b; }
};

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kW = 160, kH = 120;

    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window_ = new Window();
        WindowOptions o;
        o.width = kW;
        o.height = kH;
        o.offscreen = true;
        o.vsync = false;
        ASSERT_TRUE(window_->Open(o));
        renderer_ = new gl::GlRenderSystem();
        ASSERT_TRUE(renderer_->Init());
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        Screen::Get().Resize(kW, kH);  // the shared window's: each test's engine starts on the default screen
        Log::SetPrintLevel(LogLevel::Error);
        QualitySettings::SetQualityLevel(1);
        overlay_.clear();
        RenderSettings::SetSky(nullptr);
        World::Get().AddSystem(renderer_);
    }
    void TearDown() override {
        World::Get().RemoveSystem(renderer_);
        overlay_.clear();
        World::Get().Clear();
        QualitySettings::SetQualityLevel(1);
    }

    /// Lists drawn over the picture in every following frame, as the UI submits its canvases.
    void ShowOverlay(std::vector<const UiDrawList*> lists) { overlay_ = std::move(lists); }
    /// Runs n frames and reads the screen back.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            for (const UiDrawList* l : overlay_) renderer_->SubmitOverlay(*l);
            World::Get().Frame(1.0f / 60.0f);
        }
        int w = 0, h = 0;
        ASSERT_TRUE(ReadScreenPixels(pixels_, w, h));
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
    }
    /// A pixel of the last frame, origin top-left.
    Px At(int x, int y) const {
        const size_t i = (size_t(y) * kW + size_t(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }
    Px At(glm::vec3 screenPoint) const { return At(int(screenPoint.x), int(screenPoint.y)); }

public:
    /// A root object in the running world.
    static GameObject* Root(const std::string& name, glm::vec3 pos = glm::vec3(0)) {
        auto* go = new GameObject(name);
        go->transform().SetLocalPosition(pos);
        World::Get().AddRoot(go);
        return go;
    }
    static Camera* MakeCamera(glm::vec3 pos, glm::vec3 lookAt, const std::string& tag = "MainCamera") {
        GameObject* go = Root("Camera", pos);
        go->SetTag(tag);
        go->transform().LookAt(lookAt);
        return go->AddComponent<Camera>();
    }
    static Material* MakeMaterial(glm::vec4 color, bool lit = true) {
        auto* m = Root("Material")->AddComponent<Material>();
        m->color = color;
        m->lit = lit;
        return m;
    }
    static MeshRenderer* MakeMesh(const std::string& kind, glm::vec3 pos, glm::vec3 size, Material* m) {
        auto* r = Root(kind, pos)->AddComponent<MeshRenderer>();
        r->mesh = kind;
        r->size = size;
        r->SetMaterial(m);
        return r;
    }
    static Light* MakeSun(glm::vec3 direction, float intensity = 1) {
        GameObject* go = Root("Sun");
        go->transform().LookAt(direction);
        auto* l = go->AddComponent<Light>();
        l->intensity = intensity;
        return l;
    }

protected:
    static inline Window* window_ = nullptr;
    static inline gl::GlRenderSystem* renderer_ = nullptr;
    std::vector<const UiDrawList*> overlay_;
    std::vector<uint8_t> pixels_;
};

}  // namespace rr::test
