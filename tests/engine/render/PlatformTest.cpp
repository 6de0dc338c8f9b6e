// The window's event handling and the app's pause and resume, and the headless renderer.
#include "engine/core/ContentDir.h"
#include "engine/core/Time.h"
#include "engine/core/AppLifecycle.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/GlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace rr::test {
namespace {

// Zero-filling leaves just the type set, which is enough for the quit, background and foreground
// events sent here.
SDL_Event AppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// SDL reports window changes under one event type and puts the kind in window.event, so both
// fields have to be set.
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class PlatformTest : public RenderTest {
protected:
    // Pause state, hooks and the quit flag are global and would leak into the next test. The hooks
    // capture locals of the test body, which are gone by now, so none may stay registered.
    void TearDown() override {
        AppLifecycle::Reset();
        for (int id : hooks_) AppLifecycle::RemovePauseHook(id);
        Screen::Get().quitRequested = false;
        RenderTest::TearDown();
    }
    // Ids returned by AddPauseHook; a test must store each one here for TearDown to remove it.
    std::vector<int> hooks_;
};

TEST_F(PlatformTest, GoingToTheBackgroundPausesTimeAndTellsTheHooksOncePerChange) {
    std::vector<bool> told;
    hooks_.push_back(AppLifecycle::AddPauseHook([&](bool p) { told.push_back(p); }));

    window_->HandleEvent(AppEvent(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_TRUE(Time::Get().paused);
    window_->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // a second reason: no second call
    window_->HandleEvent(AppEvent(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_TRUE(Time::Get().paused) << "still minimized";
    const double before = Time::Get().time;
    World::Get().Frame(0.5f);
    EXPECT_EQ(Time::Get().time, before);
    window_->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(Time::Get().paused);
    // A phone may deliver only the second half of going away.
    window_->HandleEvent(AppEvent(SDL_APP_DIDENTERBACKGROUND));
    EXPECT_TRUE(Time::Get().paused);
    window_->HandleEvent(AppEvent(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_FALSE(Time::Get().paused);
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

// The phone asking for memory reaches every cache; its back key, trapped so that the system
// does not end the game, arrives as a key that quits nothing.
TEST_F(PlatformTest, LowMemoryReachesTheCachesAndTheBackKeyQuitsNothing) {
    int drops = 0;
    const int id = AppLifecycle::AddCache({"test", [] { return size_t(0); }, [&] { ++drops; }});
    window_->HandleEvent(AppEvent(SDL_APP_LOWMEMORY));
    AppLifecycle::RemoveCache(id);
    EXPECT_EQ(drops, 1);

    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON), "1");
    SDL_Event back = AppEvent(SDL_KEYDOWN);
    back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    back.key.keysym.sym = SDLK_AC_BACK;
    window_->HandleEvent(back);
    back.type = SDL_KEYUP;
    window_->HandleEvent(back);
    EXPECT_FALSE(Screen::Get().quitRequested);
    EXPECT_FALSE(Time::Get().paused);
}

TEST_F(PlatformTest, QuitAndResizeReachTheScreen) {
    SDL_Event quit = AppEvent(SDL_QUIT);
    window_->HandleEvent(quit);
    EXPECT_TRUE(Screen::Get().quitRequested);

    SDL_SetWindowSize(window_->sdl(), 200, 100);
    // The new size arrives through SDL's event queue, so Screen changes once the events are
    // pumped.
    window_->PumpEvents();
    EXPECT_EQ(window_->drawableSize(), glm::ivec2(200, 100));
    EXPECT_EQ(Screen::Get().width, 200);
    EXPECT_EQ(Screen::Get().height, 100);
    // The window is shared by the whole suite, and Frames() requires a read-back of exactly kW by
    // kH.
    SDL_SetWindowSize(window_->sdl(), kW, kH);
    window_->PumpEvents();
    EXPECT_EQ(Screen::Get().width, kW);
}

TEST_F(PlatformTest, TheHeadlessRendererDrawsNothingWhileComponentsStillWork) {
    // SetUp already added the GL renderer; it steps out so that the headless one is the sole
    // renderer for this frame.
    World::Get().RemoveSystem(renderer_);
    auto null = MakeRenderer(true);
    World::Get().AddSystem(null.get());
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    MeshRenderer* box = MakeMesh("box", {0, 0, 5}, {1, 1, 1}, MakeMaterial({1, 0, 0, 1}));
    World::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(Camera::main(), cam);
    // A non-zero id shows that the mesh was still built, though no draw call was made.
    EXPECT_EQ(box->shape().mesh->id != 0, true);
    EXPECT_EQ(null->stats().drawCalls, 0);
    EXPECT_FALSE(null->SaveScreenshot(::testing::TempDir() + "none.png"));
    // The local renderer must leave the world before it is destroyed, and the shared one returns
    // because TearDown removes it.
    World::Get().RemoveSystem(null.get());
    World::Get().AddSystem(renderer_);
}

TEST_F(PlatformTest, ATapBecomesARayFromTheCameraThroughThatPixel) {
    Camera* cam = MakeCamera({0, 2, -10}, {0, 2, 0});
    const Ray centre = cam->ScreenPointToRay({kW / 2.0f, kH / 2.0f});
    // The ray starts on the near plane, not at the camera's own position.
    EXPECT_NEAR(glm::distance(centre.origin, glm::vec3(0, 2, -10)), cam->nearClipPlane, 1e-3f);
    EXPECT_NEAR(glm::dot(centre.direction, glm::vec3(0, 0, 1)), 1, 1e-5f);
    // A point seen at a pixel lies on the ray through that pixel, and screen right is world +X.
    const glm::vec3 p{1.5f, 3, 4};
    const glm::vec3 s = cam->WorldToScreenPoint(p);
    EXPECT_GT(s.x, kW / 2.0f);
    EXPECT_LT(s.y, kH / 2.0f);
    // The z of a screen point is depth along the view: from -10 to 4 is 14. Screen y grows
    // downwards, so a point above the camera has the smaller y.
    EXPECT_NEAR(s.z, 14, 1e-3f);
    const Ray r = cam->ScreenPointToRay({s.x, s.y});
    const glm::vec3 toP = glm::normalize(p - r.origin);
    EXPECT_NEAR(glm::dot(toP, r.direction), 1, 1e-5f);
}

// The frame loop on an offscreen surface of its own (no fixture window, whose context it would
// replace): the frames asked for at the fixed frame time, the last one read back whole.
TEST(GlPlatformTest, RunsTheFramesAskedForAndCapturesTheLast) {
    auto* go = new GameObject("Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = "color";
    cam->backgroundColor = {0, 1, 0, 1};
    World::Get().AddRoot(go);

    WindowOptions o;
    o.width = 64;
    o.height = 48;
    o.offscreen = true;
    o.vsync = false;
    GlPlatform gl;
    ASSERT_TRUE(gl.Open(o, 0.25f));
    World::Get().AddSystem(gl.renderer());
    EXPECT_EQ(RunFrames(gl, 3), 3);
    EXPECT_EQ(Time::Get().frameCount, 3);
    // Three fixed steps of 0.25 make 0.75, however long the frames really took.
    EXPECT_NEAR(Time::Get().time, 0.75, 1e-6);
    const std::string path = ::testing::TempDir() + "rr_run.png";
    ASSERT_TRUE(gl.Capture(path));
    // Load finds the picture by a name relative to the content folder, which is therefore pointed
    // at the temporary folder and then put back.
    SetContentDir(::testing::TempDir());
    auto shot = Texture::Load("rr_run.png");
    SetContentDir("");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 64);
    EXPECT_EQ(shot->rgba[1], 255);  // green
    EXPECT_EQ(shot->rgba[0], 0);
    EXPECT_FALSE(gl.Capture("/nonexistent-folder/shot.png"));
    // No fixture cleans up here, so the renderer is taken out of the world before gl goes out of
    // scope.
    World::Get().RemoveSystem(gl.renderer());
    World::Get().Clear();
}

}  // namespace
}  // namespace rr::test
