#pragma once
// A farm vehicle's tank and who drives it. Parked, it takes no controls and burns nothing; when
// the farmer gets in ("StartComsumption") it answers the driving controls, the vehicle camera
// follows it, it becomes the player's vehicle and the tank drains with the throttle (a little
// even at idle). Getting out ("StopComsumption") parks it again. A dry tank cuts the engine and
// fails the level.
#include "engine/core/Component.h"

namespace rr {
class Image;
class VehicleCamera;
class VehicleController;
}  // namespace rr

namespace rr::game {

class GameManager;

class FuelConsumption : public Component {
    RR_TYPE(FuelConsumption)
public:
    float fuel = 100;               ///< litres in the tank
    float capacity = 100;           ///< litres when full
    float idleBurn = 0.2f;          ///< litres per second with the engine running
    float gasBurn = 1.5f;           ///< further litres per second at full throttle
    Ref<Image> fill;                ///< the gauge's bar
    Ref<VehicleCamera> vehicleCamera;  ///< the camera that follows whatever is driven
    Ref<GameManager> gameManager;   ///< told when the tank runs dry; empty: the scene's

    /// Parked: no controls.
    void Start() override;
    /// Burns fuel while driven.
    void Update() override;
    /// The farmer got in.
    void StartComsumption();
    /// The farmer got out.
    void StopComsumption();
    /// True while the farmer drives it.
    bool burning() const { return burning_; }

private:
    VehicleController* Vehicle();
    void Show();
    bool burning_ = false;
    bool dry_ = false;
};

}  // namespace rr::game
