#pragma once
// The wide-view button: pressing it opens the main camera's view to 130 degrees for the rest of
// the drive.
#include "engine/core/Component.h"

namespace rr::game {

class Boots : public Component {
    RR_TYPE(Boots)
public:
    /// Bound to the button's press: the main camera's field of view becomes 130 degrees.
    void onpointer();
};

}  // namespace rr::game
