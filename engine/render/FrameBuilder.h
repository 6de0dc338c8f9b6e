#pragma once
// The part of drawing a frame that needs no GPU: gather the live renderers, cull them per camera,
// sort opaque ones by material and mesh into instanced batches, transparent ones back to front,
// and pick the lights and the sun's shadow box. The GL back-end only walks the result.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/geometry/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sky.h"

namespace rr {

/// Per drawn copy: where it is and its own tint.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 tint;
};

/// One instanced draw: `count` copies of a mesh in one material state.
struct DrawBatch {
    const MeshData* mesh = nullptr;
    const Texture* texture = nullptr;  ///< null: plain white
    glm::vec4 color{1};
    glm::vec3 emission{0};
    bool lit = true;
    bool transparent = false;
    bool receiveShadows = true;
    uint32_t first = 0;  ///< into FrameData::instances
    uint32_t count = 0;
};

/// A lamp as the shader wants it.
struct LightData {
    glm::vec3 position{0};
    float range = 10;
    glm::vec3 color{0};       ///< times intensity
    bool spot = false;
    glm::vec3 direction{0, 0, 1};
    float cosOuter = -1, cosInner = -1;
};

constexpr int kMaxLampsPerCamera = 8;

struct CameraPass {
    Camera* camera = nullptr;
    Texture* target = nullptr;        ///< null: the screen
    glm::vec4 rect{0, 0, 1, 1};       ///< the camera's normalized viewport
    glm::mat4 view{1}, proj{1}, viewProj{1};
    glm::vec3 eye{0};
    Camera::Clear clear = Camera::Clear::Sky;
    glm::vec4 clearColor{0};
    float fogStart = 0, fogEnd = 1;
    glm::vec3 fogColor{0};
    std::vector<LightData> lamps;
    std::vector<DrawBatch> batches;   ///< opaque first, then transparent and sprites back to front
    size_t opaqueBatches = 0;
    float motionBlur = 0;             ///< 0 none, else the share of the last frame kept
    int visible = 0;
};

struct ShadowPass {
    bool enabled = false;
    int size = 0;
    glm::mat4 viewProj{1};
    float texelDepth = 0;            ///< one shadow texel's width in the map's depth units (bias)
    std::vector<DrawBatch> batches;  ///< depth only; grouped by mesh
    int casters = 0;
};

struct FrameData {
    std::vector<InstanceData> instances;
    std::vector<CameraPass> passes;   ///< render targets first, then the screen, each by depth
    ShadowPass shadow;
    bool hasSun = false;
    glm::vec3 sunDirection{0, -1, 0};  ///< the way the light travels
    glm::vec3 sunColor{0};
    glm::vec3 ambient{0};
    const Sky* sky = nullptr;
};

class FrameBuilder {
public:
    /// Fills `out` for a screen whose 3D picture is `screenSize` pixels.
    void Build(FrameData& out, glm::ivec2 screenSize);

private:
    struct Item {
        glm::mat4 model;
        glm::vec4 tint;
        glm::vec3 center;
        float radius;
        const MeshData* mesh;
        const Texture* texture;
        const Material* material;
        glm::vec2 spriteSize;
        float worldScale;
        uint32_t layer;
        bool castShadows, receiveShadows, transparent, sprite, billboard;
    };
    struct Visible {
        uint64_t key;
        float distance;
        uint32_t item;
    };
    void Gather();
    void BuildPass(FrameData& out, CameraPass& pass, float farPlane);
    void BuildShadow(FrameData& out, const CameraPass* reference);
    std::vector<Item> items_;
    std::vector<Visible> visible_;
};

/// The six planes of a view-projection's frustum, normals inward (xyz, w).
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& viewProj);
    bool Sees(const glm::vec3& center, float radius) const;
};

}  // namespace rr
