// Drawing scenes built in code, checked by reading pixels back.
#include "engine/core/ContentDir.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace rr::test {
namespace {

// Builds a small world for each test with the fixture's helpers, runs frames through the GL
// renderer and judges the result by pixels or by the renderer's own counters. Frames copies the
// screen into a buffer and At looks only there, so a change to the scene shows in At after the
// next Frames call and not before. Objects belong to the world, which TearDown clears, so the
// tests delete nothing they make. Quality level and sky are shared by the whole process; SetUp
// sets both again, which lets a test leave them changed.
Sky* MakeSky(glm::vec4 top, glm::vec4 horizon) {
    auto* s = RenderTest::Root("Sky")->AddComponent<Sky>();
    s->topColor = top;
    s->horizonColor = horizon;
    s->bottomColor = horizon;
    return s;
}

// Near the upper edge: the camera looks up at 30 degrees, so the top row is well above the
// horizon and shows mostly the sky's top colour.
TEST_F(RenderTest, SkyAtTheTopOfTheFrameFollowsTheSkyMaterialSwitchedAtRunTime) {
    MakeCamera({0, 0, 0}, {0, 0.6f, 1});
    Sky* red = MakeSky({1, 0, 0, 1}, {1, 1, 1, 1});
    Sky* blue = MakeSky({0, 0, 1, 1}, {1, 1, 1, 1});
    auto* settings = Root("Settings")->AddComponent<RenderSettings>();
    settings->sky = red;

    Frames();
    Px top = At(kW / 2, 0);
    EXPECT_GT(top.r, 200);
    // The top row already holds a little of the white horizon, which adds blue, so blue has to be
    // well below red but not zero.
    EXPECT_LT(top.b, top.r - 60);

    // The static setter must reach the live component: its own sky field changes too, and the next
    // frame shows the blue without anything being rebuilt.
    RenderSettings::SetSky(blue);
    EXPECT_EQ(settings->sky.get(), blue);
    Frames();
    top = At(kW / 2, 0);
    EXPECT_GT(top.b, 200);
    EXPECT_LT(top.r, top.b - 60);
    // Lower in the picture the gradient goes towards the white horizon.
    EXPECT_GT(At(kW / 2, kH - 1).sum(), top.sum());
}

TEST_F(RenderTest, SkySetBeforeTheScenesSettingsWakeIsTakenByThem) {
    MakeCamera({0, 0, 0}, {0, 0.6f, 1});
    Sky* green = MakeSky({0, 1, 0, 1}, {0, 1, 0, 1});
    // No RenderSettings exists yet, so the sky has to be kept until one is added. The test never
    // sets the component's own field, so the green there can only come from this call.
    RenderSettings::SetSky(green);
    auto* settings = Root("Settings")->AddComponent<RenderSettings>();
    EXPECT_EQ(settings->sky.get(), green);
    Frames();
    EXPECT_GT(At(kW / 2, 0).g, 200);
    EXPECT_LT(At(kW / 2, 0).r, 60);
}

TEST_F(RenderTest, ALitBoxIsBrighterOnItsSunSide) {
    // From this corner both the +X and the -Z face are in view, so one frame gives a lit and a
    // shaded sample.
    Camera* cam = MakeCamera({2.5f, 1.8f, -2.5f}, {0, 0, 0});
    MakeMesh("box", {0, 0, 0}, {1, 1, 1}, MakeMaterial({0.8f, 0.8f, 0.8f, 1}));
    MakeSun(glm::normalize(glm::vec3(-1, -0.2f, -0.1f)));  // light from +X (and a little from behind the box)
    auto* settings = Root("Settings")->AddComponent<RenderSettings>();
    settings->ambientColor = {0.2f, 0.2f, 0.2f, 1};
    settings->fog = false;

    Frames();
    const Px sunSide = At(cam->WorldToScreenPoint({0.5f, 0, 0}));
    // The light travels slightly towards -Z, so this face is turned just away from it (the dot
    // product is about -0.1) and gets no sun.
    const Px shadeSide = At(cam->WorldToScreenPoint({0, 0, -0.5f}));
    EXPECT_GT(sunSide.sum(), shadeSide.sum() + 150) << sunSide.sum() << " vs " << shadeSide.sum();
    // The shaded side still gets the ambient light: dark grey, not black, not the sky.
    EXPECT_NEAR(shadeSide.r, 0.2 * 0.8 * 255, 12);
    // Material and ambient are both grey, so red and blue must match; a tint would mean another
    // colour had leaked in.
    EXPECT_NEAR(shadeSide.r, shadeSide.b, 4);
}

TEST_F(RenderTest, StretchedShapesShadeByTheirStretchedFaces) {
    // A ramp stretched four times as tall: its slope turns to face the camera almost upright,
    // so a sun straight overhead lights it only weakly (a normal carried through the plain
    // model matrix would point up and light it fully).
    Camera* cam = MakeCamera({0, 2, -8}, {0, 0, 0});
    MeshRenderer* ramp = MakeMesh("wedge", {0, 0, 0}, {2, 2, 2}, MakeMaterial({1, 1, 1, 1}));
    // Size 2 times scale 4 makes the ramp 8 tall over a depth of 2. Normals need the inverse
    // scale: (0, 1, -1) becomes (0, 0.25, -1), which points along (0, 1, -4).
    ramp->transform().SetLocalScale({1, 4, 1});
    // Straight down is parallel to the up axis, where a look-at rotation has no defined roll; the
    // tiny x avoids that and hardly alters the light.
    MakeSun({0.001f, -1, 0});
    auto* settings = Root("Settings")->AddComponent<RenderSettings>();
    settings->ambientColor = {0, 0, 0, 1};
    settings->fog = false;
    QualitySettings::SetQualityLevel(0);  // no shadows: the light alone
    Frames();
    const Px slope = At(cam->WorldToScreenPoint({0, 0, 0}));
    // 1 / sqrt(17) is 0.2425, so about 62 is expected. The plain model matrix would give (0, 4,
    // -1), a cosine of 0.97 and a value near 247, far outside the tolerance.
    EXPECT_NEAR(slope.r, 0.2425 * 255, 15);  // cos of the angle between (0, 1, -4) and up
}

TEST_F(RenderTest, ACameraRendersIntoARenderTargetShownTheRightWayUpByTheUi) {
    // The map camera sees a red quad above a green one; the screen shows its picture through a
    // UI quad whose top edge samples the picture's top row.
    auto* targetObj = Root("MapTexture");
    auto* target = targetObj->AddComponent<RenderTarget>();
    target->width = 64;
    target->height = 64;
    // The tag keeps this camera from being the main one. It draws into the target, so what the
    // screen shows comes from the UI quad alone.
    Camera* map = MakeCamera({0, 0, -5}, {0, 0, 0}, "Untagged");
    map->targetTexture = target;
    map->orthographic = true;
    map->orthographicSize = 2;
    map->clearFlags = "color";
    map->backgroundColor = {0, 0, 1, 1};
    // The quads are 2 tall and centred at y 1 and -1, so red spans 0 to 2 and green -2 to 0,
    // meeting in the middle. They are unlit, so no sun is needed for full colour.
    MakeMesh("quad", {0, 1, 0}, {4, 2, 1}, MakeMaterial({1, 0, 0, 1}, false));
    MakeMesh("quad", {0, -1, 0}, {4, 2, 1}, MakeMaterial({0, 1, 0, 1}, false));

    UiDrawList ui;
    // The draw command holds a raw pointer, so the render target must live until the last frame
    // that uses it; the world keeps it until TearDown.
    const Texture* tex = target->texture().get();
    ui.vertices = {{{0, 0}, {0, 0}, 0xFFFFFFFF}, {{kW, 0}, {1, 0}, 0xFFFFFFFF},
                   {{kW, kH}, {1, 1}, 0xFFFFFFFF}, {{0, kH}, {0, 1}, 0xFFFFFFFF}};
    ui.indices = {0, 1, 2, 0, 2, 3};
    ui.cmds.push_back({tex, false, 0, 6});
    // ShowOverlay stores only the address of the list, so ui must stay in scope through every
    // later Frames call.
    ShowOverlay({&ui});

    Frames();
    const Px top = At(kW / 2, 10), bottom = At(kW / 2, kH - 10);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.g, 50);
    EXPECT_GT(bottom.g, 200);
    EXPECT_LT(bottom.r, 50);
    EXPECT_NE(tex->gpuHandle, 0u);
}

