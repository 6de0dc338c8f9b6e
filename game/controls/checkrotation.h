#pragma once
// Zone lights on stunt tracks: while the vehicle is inside a "cameratrigger" zone the head lights
// (the object tagged "HL") are on, inside a "cameratrigger1" zone the back lights (tagged "Bl");
// leaving the zone switches them off.
#include "engine/core/Component.h"

namespace rr::game {

class checkrotation : public Component {
    RR_TYPE(checkrotation)
public:
    Ref<GameObject> getheadlight;  ///< the object tagged "HL", as last found
    Ref<GameObject> getbacklight;  ///< the object tagged "Bl", as last found

    /// Every physics step inside a zone: its lights on.
    void OnTriggerStay(Collider* other) override;
    /// Out of a zone: its lights off.
    void OnTriggerExit(Collider* other) override;

private:
    void Switch(const Collider* other, bool on);
};

}  // namespace rr::game
