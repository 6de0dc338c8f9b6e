/*
 * Lists the task record's fields for reflection and registers the type; the record has no
 * behaviour of its own.
 */
#include "game/gameplay/LevelInfoRickShaw.h"

namespace rr::game {

// A member left out of this chain is unknown to reflection, so a field added to the record needs
// an entry here too.
void LevelInfoRickShaw::Describe(Reflect<LevelInfoRickShaw>& r) {
    r.field("RickShawPosition", &LevelInfoRickShaw::RickShawPosition)
        .field("selectedAssetsIndex", &LevelInfoRickShaw::selectedAssetsIndex)
        .field("selectedPassengerIndex", &LevelInfoRickShaw::selectedPassengerIndex)
        .field("LTime", &LevelInfoRickShaw::LTime)
        .field("TampoIndex", &LevelInfoRickShaw::TampoIndex)
        .field("isObjectCollection", &LevelInfoRickShaw::isObjectCollection)
        .field("isPhotoCaptured", &LevelInfoRickShaw::isPhotoCaptured)
        .field("isCheckpoint", &LevelInfoRickShaw::isCheckpoint)
        .field("LevelHelpText", &LevelInfoRickShaw::LevelHelpText)
        .field("ObjectiveText", &LevelInfoRickShaw::ObjectiveText);
}
RR_REGISTER(LevelInfoRickShaw)

}  // namespace rr::game
