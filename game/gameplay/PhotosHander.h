#pragma once
// The root of a photo objective: reveals the first photo spot of the chain and shows the counter
// with "0 / total" as the drive starts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace rr::game {

class PhotosHander : public Component {
    RR_TYPE(PhotosHander)
public:
    std::vector<Ref<GameObject>> Photos;  ///< the photo spots in chain order; entry 0 comes first
    Ref<GameObject> PhotoTarget;   ///< counter panel
    int currentTargetCount = 0;  ///< photo spots taken
    int maxTargetCount = 0;      ///< photo spots in all: the children of this object
    Ref<Text> TargetText;        ///< "taken / total"

    /// Reveals the first photo spot and shows the counter.
    void Start() override;
    /// Shows the counter panel and counts the photo spots.
    void InitTargets();
    /// One more photo spot taken.
    void UpdateTargetCount();

private:
    void ShowCount();
};

}  // namespace rr::game