// Here drawsSky stands for whether the camera is expected to draw at all: the test looks for its
// yellow background, and no sky is involved.
struct CameraCase {
    const char* name;
    bool objectActive, componentEnabled, drawsSky;
};

TEST_F(RenderTest, OnlyLiveCamerasDraw) {
    const CameraCase cases[] = {
        {"inactive object", false, true, false},
        {"disabled camera", true, false, false},
        {"live camera", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty world for each case means Camera::main() and the camera count can only speak of
        // this case's camera.
        World::Get().Clear();
        Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
        cam->clearFlags = "color";
        cam->backgroundColor = {1, 1, 0, 1};
        cam->SetEnabled(c.componentEnabled);
        cam->gameObject()->SetActive(c.objectActive);
        // Asked before any frame has run, so switching the object or component off must count at
        // once.
        EXPECT_EQ(Camera::main() != nullptr, c.drawsSky);
        Frames();
        const Px p = At(kW / 2, kH / 2);
        if (c.drawsSky) {
            EXPECT_GT(p.r + p.g, 400);
        } else {
            // With no camera to clear the picture, the screen has to be black and not show what an
            // earlier frame left.
            EXPECT_EQ(p.sum(), 0);
        }
        EXPECT_EQ(renderer_->stats().cameras, c.drawsSky ? 1 : 0);
    }
}

TEST_F(RenderTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    Camera* back = MakeCamera({0, 0, 0}, {0, 0, 1});
    back->clearFlags = "color";
    back->backgroundColor = {1, 0, 0, 1};
    back->depth = 0;
    Camera* inset = MakeCamera({0, 0, 0}, {0, 0, 1}, "Untagged");
    inset->clearFlags = "color";
    inset->backgroundColor = {0, 0, 1, 1};
    inset->depth = 1;
    // The rect counts from the lower left, while At counts from the top left: on the 160 by 120
    // screen this covers x 80 to 159 and y 0 to 59.
    inset->rect = {0.5f, 0.5f, 0.5f, 0.5f};  // the upper right quarter
    Frames();
    EXPECT_GT(At(kW - 5, 5).b, 200);       // upper right: the inset
    EXPECT_GT(At(5, kH - 5).r, 200);       // lower left: the back camera
    EXPECT_GT(At(5, 5).r, 200);            // upper left: the back camera
    // The tag decides which camera is main, not the depth: the inset is drawn later but is
    // untagged.
    EXPECT_EQ(Camera::main(), back);
    inset->depth = -1;                      // now drawn first, and covered
    Frames();
    EXPECT_GT(At(kW - 5, 5).r, 200);
}

TEST_F(RenderTest, CullingMaskDecidesWhichCamerasSeeALayer) {
    Camera* cam = MakeCamera({0, 0, -3}, {0, 0, 0});
    cam->clearFlags = "color";
    cam->backgroundColor = {0, 0, 0, 1};
    auto* icon = Root("MapPoint")->AddComponent<SpriteRenderer>();
    icon->gameObject()->SetLayer(5);
    icon->color = {0, 1, 0, 1};
    icon->size = {2, 2};
    icon->billboard = true;

    // A mask has one bit per layer. This one has every bit but that of layer 5; the later one has
    // that bit alone.
    cam->cullingMask = ~(1 << 5);
    Frames();
    EXPECT_EQ(At(kW / 2, kH / 2).g, 0);
    cam->cullingMask = 1 << 5;
    Frames();
    EXPECT_GT(At(kW / 2, kH / 2).g, 200);
}

TEST_F(RenderTest, SwappedMaterialsAndDisabledRenderersShowAtTheNextFrame) {
    Camera* cam = MakeCamera({0, 0, -3}, {0, 0, 0});
    cam->clearFlags = "color";
    cam->backgroundColor = {0, 0, 0, 1};
    Material* green = MakeMaterial({0, 1, 0, 1}, false);
    Material* snow = MakeMaterial({1, 1, 1, 1}, false);
    MeshRenderer* r = MakeMesh("box", {0, 0, 0}, {1, 1, 1}, green);
    Frames();
    EXPECT_GT(At(kW / 2, kH / 2).g, 200);
    EXPECT_LT(At(kW / 2, kH / 2).r, 30);
    // The box has been drawn once by now, so whatever the renderer keeps between frames has to
    // follow the swap.
    r->SetMaterial(snow);
    Frames();
    EXPECT_GT(At(kW / 2, kH / 2).r, 200);
    r->SetEnabled(false);
    Frames();
    EXPECT_EQ(At(kW / 2, kH / 2).sum(), 0);
}

TEST_F(RenderTest, TheSunCastsShadowsOnlyAtLevelsWithAShadowMap) {
    Camera* cam = MakeCamera({0, 7, -6}, {0.5f, 0, 0});
    MakeMesh("plane", {0, 0, 0}, {20, 1, 20}, MakeMaterial({0.9f, 0.9f, 0.9f, 1}));
    MakeMesh("box", {0, 1, 0}, {1, 1, 1}, MakeMaterial({0.9f, 0.2f, 0.2f, 1}));
    MakeSun(glm::normalize(glm::vec3(1, -1, 0)));  // the shadow falls towards +X
    auto* settings = Root("Settings")->AddComponent<RenderSettings>();
    settings->fog = false;
    // The light moves one unit along +X for each unit it falls, so a point at (x, y) lands at x +
    // y. The box spans x -0.5 to 0.5 and y 0.5 to 1.5, which puts its shadow between 0 and 2: 1.3
    // is inside and -2 outside.
    const glm::vec3 shaded{1.3f, 0, 0}, open{-2.0f, 0, 0};

    struct Case {
        int level;
        bool shadow;
    };
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        SCOPED_TRACE(c.level);
        QualitySettings::SetQualityLevel(c.level);
        Frames();
        const int inShadow = At(cam->WorldToScreenPoint(shaded)).sum(), inSun = At(cam->WorldToScreenPoint(open)).sum();
        if (c.shadow)
            EXPECT_LT(inShadow, inSun - 150) << inShadow << " vs " << inSun;
        else
            EXPECT_NEAR(inShadow, inSun, 10);
    }
}

