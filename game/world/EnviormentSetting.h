#pragma once
// The drive's two looks, green and snow: each swaps the materials of the road, ground, trees,
// wood, parking areas, road ends, rocks and homes and shows the matching map. It also switches
// the rain on or off as the player chose in the menu.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace rr::game {

class EnviormentSetting : public Component {
    RR_TYPE(EnviormentSetting)
public:
    Ref<Material> SnowRoad, SnowGround, SnowTrees, SnowRocks, SnowHomes, SnowWood, SnowParkingArea, SnowRoadEnd;  ///< the snow look
    Ref<Material> GreenRoad, GreenGround, GreenTrees, GreenRocks, GreenHomes, GreenWood, GreenParkingArea,
        GreenRoadEnd;  ///< the green look
    std::vector<Ref<GameObject>> Road, Ground, Trees, Wood, ParkingArea, RoadEnd, Rocks, Homes;  ///< objects with a renderer, by group
    Ref<GameObject> GreenMap;    ///< shown with the green look
    Ref<GameObject> SnowMap;     ///< shown with the snow look
    Ref<GameObject> RainActive;  ///< the rain: particles and sound
    Ref<GameObject> BlackOut;    ///< the black-out overlay shown while the look changes
    static inline bool isGreenEnviorment = false;  ///< one value for every instance; nothing sets it

    /// "RainSet" 1 shows the rain, 0 (or never set) hides it, anything else leaves it as placed.
    void Start() override;
    /// Every group in its green material, the green map shown.
    void GreenEnviorment();
    /// Every group in its snow material, the snow map shown.
    void SnowEnviorment();
    /// The black-out, and the green look while isGreenEnviorment is set.
    void ChangeEnviorment();

private:
    struct Group {
        std::vector<Ref<GameObject>> EnviormentSetting::*objects;
        Ref<Material> EnviormentSetting::*snow;
        Ref<Material> EnviormentSetting::*green;
        const char* name;
    };
    void Apply(bool snow);
};

}  // namespace rr::game
