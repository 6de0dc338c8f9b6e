/*
 * Runs the menu's first page by switching scene objects on and off and keeping the player's
 * choices in Prefs. Start resets the panels, then applies the saved sound and quality; the button
 * methods change that state later. The saved mute and the sound button share SwitchMusic, and the
 * saved and the tapped quality share SetToggles. In Start and PlayClick a missing reference ends
 * the method at that point, so the order of steps decides what still happens.
 */
#include "game/menus/MainMenu1.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/net/Net.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/gameplay/SceneRef.h"
#include "game/menus/MusicManager.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr int kMenuDefaultQuality = 1;  // a menu that never saw a choice starts on medium
constexpr float kSoundPictureDelay = 1.0f;
const glm::vec4 kSoundOnColor{1, 1, 1, 1};
const glm::vec4 kSoundOffColor{0.5f, 0.5f, 0.5f, 1};

bool ShowCoins(const Ref<Text>& label, const Component& owner, const char* what) {
    Text* t = Need(label, owner, what);
    if (!t) return false;
    t->SetText(std::to_string(Prefs::Get().GetInt(keys::BusTotalCoins)));
    return true;
}

}  // namespace

void MainMenu1::OnEnable() {
    if (!Show(vehiclecamerasel, false, *this, "vehiclecamerasel")) return;
    if (!jp) return;
    jp->showIcons();
}

// The steps form a chain: the first that fails ends Start, and those after it, down to the saved
// mute and quality, are skipped. If Show fails for Loading, for example, the panels before it are
// already hidden but TotalCoins is not filled in.
void MainMenu1::Start() {
    if (!Need(jp, *this, "jp")) return;
    jp->showIconInMain = true;
    jp->showIcons();

    if (!ShowCoins(gemsvalue, *this, "gemsvalue")) return;

    // Whatever was open when the player left (a drive, the app), the menu comes back on its
    // first page.
    if (!Show(RotationObj, false, *this, "RotationObj")) return;
    if (!Show(VehicleSlection3D, false, *this, "VehicleSlection3D")) return;
    if (!Show(SettingController, false, *this, "SettingController")) return;
    if (!Show(BusSelection, false, *this, "BusSelection")) return;
    if (!Show(EnvSelection, false, *this, "EnvSelection")) return;
    if (!Show(LevelSelection, false, *this, "LevelSelection")) return;
    if (!Show(Loading, false, *this, "Loading")) return;

    if (!ShowCoins(TotalCoins, *this, "TotalCoins")) return;

    Image* picture = SoundPicture("Start");
    if (!picture) return;
    // SwitchMusic flips the state, so it may run only from Count 0: a saved 1 then turns the music
    // off, greys the picture and sets Count to 1. Called with Count already 1, it would turn the
    // sound back on.
    if (Count == 0 && Prefs::Get().GetInt(keys::SoundOff) == 1) SwitchMusic();
    picture->SetEnabled(false);
    StartCoroutine(Name(routines::soundImage));

    // Until Play has been pressed once, a new player meets the quality choice first.
    if (Prefs::Get().GetInt(keys::setting) == 0 && !Show(SettingController, true, *this, "SettingController")) return;

    graphic_settings();
}

Routine MainMenu1::soundImage() {
    co_await WaitForSeconds(kSoundPictureDelay);
    // The picture is looked up again after the wait rather than carried across it, since it may
    // have gone in the meantime.
    if (Image* picture = SoundPicture("soundImage")) picture->SetEnabled(true);
}

void MainMenu1::PlayClick() {
    if (!Need(jp, *this, "jp")) return;
    jp->showIconInMain = false;
    if (!Show(vehiclecamerasel, true, *this, "vehiclecamerasel")) return;
    if (!Show(BusSelection, true, *this, "BusSelection")) return;
    if (!Show(Mainmenu, false, *this, "Mainmenu")) return;
    if (!Show(RotationObj, true, *this, "RotationObj")) return;
    if (!Show(VehicleSlection3D, true, *this, "VehicleSlection3D")) return;
    Image* picture = SoundPicture("PlayClick");
    if (!picture) return;
    picture->SetEnabled(false);
    // Written last, so the first-run settings panel is retired only when the steps above have
    // worked: the next Start then reads 1 instead of 0 and leaves the panel closed.
    Prefs::Get().SetInt(keys::setting, 1);
}

