#pragma once
// One task's record in the gameplay scene: where the vehicle starts, which cargo it carries,
// how long the first checkpoint leg may take, which objectives the task opens and its two texts.
// Pure data set in the scene; the gameplay controller lists one per task by task number.
#include <string>

#include "engine/core/Component.h"

namespace rr::game {

class LevelInfoRickShaw : public Component {
    RR_TYPE(LevelInfoRickShaw)
public:
    Ref<GameObject> RickShawPosition;  ///< start pose: the vehicle takes its position and rotation
    int selectedAssetsIndex = 0;       ///< which cargo set (child of the vehicle's cargo holder) is loaded
    int selectedPassengerIndex = 0;    ///< kept for the designers; nothing reads it
    float LTime = 0;                   ///< first checkpoint leg, in sixtieths of a second (1800 = 30 s)
    int TampoIndex = 0;                ///< kept for the designers; nothing reads it
    bool isObjectCollection = false;   ///< the task has objects to collect
    bool isPhotoCaptured = false;      ///< the task has photo spots
    bool isCheckpoint = false;         ///< the task has checkpoints against the clock
    std::string LevelHelpText;         ///< shown in the controller's ObjectiveText
    std::string ObjectiveText;         ///< shown in the controller's MainObjectiveText
};

}  // namespace rr::game
