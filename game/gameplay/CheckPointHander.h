#pragma once
// The root of a checkpoint objective: reveals the first checkpoint of the chain and shows the counter
// with "0 / total" as the drive starts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace rr::game {

class CheckPointHander : public Component {
    RR_TYPE(CheckPointHander)
public:
    std::vector<Ref<GameObject>> CheckPoints;  ///< the checkpoints in chain order; entry 0 comes first
    Ref<GameObject> CheckPointTarget;  ///< counter panel
    int currentTargetCount = 0;  ///< checkpoints passed
    int maxTargetCount = 0;      ///< checkpoints in all: the children of this object
    Ref<Text> TargetText;        ///< "passed / total"

    /// Reveals the first checkpoint and shows the counter.
    void Start() override;
    /// Shows the counter panel and counts the checkpoints.
    void InitTargets();
    /// One more checkpoint passed.
    void UpdateTargetCount();

private:
    void ShowCount();
};

}  // namespace rr::game
