#pragma once
// A small menu scene built in code, loaded by name like the real one: the main-menu page with its
// labels, sound button and promo strip, the settings panel with three quality toggles wired to
// change_graphics, the selection panels, the showroom, the exit dialog and the click sound.
// Every load refreshes the pointers below; links are recorded instead of opened and the device
// counts as offline.
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/net/Net.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menus/FrameSetting.h"
#include "game/menus/MainMenu1.h"
#include "game/menus/SoundController.h"
#include "game/promo/jsonParsing.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {

/// The objects of the last menu load.
struct MenuObjects {
    MainMenu1* menu = nullptr;
    GameObject *page = nullptr, *settings = nullptr, *bus = nullptr, *env = nullptr, *level = nullptr,
               *loading = nullptr, *stage = nullptr, *models = nullptr, *camera = nullptr, *music = nullptr,
               *exitDialog = nullptr, *back = nullptr, *strip = nullptr;
    Text *gems = nullptr, *total = nullptr;
    Image* soundPicture = nullptr;
    Toggle *low = nullptr, *medium = nullptr, *high = nullptr;
    AudioSource* click = nullptr;
    jsonParsing* promo = nullptr;
};

class MenuTest : public TrackSideTest {
protected:
    void SetUp() override {
        TrackSideTest::SetUp();
        Net::ForceReachable(false);
        previousOpener_ = Net::SetLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Screen::Get().quitRequested = false;
        Screen::Get().targetFrameRate = 60;
        previousQuality_ = QualitySettings::GetQualityLevel();
        QualitySettings::SetQualityLevel(0);
        scenes.Add(std::string(scenes::MainMenu), [this] { return Build(); });
        scenes.Add(std::string(scenes::GamePlay), [] { return std::vector<GameObject*>{new GameObject("Drive")}; });
        SceneManager::Get().SetBuildList({std::string(scenes::MainMenu), std::string(scenes::GamePlay)});
    }
    void TearDown() override {
        Net::SetLinkOpener(previousOpener_);
        Net::ForceReachable(std::nullopt);
        Screen::Get().quitRequested = false;
        Screen::Get().targetFrameRate = 60;
        QualitySettings::SetQualityLevel(previousQuality_);
        TrackSideTest::TearDown();
    }

    /// Loads the menu scene and runs its first frame; returns the game time of that frame.
    double LoadMenu() {
        SceneManager::Get().LoadScene(std::string(scenes::MainMenu));
        Frame();  // the swap, at the frame's end
        Frame();  // the menu's first frame
        return Now();
    }

    /// Lets a scene leave something out: called on the objects before they are handed over.
    std::function<void(MenuObjects&)> tweak;
    MenuObjects m;
    std::vector<std::string> opened;

private:
    std::vector<GameObject*> Build() {
        m = MenuObjects{};
        auto child = [](GameObject* parent, const std::string& name, bool active = true) {
            auto* o = new GameObject(name);
            o->SetActive(active);
            o->SetParent(parent);
            return o;
        };
        auto* canvas = new GameObject("Canvas");
        m.page = child(canvas, "MainMenu");
        m.gems = child(m.page, "Gems")->AddComponent<Text>();
        GameObject* sound = child(m.page, "Sound");
        m.soundPicture = sound->AddComponent<Image>();
        m.strip = child(m.page, "PromoStrip", false);
        m.total = child(canvas, "TotalCoins")->AddComponent<Text>();
        // Everything below starts shown, as a designer leaves a scene open while editing it; the
        // menu's first frame must put the page in order.
        m.settings = child(canvas, "Settings");
        m.low = child(m.settings, "Low")->AddComponent<Toggle>();
        m.medium = child(m.settings, "Medium")->AddComponent<Toggle>();
        m.high = child(m.settings, "High")->AddComponent<Toggle>();
        m.back = child(m.settings, "Back");
        m.bus = child(canvas, "BusSelection");
        m.env = child(canvas, "EnvSelection");
        m.level = child(canvas, "LevelSelection");
        m.loading = child(canvas, "Loading");
        m.exitDialog = child(canvas, "ExitDialog", false);

        auto* showroom = new GameObject("Showroom");
        m.stage = child(showroom, "Stage");
        m.models = child(m.stage, "Vehicles");
        m.camera = child(showroom, "ShowroomCamera");
        m.music = new GameObject("MenuSound");

        auto* sounds = new GameObject("Sounds");
        m.click = sounds->AddComponent<AudioSource>();
        m.click->playOnAwake = false;
        m.click->clip = Asset<AudioClip>("sounds/ui_click.wav");
        auto* controller = sounds->AddComponent<SoundController>();
        controller->ButtonAudioSource = m.click;
        controller->ButtonAudioClip = Asset<AudioClip>("sounds/ui_click.wav");

        auto* promo = new GameObject("Promo");
        m.promo = promo->AddComponent<jsonParsing>();
        m.promo->IconObject = m.strip;
        m.promo->imagesCont = 1;  // a picture arrived earlier: the strip may show at once

        m.menu = m.page->AddComponent<MainMenu1>();
        m.page->AddComponent<FrameSetting>();
        MainMenu1& menu = *m.menu;
        menu.gemsvalue = m.gems;
        menu.BusSelection = m.bus;
        menu.EnvSelection = m.env;
        menu.LevelSelection = m.level;
        menu.Loading = m.loading;
        menu.TotalCoins = m.total;
        menu.SettingController = m.settings;
        menu.RotationObj = m.stage;
        menu.Mainmenu = m.page;
        menu.VehicleSlection3D = m.models;
        menu.SoundOnOff = m.music;
        menu.SoundImage = sound;
        menu.gameexit = m.exitDialog;
        menu.gb1 = m.low;
        menu.gb2 = m.medium;
        menu.gb3 = m.high;
        menu.vehiclecamerasel = m.camera;
        menu.soundController = controller;
        menu.jp = m.promo;
        menu.backbutton = m.back;
        // Each toggle calls change_graphics with its own index, as the scene wires them.
        int index = 0;
        for (Toggle* t : {m.low, m.medium, m.high}) {
            t->onValueChanged.push_back(
                ControlBinding{m.page, &TypeOf<MainMenu1>(), Name("change_graphics"), Value(index++)});
        }
        if (tweak) tweak(m);
        return {canvas, showroom, m.music, sounds, promo};
    }

    Net::LinkOpener previousOpener_;
    int previousQuality_ = 0;
};

}  // namespace rr::game::test