TEST_F(RenderTest, QualityLevelsChangeShadowMapScaleAndAntiAliasingAtOnce) {
    MakeCamera({0, 0, 0}, {0, 0, 1});
    // The shadow check in the loop needs a sun to cast one.
    MakeSun({0, -1, 0.3f});
    struct Case {
        int level, shadowMap, samples;
        float scale;
    };
    for (Case c : {Case{0, 0, 0, 0.75f}, Case{1, 1024, 0, 1.0f}, Case{2, 2048, 4, 1.0f}}) {
        SCOPED_TRACE(c.level);
        QualitySettings::SetQualityLevel(c.level);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
        Frames();
        EXPECT_EQ(renderer_->shadowMapSize(), c.shadowMap);
        EXPECT_EQ(renderer_->msaaSamples(), c.samples);
        // Adding 0.5 before the cast rounds to the nearest pixel; at level 0 the buffer is 120 by
        // 90.
        EXPECT_EQ(renderer_->sceneBufferSize(), glm::ivec2(int(kW * c.scale + 0.5f), int(kH * c.scale + 0.5f)));
        EXPECT_EQ(renderer_->lastFrame().shadow.enabled, c.shadowMap > 0);
    }
    // A level that does not exist changes nothing.
    QualitySettings::SetQualityLevel(3);
    // These try both sides of the valid range 0 to 2. The loop ended on level 2, so that is what
    // must still be reported.
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

TEST_F(RenderTest, DrawDistanceOfTheLevelHidesFarThings) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    cam->clearFlags = "color";
    cam->backgroundColor = {0, 0, 0, 1};
    // Far beyond the box at 400, so that only the level's draw distance can hide it.
    cam->farClipPlane = 2000;
    MakeMesh("box", {0, 0, 400}, {100, 100, 1}, MakeMaterial({1, 1, 1, 1}, false));
    QualitySettings::SetQualityLevel(2);  // 600 m
    Frames();
    EXPECT_EQ(renderer_->lastFrame().passes.at(0).visible, 1);
    QualitySettings::SetQualityLevel(0);  // 150 m
    Frames();
    EXPECT_EQ(renderer_->lastFrame().passes.at(0).visible, 0);
}

