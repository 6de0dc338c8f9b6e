#pragma once
// Where the loading screen goes on to: the scene it names after one of the scenes listed, the
// loading screen's own choice after any other. The farm's level list and level both load
// "loading" to reach the farm level; everything else that loads it is on its way to the drive.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rr::game {

class LoadingRoute : public Component {
    RR_TYPE(LoadingRoute)
public:
    std::vector<std::string> after;  ///< scenes from which this route is taken
    std::string LevelName;           ///< the scene loaded then

    /// Before the load starts: points the LoadingManager on this object at LevelName when the
    /// scene before was one of `after`.
    void Awake() override;
};

}  // namespace rr::game
