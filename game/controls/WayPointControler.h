#pragma once
// The end of the criminal's getaway route: the criminal getting there uncaught loses the chase.
#include "engine/core/Component.h"

namespace rr::game {

class EnemyScript;

class WayPointControler : public Component {
    RR_TYPE(WayPointControler)
public:
    Ref<GameObject> TimesUp;   ///< the chase-lost panel
    Ref<EnemyScript> Enemyobj; ///< the criminal, looked up on the first frame

    /// Finds the criminal.
    void Start() override;
    /// The uncaught criminal arriving shows the chase-lost panel.
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace rr::game