TEST_F(RenderTest, MotionBlurKeepsPartOfTheLastFrameWhileEnabled) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    cam->clearFlags = "color";
    auto* blur = cam->gameObject()->AddComponent<MotionBlur>();
    blur->amount = 0.5f;
    cam->backgroundColor = {1, 0, 0, 1};
    Frames();
    cam->backgroundColor = {0, 0, 1, 1};
    Frames();
    // Half of the red frame stays and half of the blue one comes in, so each channel is 0.5 x 255,
    // about 128.
    Px p = At(kW / 2, kH / 2);
    EXPECT_NEAR(p.r, 128, 20);
    EXPECT_NEAR(p.b, 128, 20);

    // The last picture was half blue, so an exact zero in blue shows that none of it is carried on
    // once the effect is off.
    blur->SetEnabled(false);
    cam->backgroundColor = {1, 0, 0, 1};
    Frames();
    p = At(kW / 2, kH / 2);
    EXPECT_GT(p.r, 250);
    EXPECT_EQ(p.b, 0);
}

TEST_F(RenderTest, ManyRenderersSharingMaterialsAndMeshesDrawInAFewBatches) {
    Camera* cam = MakeCamera({0, 30, -40}, {0, 0, 0});
    cam->clearFlags = "color";
    Material* mats[4] = {MakeMaterial({1, 0, 0, 1}), MakeMaterial({0, 1, 0, 1}), MakeMaterial({0, 0, 1, 1}),
                         MakeMaterial({1, 1, 0, 1})};
    const char* kinds[3] = {"box", "cylinder", "wedge"};
    for (int i = 0; i < 600; ++i)
        MakeMesh(kinds[i % 3], {float(i % 30) - 15, 0, float(i / 30) - 10}, {0.5f, 0.5f + float(i % 7) * 0.1f, 0.5f},
                 mats[i % 4]);
    // The triangle count holds only if nothing is culled. The farthest corner of the grid is about
    // 60 from the camera, well within this level's 150 m.
    QualitySettings::SetQualityLevel(0);
    Frames();
    // Standing still, they merge into a mesh per material; every triangle is still drawn.
    int triangles = 0;
    for (int i = 0; i < 600; ++i) triangles += int(SharedUnitMesh(kinds[i % 3], glm::vec3(1)).mesh->indices.size() / 3);
    EXPECT_EQ(renderer_->stats().triangles, triangles);
    // Three shapes and four materials make twelve pairs, so at most four batches means different
    // shapes of one material were merged.
    EXPECT_LE(renderer_->stats().batches, 4);
}

