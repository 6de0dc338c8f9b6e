/*
 * Handles the sky dialogue by saving what the drive will read and then opening the next screen.
 * Green and mountain lead to the task panel, while snow picks its task itself and goes straight to
 * the loading spinner. Each button handler clicks first and does nothing more if the sound
 * controller is missing.
 */
#include "game/selection/JeepEnvSelection.h"

#include "engine/prefs/Prefs.h"
#include "game/selection/SelectionLook.h"
#include "game/state/GameKeys.h"

namespace rr::game {

namespace {
constexpr int kMountainSky = 2;  // the drive reads 0 forest, 1 sunset, 2 mountain
constexpr int kSnowTask = 8;     // the snow environment is task 8's own
}  // namespace

void JeepEnvSelection::Start() {
    if (!Show(LevelSelection, false, *this, "LevelSelection")) return;
    if (!Show(SelectionScene, false, *this, "SelectionScene")) return;
    if (!Show(RotationObj, false, *this, "RotationObj")) return;
    // The result is ignored here, so missing vehicle models do not keep the rain switch from being
    // set.
    Show(VehicleSelection3D, false, *this, "VehicleSelection3D");
    // Set without notifying, so that showing the saved choice does not count as a tap, with its
    // click and another save. A saved value other than 1 shows as off.
    if (Toggle* rain = Need(RainToggle, *this, "RainToggle"))
        rain->SetIsOnWithoutNotify(Prefs::Get().GetInt(keys::RainSet) == 1);
}

void JeepEnvSelection::GreenEnvSelectButtonOnClick() {
    if (!look::Click(soundController, *this)) return;
    Show(LevelSelection, true, *this, "LevelSelection");
}

void JeepEnvSelection::MountainSelection() {
    if (!look::Click(soundController, *this)) return;
    // Saved before the task panel opens, so the sky is settled whichever task is picked there.
    Prefs::Get().SetInt(keys::Jungle, kMountainSky);
    Show(LevelSelection, true, *this, "LevelSelection");
}

void JeepEnvSelection::SnowEnvSelectButtonOnClick() {
    if (!look::Click(soundController, *this)) return;
    // The task must be saved before the spinner appears, because the spinner starts the drive. The
    // saved sky is not changed.
    Prefs::Get().SetInt(keys::SelectedTask, kSnowTask);
    Show(LoadingSpine, true, *this, "LoadingSpine");
}

// Brings back the stage and the vehicle models that Start hid; without them the vehicle page would
// return with an empty showroom.
void JeepEnvSelection::CloseDialogue() {
    if (!look::Click(soundController, *this)) return;
    gameObject()->SetActive(false);
    if (!Show(AutoSelection, true, *this, "AutoSelection")) return;
    if (!Show(RotationObj, true, *this, "RotationObj")) return;
    Show(VehicleSelection3D, true, *this, "VehicleSelection3D");
}

void JeepEnvSelection::RainSwitch(bool on) {
    if (!look::Click(soundController, *this)) return;
    // Stores exactly 1 or 0, the form that Start compares against.
    Prefs::Get().SetInt(keys::RainSet, on ? 1 : 0);
}

void JeepEnvSelection::Describe(Reflect<JeepEnvSelection>& r) {
    r.field("AutoSelection", &JeepEnvSelection::AutoSelection)
        .field("SelectionScene", &JeepEnvSelection::SelectionScene)
        .field("RotationObj", &JeepEnvSelection::RotationObj)
        .field("LoadingSpine", &JeepEnvSelection::LoadingSpine)
        .field("LevelSelection", &JeepEnvSelection::LevelSelection)
        .field("VehicleSelection3D", &JeepEnvSelection::VehicleSelection3D)
        .field("soundController", &JeepEnvSelection::soundController)
        .field("RainToggle", &JeepEnvSelection::RainToggle)
        .method("GreenEnvSelectButtonOnClick", &JeepEnvSelection::GreenEnvSelectButtonOnClick)
        .method("MountainSelection", &JeepEnvSelection::MountainSelection)
        .method("SnowEnvSelectButtonOnClick", &JeepEnvSelection::SnowEnvSelectButtonOnClick)
        .method("CloseDialogue", &JeepEnvSelection::CloseDialogue)
        .method("RainSwitch", &JeepEnvSelection::RainSwitch);
}

RR_REGISTER(JeepEnvSelection)

}  // namespace rr::game
