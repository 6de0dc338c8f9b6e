// The Demo scene from the real content: every part of the platform it is there to show is wired
// to the others the way the game's own scenes will need them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FileSceneSource.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace rr::test {
namespace {

const std::string kContent = std::string(RR_SOURCE_DIR) + "/content";

class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        auto roots = LoadSceneFile(kContent, FileSceneSource(kContent).FileOf("Demo"), &errors);
        ASSERT_FALSE(roots.empty()) << (errors.empty() ? "no objects" : errors.front());
        for (GameObject* r : roots) World::Get().AddRoot(r);
    }
    void TearDown() override { World::Get().Clear(); }

    template <class T>
    static T* On(const char* path) {
        GameObject* o = GameObject::Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

TEST(BuildList, OpensOnTheMenuAndKeepsItsMusicOutOfTheDrive) {
    FileSceneSource source(kContent);
    EXPECT_TRUE(source.errors().empty());
    const auto& list = source.BuildList();
    ASSERT_GE(list.size(), 3u);
    // The game starts on the first scene. The menu music lives on through the first two scenes
    // only, so the drive, with music of its own, must come after them.
    EXPECT_EQ(list[0], "MainMenu_Zadored");
    EXPECT_EQ(list[1], "loading");
    const auto drive = std::find(list.begin(), list.end(), "GamePlay Waypoint 1");
    ASSERT_NE(drive, list.end());
    EXPECT_GE(drive - list.begin(), 2);
    EXPECT_NE(std::find(list.begin(), list.end(), "Demo"), list.end());
}

TEST_F(DemoSceneTest, MapIconsAreSeenOnlyByTheMinimapWhichTheHudShows) {
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->gameObject()->GetComponent<AudioListener>(), nullptr);
    EXPECT_EQ(main->targetTexture.get(), nullptr);

    auto* minimap = On<Camera>("Cameras/MinimapCamera");
    ASSERT_NE(minimap, nullptr);
    ASSERT_NE(minimap->targetTexture.get(), nullptr);
    EXPECT_TRUE(minimap->orthographic);
    auto* shown = On<RawImage>("HUD/MinimapFrame/Minimap");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->renderTarget.get(), minimap->targetTexture.get());

    int icons = 0;
    Renderer::live().ForEach([&](Renderer* r, uint64_t) {
        if (dynamic_cast<SpriteRenderer*>(r)) {
            ++icons;
            EXPECT_FALSE(main->Sees(r->layer())) << r->name() << " shows in the main view";
            EXPECT_TRUE(minimap->Sees(r->layer())) << r->name() << " is missing from the map";
        } else {
            EXPECT_TRUE(main->Sees(r->layer())) << r->name() << " is hidden from the main view";
        }
    });
    EXPECT_GE(icons, 3);  // the vehicle, the ramp and the houses at least
}

TEST_F(DemoSceneTest, OneShadowedSunAndBothKindsOfLamp) {
    int suns = 0, shadowed = 0, points = 0, spots = 0;
    Light::live().ForEach([&](Light* l, uint64_t) {
        switch (l->lightKind()) {
            case Light::Kind::Directional: ++suns, shadowed += l->shadows; break;
            case Light::Kind::Point: ++points; break;
            case Light::Kind::Spot: ++spots; break;
        }
    });
    EXPECT_EQ(suns, 1);
    EXPECT_EQ(shadowed, 1);
    EXPECT_GE(points, 1);
    EXPECT_GE(spots, 1);
}

// The map looks straight down from well above the ground, and fog goes by the distance from the
// eye: if it began nearer than the map's far corners, or the map camera's far plane pulled the
// fog's end in, the map would fade to the fog colour.
TEST_F(DemoSceneTest, SkyAndFogLeaveTheMapClear) {
    RenderSettings* look = RenderSettings::current();
    ASSERT_NE(look, nullptr);
    EXPECT_NE(look->sky.get(), nullptr);
    EXPECT_TRUE(look->fog);
    EXPECT_LT(look->fogStart, look->fogEnd);
    GameObject* mapCamera = GameObject::Find("Cameras/MinimapCamera");
    const float height = mapCamera->transform().position().y;
    const float halfDiagonal = On<Camera>("Cameras/MinimapCamera")->orthographicSize * 1.4143f;
    EXPECT_GT(look->fogStart, std::sqrt(height * height + halfDiagonal * halfDiagonal));
    EXPECT_GE(On<Camera>("Cameras/MinimapCamera")->farClipPlane, look->fogEnd);
}

TEST_F(DemoSceneTest, MusicLoopsFromTheStart) {
    auto* music = On<AudioSource>("Environment/Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip.path, "sounds/music_menu.wav");
    EXPECT_NE(music->clip.get(), nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->playOnAwake);
}

TEST_F(DemoSceneTest, HudHasEveryControl) {
    EXPECT_NE(On<Canvas>("HUD"), nullptr);
    EXPECT_NE(On<EventSystem>("EventSystem"), nullptr);
    auto* title = On<Text>("HUD/TitleBar/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->text().empty());

    auto* horn = On<Button>("HUD/ControlsPanel/HornButton");
    ASSERT_NE(horn, nullptr);
    ASSERT_EQ(horn->onClick.size(), 1u);
    EXPECT_EQ(horn->onClick[0].target.get(), GameObject::Find("Environment/Horn"));
    EXPECT_FALSE(On<Text>("HUD/ControlsPanel/HornButton/Label")->text().empty());

    auto* toggle = On<Toggle>("HUD/ControlsPanel/Toggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_NE(toggle->graphic.get(), nullptr);
    auto* slider = On<Slider>("HUD/ControlsPanel/Slider");
    ASSERT_NE(slider, nullptr);
    EXPECT_NE(slider->fillRect.get(), nullptr);
    EXPECT_NE(slider->handleRect.get(), nullptr);
    auto* scrollbar = On<Scrollbar>("HUD/ControlsPanel/Scrollbar");
    ASSERT_NE(scrollbar, nullptr);
    EXPECT_NE(scrollbar->handleRect.get(), nullptr);

    struct Fill {
        const char* path;
        const char* method;
    };
    for (const Fill& f : {Fill{"HUD/RadialGauge/Fill", "Radial360"}, Fill{"HUD/BarGauge/Fill", "Horizontal"}}) {
        auto* image = On<Image>(f.path);
        ASSERT_NE(image, nullptr) << f.path;
        EXPECT_EQ(image->type, "Filled") << f.path;
        EXPECT_EQ(image->fillMethod, f.method) << f.path;
        EXPECT_FLOAT_EQ(image->fillAmount, 0.25f) << f.path;
    }
}

// Pressing the horn button really sounds the horn: the binding reaches the horn's source.
TEST_F(DemoSceneTest, TheHornButtonPlaysTheHorn) {
    auto* hornSound = On<AudioSource>("Environment/Horn");
    ASSERT_NE(hornSound, nullptr);
    EXPECT_FALSE(hornSound->isPlaying());
    On<Button>("HUD/ControlsPanel/HornButton")->Click();
    EXPECT_TRUE(hornSound->isPlaying());
}

}  // namespace
}  // namespace rr::test
