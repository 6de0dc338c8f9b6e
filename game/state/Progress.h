#pragma once
// The player's progress rules that more than one screen applies: when a completion opens the next
// task, which vehicles are owned, and which saved choices a drive may start from.
//
// A vehicle can be bought in the showroom ("UnlockCarIndex" + index) and, for vehicles 1 and 2,
// also on the vehicle panel ("LockBus1", "LockBus2"). Both families stay, because saved games
// hold either; a vehicle counts as owned when either says so, and a purchase writes both.
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/state/GameKeys.h"

namespace rr::game::progress {

/// The last task whose completion still opens a task after it (task 19 has none).
inline constexpr int kLastUnlockingTask = 18;

/// True when completing `task` with the unlock counter at `counter` raises the counter: only the
/// newest unlocked task opens the next one, so replays of earlier tasks open nothing.
inline bool CompletionUnlocks(int task, int counter) { return task >= counter && task <= kLastUnlockingTask; }

/// The vehicle panel's key for vehicle `vehicle` ("LockBus1", "LockBus2"), or empty for the
/// vehicles that panel does not sell.
inline std::string_view BusKey(int vehicle) {
    return vehicle == 1 ? keys::LockBus1 : vehicle == 2 ? keys::LockBus2 : std::string_view();
}

/// True when the player owns vehicle `vehicle`, bought in the showroom or on the vehicle panel.
inline bool VehicleOwned(Prefs& prefs, int vehicle) {
    if (prefs.GetInt(keys::UnlockCarIndex(vehicle)) == 1) return true;
    const std::string_view bus = BusKey(vehicle);
    return !bus.empty() && prefs.GetInt(bus) != 0;
}

/// Records vehicle `vehicle` as owned in both key families.
inline void MarkVehicleOwned(Prefs& prefs, int vehicle) {
    prefs.SetInt(keys::UnlockCarIndex(vehicle), 1);
    if (const std::string_view bus = BusKey(vehicle); !bus.empty()) prefs.SetInt(bus, 1);
}

}  // namespace rr::game::progress
