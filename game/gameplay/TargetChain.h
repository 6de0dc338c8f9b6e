#pragma once
// What the three objective handlers (objects, photos, checkpoints) share: the first target of a
// chain is revealed and the rest hidden, and the counter reads "reached / total".
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/gameplay/SceneRef.h"

namespace rr::game {

/// Shows entry 0 of the chain and hides every other entry. An empty entry stops the walk there
/// (false, with a debug line).
inline bool RevealFirstTarget(const std::vector<Ref<GameObject>>& targets, const Component& owner) {
    for (size_t i = 0; i < targets.size(); ++i) {
        if (!Need(targets[i], owner, "an entry of the target list")) return false;
        targets[i]->SetActive(i == 0);
    }
    return true;
}

/// The counter text: reached, " / ", total, both in plain decimal.
inline std::string TargetCountText(int reached, int total) {
    return std::to_string(reached) + " / " + std::to_string(total);
}

}  // namespace rr::game
