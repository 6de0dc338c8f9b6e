/*
 * Walks the five jeep references once at start and sets the avoidance flag on each rule found; an
 * unset one is skipped without stopping the rest.
 */
#include "game/world/TrafficEnablingCheck.h"

#include "game/gameplay/SceneRef.h"

namespace rr::game {

void TrafficEnablingCheck::Start() {
    // Holds pointers to the members, paired with their names so that Need can say which one it was
    // asked for.
    const std::pair<Ref<AvoidFromTrafficScript>*, const char*> jeeps[] = {
        {&Jeep1, "Jeep1"}, {&Jeep2, "Jeep2"}, {&Jeep3, "Jeep3"}, {&Jeep4, "Jeep4"}, {&Jeep5, "Jeep5"}};
    for (const auto& [jeep, field] : jeeps)
        if (AvoidFromTrafficScript* rule = Need(*jeep, *this, field)) rule->IsTrafficAvoidCheck = true;
}

void TrafficEnablingCheck::Describe(Reflect<TrafficEnablingCheck>& r) {
    r.field("Jeep1", &TrafficEnablingCheck::Jeep1)
        .field("Jeep2", &TrafficEnablingCheck::Jeep2)
        .field("Jeep3", &TrafficEnablingCheck::Jeep3)
        .field("Jeep4", &TrafficEnablingCheck::Jeep4)
        .field("Jeep5", &TrafficEnablingCheck::Jeep5);
}

RR_REGISTER(TrafficEnablingCheck)

}  // namespace rr::game