TEST_F(RenderTest, LampsLightWhatIsNearThem) {
    Camera* cam = MakeCamera({0, 5, -0.01f}, {0, 0, 0});
    MakeMesh("plane", {0, 0, 0}, {20, 1, 20}, MakeMaterial({1, 1, 1, 1}));
    auto* settings = Root("Settings")->AddComponent<RenderSettings>();
    settings->ambientColor = {0, 0, 0, 1};
    settings->fog = false;
    GameObject* lampObj = Root("Headlight", {-2, 1, 0});
    auto* lamp = lampObj->AddComponent<Light>();
    lamp->kind = "point";
    lamp->range = 3;
    lamp->intensity = 2;
    Frames();
    EXPECT_GT(At(cam->WorldToScreenPoint({-2, 0, 0})).sum(), 300);
    // The lamp at (-2, 1, 0) is about 4.1 away, beyond its range of 3, and there is no ambient
    // light, so the floor is exactly black.
    EXPECT_EQ(At(cam->WorldToScreenPoint({2, 0, 0})).sum(), 0);
    lamp->SetEnabled(false);
    Frames();
    EXPECT_EQ(At(cam->WorldToScreenPoint({-2, 0, 0})).sum(), 0);
}

TEST_F(RenderTest, ScreenshotIsWrittenTheRightWayUp) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    cam->clearFlags = "color";
    cam->backgroundColor = {0, 0, 1, 1};
    UiDrawList ui;
    ui.vertices = {{{0, 0}, {0, 0}, 0xFF0000FF}, {{kW, 0}, {1, 0}, 0xFF0000FF},
                   {{kW, 20}, {1, 1}, 0xFF0000FF}, {{0, 20}, {0, 1}, 0xFF0000FF}};
    ui.indices = {0, 1, 2, 0, 2, 3};
    ui.cmds.push_back({nullptr, false, 0, 6});
    ShowOverlay({&ui});
    Frames();
    const std::string path = ::testing::TempDir() + "rr_shot.png";
    ASSERT_TRUE(renderer_->SaveScreenshot(path));
    SetContentDir(::testing::TempDir());
    auto shot = Texture::Load("rr_shot.png");
    // Set back before the assertions, because a failed ASSERT leaves the test at once and later
    // tests would still load from the temp folder.
    SetContentDir("");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, kW);
    ASSERT_EQ(shot->height, kH);
    auto px = [&](int x, int y) { return &shot->rgba[(size_t(y) * kW + size_t(x)) * 4]; };
    // Row 5 lies inside the 20 pixel band; a picture saved upside down would have blue here.
    EXPECT_EQ(px(5, 5)[0], 255);          // the red band at the top
    EXPECT_EQ(px(5, kH - 5)[2], 255);     // the blue clear below it
    EXPECT_EQ(px(5, kH - 5)[0], 0);
}

}  // namespace
}  // namespace rr::test
