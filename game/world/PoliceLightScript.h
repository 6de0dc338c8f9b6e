#pragma once
// Marks a police car's light bar. The flashing itself is the scene's (an animator on the bar);
// the flag is kept for scenes that set it.
#include "engine/core/Component.h"

namespace rr::game {

class PoliceLightScript : public Component {
    RR_TYPE(PoliceLightScript)
public:
    bool flage = true;  ///< set by scenes; nothing reads it
};

}  // namespace rr::game
