#pragma once
// Getting unstuck: a vehicle held against a wall with the gas down, or lying on its roof, for
// `stuckSeconds` shows the reset control on the HUD; a tap puts the vehicle, at rest, back on the
// road beside the last spot where it drove upright on its wheels: on its own side of the road,
// facing along it the way it was going (off the roads, on that spot, facing as it drove). The spot
// is a little older than the last one, so it is not the spot just in front of the wall it hit.
#include <deque>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/TagLookup.h"

namespace rr::game {

class StuckReset : public Component {
    RR_TYPE(StuckReset)
public:
    Ref<GameObject> resetButton;     ///< the HUD's reset control, shown while the vehicle is stuck
    std::string vehicleTag = "Player";  ///< the vehicle watched
    float stuckSeconds = 3;          ///< seconds stuck or upside down before the control shows
    float stuckTime = 0;             ///< read-only: seconds the vehicle has been stuck so far

    /// Watches the vehicle: keeps its safe spots, counts the time it is stuck.
    void Update() override;
    /// The reset control: back to the last safe spot, at rest; hides the control.
    void ResetVehicle();

private:
    struct Spot {
        glm::vec3 position;
        float yaw;  // degrees, the heading it was driving along
    };
    bool Stuck(GameObject& car) const;
    void KeepSpot(GameObject& car);
    TagLookup vehicle_;
    std::deque<Spot> spots_;
    float sinceSpot_ = 0;
};

}  // namespace rr::game
