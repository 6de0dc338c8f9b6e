#pragma once
// The root of an object-collection objective: reveals the first object of the chain, and a second
// after the drive starts shows the counter and the timer display with "0 / total".
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace rr::game {

class ObjectsHander : public Component {
    RR_TYPE(ObjectsHander)
public:
    std::vector<Ref<GameObject>> Objects;  ///< the objects in chain order; entry 0 comes first
    Ref<GameObject> ObjectTimer;           ///< timer display shown with the counter
    Ref<GameObject> ObjectTarget;          ///< counter panel
    int currentTargetCount = 0;            ///< objects collected
    int maxTargetCount = 0;                ///< objects in all: the children of this object
    Ref<Text> TargetText;                  ///< "collected / total"

    /// Reveals the first object and shows the counter a second later.
    void Start() override;
    /// Shows the counter panel and the timer display and counts the objects.
    void InitTargets();
    /// One more object collected.
    void UpdateTargetCount();

private:
    void ShowCount();
};

}  // namespace rr::game
