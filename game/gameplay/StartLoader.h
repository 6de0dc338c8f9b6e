#pragma once
// Loads the task's cargo onto the vehicle on its own: a moment after the drive is set up, once
// the chosen vehicle has come to rest at its start, the crates appear on the bed and the cargo
// counter reads from the first second of the drive. Sits beside the controller.
#include <string_view>

#include "engine/core/Component.h"

namespace rr::game {

class TruckGamePlay;

class StartLoader : public Component {
    RR_TYPE(StartLoader)
public:
    /// Scheduled call that loads the cargo.
    static constexpr std::string_view kLoadCargo = "LoadCargo";

    Ref<TruckGamePlay> controller;  ///< the controller that loads; empty: the one on "GamePlayController"
    float delay = 0.5f;             ///< game seconds after the set-up before the cargo goes on

    /// Schedules the loading.
    void Start() override;
    /// Loads the task's cargo set and fills the counter; only the first call loads.
    void LoadCargo();

    /// True once the cargo has been loaded.
    bool loaded() const { return loaded_; }

private:
    bool loaded_ = false;
};

}  // namespace rr::game
