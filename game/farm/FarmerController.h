#pragma once
// The farmer on foot: sits on the walker, so its reach is measured from where the walker
// stands. Once a second it looks for a farm vehicle within reach and offers the get-in button;
// getting in swaps the joystick and walker for the driving controls and the vehicle camera and
// dresses the screen for that vehicle (icon, driver in the cab, fuel gauge); getting out puts
// the walker back beside the vehicle and undoes it all.
#include <vector>

#include "engine/core/Component.h"

namespace rr::game {

class FarmerController : public Component {
    RR_TYPE(FarmerController)
public:
    /// The vehicles that can be entered; the index is the kind: 0 tractor with trolley,
    /// 1 harvester, 2 tractor.
    std::vector<Ref<GameObject>> vehicles;
    Ref<GameObject> HarvestIcon;          ///< screen icon for the harvester
    Ref<GameObject> TractorIcon;          ///< screen icon for the tractor
    Ref<GameObject> TractorTralliIcon;    ///< screen icon for the tractor with trolley
    Ref<GameObject> selectedVehicle;      ///< the vehicle in reach, or being driven
    Ref<GameObject> Maincamera;           ///< the vehicle camera
    Ref<GameObject> Dude;                 ///< the walker
    float minDistanceFromVehicle = 10.0f;  ///< reach, in scene units (inclusive)
    Ref<GameObject> SelectButton;         ///< get in
    Ref<GameObject> DisSelectButton;      ///< get out
    Ref<GameObject> GamePlayController;   ///< told of the start and of each vehicle chosen
    Ref<GameObject> DriveController;      ///< the on-screen driving controls
    Ref<GameObject> JoyStick;             ///< the walker's joystick
    Ref<GameObject> TractorTralliMan;     ///< driver in the tractor with trolley
    Ref<GameObject> HarvestMan;           ///< driver in the harvester
    Ref<GameObject> TractorMan;           ///< driver in the tractor
    Ref<GameObject> TractorFuel;          ///< fuel gauge of the tractor
    Ref<GameObject> ThresherFuel;         ///< fuel gauge of the harvester
    Ref<GameObject> TractorTralliFuel;    ///< fuel gauge of the tractor with trolley
    bool isTractorTralli = false;         ///< driving the tractor with trolley
    bool isTractor = false;               ///< driving the tractor
    bool isThresher = false;              ///< driving the harvester
    bool isDudeDriver = false;            ///< the walker is in a vehicle

    /// The on-foot screen, the start message and the reach scan.
    void Start() override;
    /// No vehicle chosen, the walker shown, the scan started.
    void Init();
    /// The scan's tick, once a second.
    void VehicleUpdate();
    /// Offers the first vehicle in list order within reach, or none.
    void CalculateDistance();
    /// Gets into the vehicle in reach.
    void VehicleSelection();
    /// Gets out of the vehicle driven.
    void VehicleDisSelection();

private:
    void HideDressing();
};

}  // namespace rr::game
