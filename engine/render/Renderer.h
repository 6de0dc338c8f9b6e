#pragma once
// What every drawn thing has: a material (swappable at run time), shadow flags and a tint. Its
// layer is its object's layer; a camera draws it when its culling mask has that layer's bit.
// Renderers are live while enabled on an active object, like any component.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/LiveSet.h"
#include "engine/render/Material.h"

namespace rr {

class Renderer : public Component {
    RR_TYPE(Renderer)
public:
    Ref<Material> material;         ///< null draws plain white, lit
    bool castShadows = true;        ///< seen by the sun's shadow map
    bool receiveShadows = true;     ///< darkened where the sun's shadow falls
    glm::vec4 color{1, 1, 1, 1};    ///< this renderer's own tint over the material's colour

    /// Swaps the material; takes effect at the next frame drawn.
    void SetMaterial(Material* m) { material = m; }
    /// The same from a binding: the first Material on that object (none clears it).
    void SetMaterialByObject(GameObject* materialObject);
    Material* sharedMaterial() const { return material.get(); }
    /// Its object's layer (0..31).
    int layer() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Every live renderer, meshes and sprites alike.
    static LiveSet<Renderer>& live();

protected:
    /// Concrete renderers only.
    Renderer() = default;

private:
    friend class FrameBuilder;
    int liveSlot_ = -1;
    // Whether it has moved since it came alive, as the frame builder saw it (a map's picture
    // holds only what never moves).
    uint64_t seenChanges_ = ~uint64_t(0);
    bool moved_ = false;
};

}  // namespace rr
