#pragma once
// The fuel gauge of the tasks that hand the driver a limited tank. Each such task gets a tank
// good for so many metres of driving; the tank drains with the distance the vehicle covers and,
// a little, with the throttle held, and the gauge's bar shows what is left. When it runs dry the
// drive ends with the out-of-fuel panel. On every other task the gauge stays hidden and idle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TagLookup.h"

namespace rr {
class Image;
class VehicleController;
}  // namespace rr

namespace rr::game {

class FuelGauge : public Component {
    RR_TYPE(FuelGauge)
public:
    std::vector<float> taskFuel;        ///< by task number: metres a full tank drives; 0 or missing: no limit
    float gasBurn = 1.0f;               ///< metres of fuel burnt per second of full throttle, moving or not
    Ref<VehicleController> vehicle;     ///< the vehicle fuelled; empty: the one tagged "Player"
    Ref<Image> fill;                    ///< the bar; empty: the Image on this object
    Ref<GameObject> gauge;              ///< the panel, shown only on a task with a tank
    Ref<GameObject> Gpc;                ///< the gameplay controller; empty: "GamePlayController"

    /// Fills the tank for this drive's task, or hides the gauge.
    void Start() override;
    /// Burns fuel for this frame's driving.
    void Update() override;

    /// Metres of driving left in the tank.
    float fuel() const { return fuel_; }
    /// Metres a full tank drives on this task; 0 when the task has no limit.
    float capacity() const { return capacity_; }
    /// True once the tank has run dry.
    bool empty() const { return empty_; }

private:
    TagLookup playerLookup_;
    void Show();
    void RunDry();

    float capacity_ = 0;
    float fuel_ = 0;
    bool empty_ = false;
};

}  // namespace rr::game
