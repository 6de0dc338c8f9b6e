#pragma once
// A route pointer: while its target is far it sits a fixed distance from the vehicle in the
// target's direction, near the minimap's edge, and the target's own icon is hidden; once the
// target is within that distance the target's icon shows instead.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/TagLookup.h"

namespace rr {
class SpriteRenderer;
}

namespace rr::game {

class MidPoint : public Component {
    RR_TYPE(MidPoint)
public:
    Ref<GameObject> Player;             ///< the player's vehicle; looked up by the tag "Player" while missing
    Ref<GameObject> MapPoint;           ///< the object pointed at, set by its map point
    float Distance = 250;               ///< how far from the vehicle the pointer sits, and the range of the target's own icon
    Ref<SpriteRenderer> Image;          ///< the pointer's icon
    Ref<SpriteRenderer> MapPointImage;  ///< the target's own icon

    /// Takes its own icon and its target's.
    void Start() override;
    /// Places the pointer and chooses which icon shows.
    void Update() override;

    /// A plus x times the unit vector from A towards B; A itself when they coincide.
    static glm::vec3 LerpByDistance(const glm::vec3& A, const glm::vec3& B, float x);

private:
    TagLookup player_;
};

}  // namespace rr::game
