#pragma once
// The sky dialogue: green and mountain go on to the task panel (mountain also choosing the
// mountain sky for the drive), snow starts task 8 at once; its switch brings rain to the drives.
#include "engine/core/Component.h"
#include "engine/ui/Toggle.h"
#include "game/menus/SoundController.h"

namespace rr::game {

class JeepEnvSelection : public Component {
    RR_TYPE(JeepEnvSelection)
public:
    Ref<GameObject> AutoSelection;       ///< the vehicle page its close button returns to
    Ref<GameObject> SelectionScene;      ///< hidden on the first frame
    Ref<GameObject> RotationObj;         ///< the showroom's rotating stage
    Ref<GameObject> LoadingSpine;        ///< the loading spinner
    Ref<GameObject> LevelSelection;      ///< the task panel
    Ref<GameObject> VehicleSelection3D;  ///< the showroom's vehicle models
    Ref<SoundController> soundController;  ///< button clicks
    Ref<Toggle> RainToggle;              ///< the rain switch, showing the saved choice

    /// Hides the task panel and the showroom behind the dialogue; the rain switch shows "RainSet".
    void Start() override;

    /// Green: on to the task panel; the saved sky stays as it is.
    void GreenEnvSelectButtonOnClick();
    /// Mountain: the mountain sky for the drive, then the task panel.
    void MountainSelection();
    /// Snow: task 8 at once, through the loading spinner.
    void SnowEnvSelectButtonOnClick();
    /// Back to the vehicle page and its showroom.
    void CloseDialogue();
    /// The rain switch: rain in the drives from now on ("RainSet" 1), or none (0).
    void RainSwitch(bool on);
};

}  // namespace rr::game