void MainMenu1::SettingClick() {
    if (!Click()) return;
    Show(SettingController, true, *this, "SettingController");
}

GameObject* MainMenu1::MenuMusic() const {
    GameObject* mine = SoundOnOff.get();
    MusicManager* live = MusicManager::instance.get();
    if (!live || live->gameObject()->destroying()) return mine;
    GameObject* survivor = live->gameObject();
    // Ours is kept in three cases: it is the surviving object itself, it sits beneath it, or it
    // has no MusicManager above it and so was not part of a duplicate.
    if (mine && (mine == survivor || survivor->IsAncestorOf(mine) || !mine->GetComponentInParent<MusicManager>()))
        return mine;
    // Ours came with this visit's copy of the music, which removed itself as a duplicate: the
    // music that plays is the one that lived on from the first visit.
    AudioSource* music = survivor->GetComponentInChildren<AudioSource>(true);
    return music ? music->gameObject() : mine;
}

void MainMenu1::sounds() {
    if (!Click()) return;
    SwitchMusic();
}

// Count doubles as the saved value, 0 for on and 1 for off: one call goes from 0 to 1 and stores
// 1, the next goes back to 0 and stores 0. With another value in Count nothing is switched or
// saved.
void MainMenu1::SwitchMusic() {
    GameObject* music = MenuMusic();
    if (!Need(music, *this, "SoundOnOff")) return;
    if (Count == 0) {
        music->SetActive(false);
        Image* picture = SoundPicture("sounds");
        if (!picture) return;
        picture->color = kSoundOffColor;
        Count = 1;
    } else if (Count == 1) {
        music->SetActive(true);
        Image* picture = SoundPicture("sounds");
        if (!picture) return;
        picture->color = kSoundOnColor;
        Count = 0;
    } else {
        return;
    }
    // Players expect the switch kept from one start of the game to the next.
    Prefs::Get().SetInt(keys::SoundOff, Count);
}

// With a = 2 and gb3 on, the toggles become off, off, on, and level 2 is applied and saved. With
// gb3 off, or with a = 5, only check_back runs and nothing is saved.
void MainMenu1::change_graphics(int a) {
    if (!Click()) return;
    // Only the toggle that was just switched on counts; one switched off (or a stray index) only
    // decides whether the panel may be left.
    const Ref<Toggle>* chosen = a == 0 ? &gb1 : a == 1 ? &gb2 : a == 2 ? &gb3 : nullptr;
    if (chosen) {
        Toggle* t = Need(*chosen, *this, "a quality toggle");
        if (!t) return;
        if (t->isOn) {
            if (!SetToggles(a == 0, a == 1, a == 2)) return;
            check_back();
            QualitySettings::SetQualityLevel(a);
            Prefs::Get().SetInt(keys::graphics, a);
            return;
        }
    }
    check_back();
}

void MainMenu1::check_back() {
    if (!Click()) return;
    // Read in the order low, medium, high, stopping at the first one that is on.
    bool anyOn = false;
    // Toggles after the first one that is on are not looked at, not even for being set. A missing
    // toggle met before that returns early and leaves the back button as it was.
    for (const Ref<Toggle>* t : {&gb1, &gb2, &gb3}) {
        if (!Need(*t, *this, "a quality toggle")) return;
        if (t->get()->isOn) {
            anyOn = true;
            break;
        }
    }
    Show(backbutton, anyOn, *this, "backbutton");
}

void MainMenu1::RateUs() {
    if (!Click()) return;
    Net::OpenLink(Net::StoreLink(Net::AppId()));
}

void MainMenu1::MoreAppsClick() {
    if (!Click()) return;
    Net::OpenLink(MoreAppsLink);
}

void MainMenu1::GameExit() {
    if (!Click()) return;
    Show(gameexit, true, *this, "gameexit");
}

void MainMenu1::Yes() {
    if (!Click()) return;
    Log::Info("MainMenu1: quitting");
    Screen::Get().quitRequested = true;
}

void MainMenu1::no() {
    if (!Click()) return;
    Show(gameexit, false, *this, "gameexit");
}

