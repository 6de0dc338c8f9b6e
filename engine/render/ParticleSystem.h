#pragma once
// A simple particle piece: a fixed number of small shapes (rain streaks, snowflakes) falling
// through a box round its object at a steady velocity of game time, each one going back to the
// far side when it leaves the box, so the box is always full. The shapes are child objects drawn
// like any mesh in one material, so the renderer draws them all in one instanced batch. Put the
// object under the camera (or anything that moves with the player) to have the weather follow.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace rr {

class MeshRenderer;

class ParticleSystem : public Component {
    RR_TYPE(ParticleSystem)
public:
    int count = 150;                         ///< how many shapes, made when it first wakes (0..2000)
    glm::vec3 area{30, 16, 30};              ///< metres: the box, centred on the object
    glm::vec3 velocity{0, -18, 0};           ///< metres per game second, in the object's frame
    glm::vec3 size{0.03f, 0.6f, 0.03f};      ///< each shape, metres
    std::string mesh = "box";                ///< the shape's kind (see MeshRenderer)
    Ref<Material> material;                  ///< shared by every shape

    /// Makes the shapes, scattered through the box.
    void Awake() override;
    /// Moves them on by this frame's game time; a paused game holds them where they are.
    void Update() override;
    /// The shapes, for tests and tools.
    const std::vector<Ref<GameObject>>& particles() const { return particles_; }

private:
    std::vector<Ref<GameObject>> particles_;
};

}  // namespace rr
