/*
 * Dresses the scene by swapping materials on groups of objects and switching between two maps.
 * GreenEnviorment and SnowEnviorment both run Apply, which walks a table pairing each object group
 * with its two materials and then sets the maps. Start handles only the rain, so the look stays as
 * placed until one of the look methods is called.
 */
#include "game/world/EnviormentSetting.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {

void EnviormentSetting::Start() {
    const int rain = Prefs::Get().GetInt(keys::RainSet);
    if (rain == 0) Show(RainActive, false, *this, "RainActive");
    else if (rain == 1) Show(RainActive, true, *this, "RainActive");
}

void EnviormentSetting::GreenEnviorment() { Apply(false); }

void EnviormentSetting::SnowEnviorment() { Apply(true); }

// The overlay comes first: if it cannot be shown, the look is left untouched. With the flag false,
// the overlay is all that changes.
void EnviormentSetting::ChangeEnviorment() {
    Log::Debug(std::string("EnviormentSetting: isGreenEnviorment ") + (isGreenEnviorment ? "true" : "false"));
    if (!Show(BlackOut, true, *this, "BlackOut")) return;
    if (isGreenEnviorment) GreenEnviorment();
}

void EnviormentSetting::Apply(bool snow) {
    using E = EnviormentSetting;
    // The rows hold member pointers, not objects, so one static table serves every instance and
    // Apply reads the fields through this. A new group needs a row here besides its fields and its
    // Describe entries.
    static const Group kGroups[] = {
        {&E::Road, &E::SnowRoad, &E::GreenRoad, "Road"},
        {&E::Ground, &E::SnowGround, &E::GreenGround, "Ground"},
        {&E::Trees, &E::SnowTrees, &E::GreenTrees, "Trees"},
        {&E::Wood, &E::SnowWood, &E::GreenWood, "Wood"},
        {&E::ParkingArea, &E::SnowParkingArea, &E::GreenParkingArea, "ParkingArea"},
        {&E::RoadEnd, &E::SnowRoadEnd, &E::GreenRoadEnd, "RoadEnd"},
        {&E::Rocks, &E::SnowRocks, &E::GreenRocks, "Rocks"},
        {&E::Homes, &E::SnowHomes, &E::GreenHomes, "Homes"},
    };
    for (const Group& g : kGroups) {
        // The material is looked up per object, so a group with no objects is passed over without
        // needing one.
        for (const Ref<GameObject>& o : this->*g.objects) {
            // A gap in a group stops the look there; what is already changed keeps the new material.
            GameObject* item = Need(o, *this, g.name);
            Renderer* r = item ? Need(item->GetComponent<Renderer>(), *this, "a renderer on a group object") : nullptr;
            Material* m = r ? Need(this->*(snow ? g.snow : g.green), *this, "the group's material") : nullptr;
            // Returning ends the whole pass, not just this group: a gap in Trees leaves Wood, the
            // later groups and both maps as they were.
            if (!m) return;
            r->SetMaterial(m);
        }
    }
    // For snow, GreenMap is hidden and then SnowMap shown; if the first step fails, the second is
    // not tried.
    if (!Show(GreenMap, !snow, *this, "GreenMap")) return;
    Show(SnowMap, snow, *this, "SnowMap");
}

void EnviormentSetting::Describe(Reflect<EnviormentSetting>& r) {
    using E = EnviormentSetting;
    r.field("SnowRoad", &E::SnowRoad).field("SnowGround", &E::SnowGround).field("SnowTrees", &E::SnowTrees)
        .field("SnowRocks", &E::SnowRocks).field("SnowHomes", &E::SnowHomes).field("SnowWood", &E::SnowWood)
        .field("SnowParkingArea", &E::SnowParkingArea).field("SnowRoadEnd", &E::SnowRoadEnd)
        .field("GreenRoad", &E::GreenRoad).field("GreenGround", &E::GreenGround).field("GreenTrees", &E::GreenTrees)
        .field("GreenRocks", &E::GreenRocks).field("GreenHomes", &E::GreenHomes).field("GreenWood", &E::GreenWood)
        .field("GreenParkingArea", &E::GreenParkingArea).field("GreenRoadEnd", &E::GreenRoadEnd)
        .field("Road", &E::Road).field("Ground", &E::Ground).field("Trees", &E::Trees).field("Wood", &E::Wood)
        .field("ParkingArea", &E::ParkingArea).field("RoadEnd", &E::RoadEnd).field("Rocks", &E::Rocks)
        .field("Homes", &E::Homes)
        .field("GreenMap", &E::GreenMap).field("SnowMap", &E::SnowMap).field("RainActive", &E::RainActive)
        .field("BlackOut", &E::BlackOut)
        .method("GreenEnviorment", &E::GreenEnviorment)
        .method("SnowEnviorment", &E::SnowEnviorment)
        .method("ChangeEnviorment", &E::ChangeEnviorment);
}

RR_REGISTER(EnviormentSetting)

}  // namespace rr::game
