#pragma once
// Where and in which look the drive happens: the environment chosen on the quick-drive panel
// ("SelectedEnv") may start the task from its own start area, and the snowy tasks and the snowy
// environments dress the world in the snow look; everything else drives in the green.
#include <vector>

#include "engine/core/Component.h"
#include "game/gameplay/TruckGamePlay.h"
#include "game/world/EnviormentSetting.h"

namespace rr::game {

class DriveEnvironment : public Component {
    RR_TYPE(DriveEnvironment)
public:
    Ref<EnviormentSetting> Setting;        ///< puts on the look
    Ref<TruckGamePlay> Gameplay;           ///< its level table gives each task's start
    std::vector<Ref<GameObject>> EnvStarts;  ///< start area by environment number; empty: the task's own start
    std::vector<int> SnowEnvs;             ///< environment numbers driven in the snow look
    std::vector<int> SnowTasks;            ///< task numbers driven in the snow look

    /// Before the controller places the vehicle: the chosen environment's start becomes the task's.
    void Awake() override;
    /// The look for this task and environment.
    void Start() override;

    /// The environment saved in "SelectedEnv", or 0 when it names none of EnvStarts.
    int env() const;
};

}  // namespace rr::game
