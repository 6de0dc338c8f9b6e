#pragma once
// Task 3's opening: ten seconds of a staged fight seen through its own camera, with the regular
// drive objects out of the way; six seconds in, the mover sets off.
#include <vector>

#include "engine/core/Component.h"
#include "game/world/MoveScript.h"

namespace rr::game {

class InitialObjectOfLev3 : public Component {
    RR_TYPE(InitialObjectOfLev3)
public:
    Ref<GameObject> InitialCam;                   ///< the opening camera
    std::vector<Ref<GameObject>> ObjectsToHideFirst;  ///< regular objects hidden during the opening
    Ref<GameObject> FightingObjects;              ///< the staged fight
    Ref<rr::game::MoveScript> MoveScript;         ///< the mover started 6 s in

    /// In task 3, starts the opening; in any other task switches its own object off for good.
    void Awake() override;
    /// 6 s in: the mover sets off.
    void Move();
    /// 10 s in: normal time, the regular objects back, the fight and its camera gone.
    void OriginalObjectsEnable();
};

}  // namespace rr::game
