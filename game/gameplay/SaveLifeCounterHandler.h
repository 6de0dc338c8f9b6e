#pragma once
// The continue dialog's countdown: 10 seconds to decide, one less each second down to 0, with
// the coin balance beside it. It runs while the dialog is shown and stops when it is hidden.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace rr::game {

class SaveLifeCounterHandler : public Component {
    RR_TYPE(SaveLifeCounterHandler)
public:
    Ref<Text> counterText;       ///< seconds left to decide
    Ref<Text> userCurrentCoins;  ///< the coin balance
    int counter = 0;             ///< seconds left, 10 down to 0

    /// Seconds the dialog counts down from.
    static constexpr int kSeconds = 10;

    /// The dialog opens: 10 shown, the balance shown, a second off every second.
    void OnEnable() override;
    /// The dialog closes: the countdown stops.
    void OnDisable() override;
    /// One second less, until 0.
    void ReduceTimer();
};

}  // namespace rr::game
