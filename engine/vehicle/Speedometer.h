#pragma once
// The HUD's speed read-out: a label showing the player's vehicle speed in whole km/h.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TagLookup.h"

namespace rr {

class Text;
class VehicleController;

class Speedometer : public Component {
    RR_TYPE(Speedometer)
public:
    Ref<VehicleController> vehicle;  ///< the vehicle shown; empty: the one tagged "Player"
    Ref<Text> label;                 ///< where the figure goes; empty: the Text on this object
    std::string suffix = " km/h";    ///< written after the figure

    void Update() override;

private:
    TagLookup playerLookup_;
    int shown_ = -1;  // the label is rewritten only when the whole figure changes
};

}  // namespace rr
