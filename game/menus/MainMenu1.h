#pragma once
// The main-menu page of the menu scene: coin balance, Play into the showroom and the selection
// panels, the settings panel with its three quality toggles, the menu sound switch, the rating and
// developer-page links, and the exit dialog. Until Play has been pressed once, every menu start
// opens the settings panel by itself.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menus/SoundController.h"
#include "game/promo/jsonParsing.h"

namespace rr::game {

class MainMenu1 : public Component {
    RR_TYPE(MainMenu1)
public:
    Ref<Text> gemsvalue;                 ///< coin balance on the main-menu page
    Ref<GameObject> BusSelection;        ///< the vehicle panel
    Ref<GameObject> EnvSelection;        ///< the environment panel
    Ref<GameObject> LevelSelection;      ///< the task panel
    Ref<GameObject> Loading;             ///< a loading object the menu keeps hidden
    Ref<Text> TotalCoins;                ///< second coin-balance label
    Ref<GameObject> SettingController;   ///< the settings panel
    Ref<GameObject> RotationObj;         ///< the showroom's rotating stage
    Ref<GameObject> Mainmenu;            ///< the main-menu page and its buttons
    Ref<GameObject> VehicleSlection3D;   ///< the showroom's 3D vehicle models
    int Count = 0;                       ///< sound state: 0 on, 1 off; never saved
    Ref<GameObject> SoundOnOff;          ///< carries the menu sound; inactive while sound is off
    Ref<GameObject> SoundImage;          ///< the sound button's picture (an object with an Image)
    Ref<GameObject> gameexit;            ///< the exit dialog
    Ref<Toggle> gb1, gb2, gb3;           ///< quality low, medium, high (levels 0, 1, 2)
    Ref<GameObject> vehiclecamerasel;    ///< the showroom camera
    Ref<SoundController> soundController;  ///< plays the click
    Ref<jsonParsing> jp;                 ///< the strip of the maker's other games
    Ref<GameObject> backbutton;          ///< the settings panel's way out
    /// The developer page that More Apps opens.
    std::string MoreAppsLink = "https://play.google.com/store/apps/developer?id=Rickshaw+Road";

    /// The page comes back: showroom camera off, promo icons asked for.
    void OnEnable() override;
    /// Labels, panels hidden, sound picture held back a second, first-run settings, saved quality.
    void Start() override;

    /// Into the showroom and the vehicle panel; the settings panel stops opening by itself.
    void PlayClick();
    /// Opens the settings panel.
    void SettingClick();
    /// Switches the menu sound off or back on.
    void sounds();
    /// A quality toggle changed: applies and saves its level when that toggle is on.
    void change_graphics(int a);
    /// Shows the settings panel's back button only while some quality is chosen.
    void check_back();
    /// Opens the store's rating page for this game.
    void RateUs();
    /// Opens the developer page.
    void MoreAppsClick();
    /// Opens the exit dialog.
    void GameExit();
    /// Quits the game.
    void Yes();
    /// Closes the exit dialog.
    void no();
    /// Puts the saved quality ("graphics", medium when never chosen) on the toggles and the renderer.
    void graphic_settings();
    /// Shows the sound button's picture again after one game second.
    Routine soundImage();

private:
    // The music switch itself, without the click: a tap, or the saved setting when the menu starts.
    void SwitchMusic();
    /// Plays the click; false when there is no sound controller (the operation then ends).
    bool Click();
    /// The menu music the sound button switches: SoundOnOff, or, on a later menu visit whose
    /// own music removed itself as a duplicate, the surviving music's object.
    GameObject* MenuMusic() const;
    /// The sound button's picture, or nullptr (with a debug line) when the scene left it out.
    Image* SoundPicture(const char* who);
    /// Sets the three toggles without firing their own change_graphics calls.
    bool SetToggles(bool low, bool medium, bool high);
};

}  // namespace rr::game
