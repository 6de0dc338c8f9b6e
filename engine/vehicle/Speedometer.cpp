/*
 * Finds the vehicle and the label if they are not set, then writes the rounded speed whenever the
 * whole figure differs from the last one shown.
 */
#include "engine/vehicle/Speedometer.h"

#include <cmath>

#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"

namespace rr {

void Speedometer::Update() {
    if (!vehicle)
        if (GameObject* player = playerLookup_.Get("Player")) vehicle = player->GetComponent<VehicleController>();
    if (!label) label = GetComponent<Text>();
    if (!vehicle || !label) return;
    const int kmh = static_cast<int>(std::lround(std::max(vehicle->speed, 0.0f)));
    // The speed is clamped at zero, so the initial -1 never matches and the first figure is
    // written.
    if (kmh == shown_) return;
    shown_ = kmh;
    label->SetText(std::to_string(kmh) + suffix);
}

void Speedometer::Describe(Reflect<Speedometer>& r) {
    r.field("vehicle", &Speedometer::vehicle).field("label", &Speedometer::label).field("suffix", &Speedometer::suffix);
}
RR_REGISTER(Speedometer)

}  // namespace rr
