#pragma once
// The menu guide of a player's first visits: pointing hints over Play, then the showroom's swipe
// hint (3 s), the vehicle choice hints and the task list hints, one step each time the menu's
// buttons reach it. The step is saved ("guideanimvalue"); at 4 the guide is over for good.
#include <vector>

#include "engine/core/Component.h"

namespace rr::game {

class guidescript : public Component {
    RR_TYPE(guidescript)
public:
    std::vector<Ref<GameObject>> mainmenuguideanim;           ///< two hints on the main page
    std::vector<Ref<GameObject>> carselectionswipeguideanim;  ///< the showroom's swipe hint
    std::vector<Ref<GameObject>> carselectionguideanim;       ///< two vehicle choice hints
    std::vector<Ref<GameObject>> levelselectionguideanim;     ///< two task list hints
    int guidevalue = 0;                                       ///< the guide's step, as saved

    /// The saved step; a first visit shows the main page's hints.
    void Start() override;
    /// Goes one step on (nothing at 4 or more).
    void animvaluechange();
    /// Shows both vehicle choice hints.
    void enableclick();
};

}  // namespace rr::game
