#pragma once
// A prop a tap breaks: its broken version takes its place.
#include "engine/core/Component.h"

namespace rr::game {

class Broken : public Component {
    RR_TYPE(Broken)
public:
    Ref<GameObject> Destruction_Thing;  ///< the broken version, cloned where the prop stands

    /// Puts the broken version in the prop's place and removes the prop.
    void OnPointerTap() override;
};

}  // namespace rr::game
