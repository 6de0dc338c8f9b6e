#pragma once
// The start of a farm level: keeps only the current level's items and map, and puts the player
// on that level's start marker. The level number is class-wide: the level list and the level
// manager's next level set it, and it lasts across scene loads while the game runs.
#include <vector>

#include "engine/core/Component.h"

namespace rr::game {

class PlayerPositionManager : public Component {
    RR_TYPE(PlayerPositionManager)
public:
    std::vector<Ref<GameObject>> playerPositions;  ///< start markers, one per level
    std::vector<Ref<GameObject>> levelItems;       ///< each level's items, same indexing
    std::vector<Ref<GameObject>> maps;             ///< each level's map object, same indexing
    Ref<GameObject> playerHolder;                  ///< what carries the player; put on the marker
    int num = 0;                                   ///< not read

    /// The level to set up; 0 is the first.
    static inline int currentLevel = 0;

    /// Sets the current level up.
    void Start() override;
    /// Activates level `num`'s items and removes every other level's for good.
    void showHideLevelItems(int num);
    /// The same over the maps.
    void showMap(int num);
    /// Puts `playerHolder` on marker `num` and hides the other markers.
    void setPlayerPosition(int num);
};

}  // namespace rr::game
