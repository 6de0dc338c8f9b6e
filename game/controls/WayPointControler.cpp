/*
 * Looks the tagged criminal up once at start, then shows the chase-lost panel when a collider with
 * that tag enters the trigger while the criminal's CollisionFlage is still unset.
 */
#include "game/controls/WayPointControler.h"

#include "engine/physics/Collider.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"
#include "game/world/EnemyScript.h"

namespace rr::game {

void WayPointControler::Start() {
    GameObject* criminal = GameObject::FindWithTag(tags::Enemy);
    Enemyobj = criminal ? criminal->GetComponent<EnemyScript>() : nullptr;
}

void WayPointControler::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(tags::Enemy)) return;
    EnemyScript* criminal = Need(Enemyobj, *this, "Enemyobj");
    // A set CollisionFlage keeps the panel hidden even though the criminal has reached the
    // trigger.
    if (!criminal || criminal->CollisionFlage) return;
    Show(TimesUp, true, *this, "TimesUp");
}

void WayPointControler::Describe(Reflect<WayPointControler>& r) {
    r.field("TimesUp", &WayPointControler::TimesUp).field("Enemyobj", &WayPointControler::Enemyobj);
}

RR_REGISTER(WayPointControler)

}  // namespace rr::game