// Applies the stored level without writing it back: a player who never chose gets level 1, with
// the toggles off, on, off, and the key stays unset. The toggles come first, so if one is missing
// the renderer keeps its current level.
void MainMenu1::graphic_settings() {
    const int level = Prefs::Get().GetInt(keys::graphics, kMenuDefaultQuality);
    if (level < 0 || level >= QualitySettings::kLevels) return;  // an unknown value changes nothing
    if (!SetToggles(level == 0, level == 1, level == 2)) return;
    QualitySettings::SetQualityLevel(level);
}

// Only a missing controller stops the caller. A controller without an audio source still gives
// true, because ButtonClick then just stays silent.
bool MainMenu1::Click() {
    SoundController* s = Need(soundController, *this, "soundController");
    if (!s) return false;
    s->ButtonClick();
    return true;
}

Image* MainMenu1::SoundPicture(const char* who) {
    GameObject* o = Need(SoundImage, *this, "SoundImage");
    // The joined string is a temporary that lives until this full expression ends, so its c_str is
    // valid during the Need call but not afterwards.
    return o ? Need(o->GetComponent<Image>(), *this, (std::string(who) + ": SoundImage's picture").c_str()) : nullptr;
}

bool MainMenu1::SetToggles(bool low, bool medium, bool high) {
    // Without notifying: the toggles' own bindings call change_graphics, and putting the choice
    // on screen must not play clicks or save again.
    const std::pair<const Ref<Toggle>*, bool> wanted[] = {{&gb1, low}, {&gb2, medium}, {&gb3, high}};
    // Works in order, so when gb3 is missing, gb1 and gb2 have already taken their new values by
    // the time false is returned.
    for (const auto& [t, on] : wanted) {
        if (!Need(*t, *this, "a quality toggle")) return false;
        t->get()->SetIsOnWithoutNotify(on);
    }
    return true;
}

// soundImage is listed with the button methods because Start launches it by name instead of
// calling it.
void MainMenu1::Describe(Reflect<MainMenu1>& r) {
    r.field("gemsvalue", &MainMenu1::gemsvalue)
        .field("BusSelection", &MainMenu1::BusSelection)
        .field("EnvSelection", &MainMenu1::EnvSelection)
        .field("LevelSelection", &MainMenu1::LevelSelection)
        .field("Loading", &MainMenu1::Loading)
        .field("TotalCoins", &MainMenu1::TotalCoins)
        .field("SettingController", &MainMenu1::SettingController)
        .field("RotationObj", &MainMenu1::RotationObj)
        .field("Mainmenu", &MainMenu1::Mainmenu)
        .field("VehicleSlection3D", &MainMenu1::VehicleSlection3D)
        .field("Count", &MainMenu1::Count)
        .field("SoundOnOff", &MainMenu1::SoundOnOff)
        .field("SoundImage", &MainMenu1::SoundImage)
        .field("gameexit", &MainMenu1::gameexit)
        .field("gb1", &MainMenu1::gb1)
        .field("gb2", &MainMenu1::gb2)
        .field("gb3", &MainMenu1::gb3)
        .field("vehiclecamerasel", &MainMenu1::vehiclecamerasel)
        .field("soundController", &MainMenu1::soundController)
        .field("jp", &MainMenu1::jp)
        .field("backbutton", &MainMenu1::backbutton)
        .field("MoreAppsLink", &MainMenu1::MoreAppsLink)
        .method("PlayClick", &MainMenu1::PlayClick)
        .method("SettingClick", &MainMenu1::SettingClick)
        .method("sounds", &MainMenu1::sounds)
        .method("change_graphics", &MainMenu1::change_graphics)
        .method("check_back", &MainMenu1::check_back)
        .method("RateUs", &MainMenu1::RateUs)
        .method("MoreAppsClick", &MainMenu1::MoreAppsClick)
        .method("GameExit", &MainMenu1::GameExit)
        .method("Yes", &MainMenu1::Yes)
        .method("no", &MainMenu1::no)
        .method("graphic_settings", &MainMenu1::graphic_settings)
        .method("soundImage", &MainMenu1::soundImage);
}
RR_REGISTER(MainMenu1)

}  // namespace rr::game
