#pragma once
// The farm's three-way vehicle choice: a carousel of the three farm vehicles, each with its
// description; choosing one saves it and opens the level list.
#include <vector>

#include "engine/core/Component.h"

namespace rr::game {

class SelectionManager : public Component {
    RR_TYPE(SelectionManager)
public:
    std::vector<Ref<GameObject>> jets;          ///< the three vehicles on show
    std::vector<Ref<GameObject>> descriptions;  ///< one description per vehicle
    int index = 0;                              ///< the vehicle on show

    /// Normal time.
    void Awake() override;
    /// The previous vehicle, from the first round to the last.
    void moveLeft();
    /// The next vehicle, from the last round to the first.
    void moveRight();
    /// Shows only vehicle `number`.
    void showAndHide(int number);
    /// Shows only description `number`.
    void changeDiscription(int number);
    /// Saves vehicle `num` as "selectedJET" and loads "levels".
    void jetSelection(int num);
    /// Loads "StartMenu".
    void backToMain();
};

}  // namespace rr::game
