#pragma once
// Runs scene-wired calls each time its object is switched on or off, so a panel can refresh
// what it shows every time it opens without a script of its own.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace rr {

class EnableEvents : public Component {
    RR_TYPE(EnableEvents)
public:
    Bindings onEnable;   ///< run each time it becomes enabled and active (the first time during the load)
    Bindings onDisable;  ///< run each time it stops being so (also just before destruction)

    /// Runs onEnable.
    void OnEnable() override;
    /// Runs onDisable.
    void OnDisable() override;
};

}  // namespace rr
