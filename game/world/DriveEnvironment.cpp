/*
 * Applies the saved environment and task to the scene in two steps. Awake overwrites the start
 * position in the selected task's level entry, and Start then asks Setting for the snow or the
 * green look. Both go through env(), so they agree on which environment is in force.
 */
#include "game/world/DriveEnvironment.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "game/gameplay/LevelInfoRickShaw.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

bool Holds(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

}  // namespace

int DriveEnvironment::env() const {
    const int n = Prefs::Get().GetInt(keys::SelectedEnv);
    // With three entries in EnvStarts, 2 is kept while 3 and -1 become 0. An empty list gives 0 as
    // well, so callers must still check the size before indexing.
    return n >= 0 && n < static_cast<int>(EnvStarts.size()) ? n : 0;
}

void DriveEnvironment::Awake() {
    const int n = env();
    GameObject* start = n < static_cast<int>(EnvStarts.size()) ? EnvStarts[static_cast<size_t>(n)].get() : nullptr;
    if (!start) return;  // the task's own start
    TruckGamePlay* gameplay = Need(Gameplay, *this, "Gameplay");
    if (!gameplay) return;
    const int task = Prefs::Get().GetInt(keys::SelectedTask);
    if (LevelInfoRickShaw* level = Entry(gameplay->Levels, task, *this, "Gameplay's Levels"))
        level->RickShawPosition = start;
}

void DriveEnvironment::Start() {
    EnviormentSetting* setting = Need(Setting, *this, "Setting");
    if (!setting) return;
    // Either list is enough: a task in SnowTasks gets snow whatever the environment.
    if (Holds(SnowEnvs, env()) || Holds(SnowTasks, Prefs::Get().GetInt(keys::SelectedTask))) setting->SnowEnviorment();
    else setting->GreenEnviorment();
}

void DriveEnvironment::Describe(Reflect<DriveEnvironment>& r) {
    r.field("Setting", &DriveEnvironment::Setting)
        .field("Gameplay", &DriveEnvironment::Gameplay)
        .field("EnvStarts", &DriveEnvironment::EnvStarts)
        .field("SnowEnvs", &DriveEnvironment::SnowEnvs)
        .field("SnowTasks", &DriveEnvironment::SnowTasks);
}

RR_REGISTER(DriveEnvironment)

}  // namespace rr::game
