#pragma once
// The part of drawing a frame that needs no GPU: gather the live renderers, cull them per camera,
// sort opaque ones by material and mesh into instanced batches, transparent ones back to front,
// and pick the lights and the sun's shadow box. The GL back-end only walks the result.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/geometry/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sky.h"

namespace rr {

class GameObject;
class Renderer;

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
    uint32_t indexCount = 0;  ///< of the mesh's indices, from the first; 0: all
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
    bool shadows = true;              ///< reads the sun's shadow map (a map from above does not)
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
    /// Merged meshes given up since the last frame: the back-end frees their GPU copies (the
    /// builder frees the rest at its next Build).
    std::vector<const MeshData*> retired;
    std::vector<CameraPass> passes;   ///< render targets first, then the screen, each by depth
    int backdropsMade = 0;            ///< map pictures drawn again this frame (a still thing changed)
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
        uint64_t order;  // the renderer's age, which names it while it lives
        bool castShadows, receiveShadows, transparent, sprite, billboard;
        bool still;      // has not moved since it came alive
        Renderer* renderer;  // null for a merged group
        glm::vec3 shapeScale;
        uint32_t shadowIndices;  // a merged mesh's casting parts come first: their indices
    };
    // Parts that never move relative to each other and look alike (one material, the same
    // cameras drawing their layers, one shading of shadows) are drawn as one mesh: the parts
    // under one moving object (a vehicle's body), or the whole still world (a town is a few tens
    // of thousands of vertices: a software GPU sheds what is out of sight faster than it takes
    // draws). Merged meshes with the same parts are one mesh, so they draw instanced. What moves
    // in groups too small for a mesh of their own (a walker, a spinning pickup) is merged where
    // it stands, every frame, with the rest of them.
    struct GroupKey {
        uint64_t anchor = 0;  // the moving object the parts ride on; 0: the still world; 1: loose
        const Material* material = nullptr;
        uint64_t seenBy = 0;  // the cameras that draw its layer, and those that keep it still
        bool receive = false;
        bool still = false;
        bool operator==(const GroupKey&) const = default;
    };
    struct GroupKeyHash {
        size_t operator()(const GroupKey& k) const;
    };
    struct Group {
        uint64_t parts = 0;  // what the mesh was made from
        std::shared_ptr<MeshData> mesh;
        uint32_t shadowIndices = 0;
        std::vector<uint32_t> members;  // this frame's items
        uint64_t frame = 0;
    };
    // How an object last stood locally, to tell what moves.
    struct Motion {
        uint32_t generation = 0;
        glm::vec3 position{0}, scale{1};
        glm::quat rotation{1, 0, 0, 0};
        uint64_t moved = 0, checked = 0;  // frames
        bool ever = false;
    };
    void MergeParts();
    // The object a part rides on: the nearest one on its way up (itself included) that moved
    // lately; null when none did.
    GameObject* AnchorOf(GameObject* part);
    bool Moving(GameObject* o);
    std::shared_ptr<MeshData> MergedMesh(const std::vector<uint32_t>& members, GameObject* anchor, uint64_t content);
    // Blended shapes next to each other in the pass's back-to-front order that look alike are
    // merged, in that order, into one mesh for this frame (the map's icons).
    void MergeBlended(const CameraPass& pass, size_t firstBlended);
    // A map camera's picture of what stands still on its still layers, and what it was made from.
    struct Backdrop {
        Ref<Camera> camera;
        std::shared_ptr<Texture> picture;
        uint64_t madeFrom = 0;
        glm::vec2 center{0};         // world x, z the picture is centred on
        float half = 0;              // half its side, metres
        float low = 0, high = 0;     // the heights it holds
    };
    struct Visible {
        uint64_t key;
        float distance;
        uint32_t item;
    };
    void Gather();
    // `skip`: layers whose items the pass leaves out; `onlyStill`: draw only the still items of
    // those layers instead (a map picture).
    void BuildPass(FrameData& out, CameraPass& pass, uint32_t skip = 0, bool onlyStill = false);
    void BuildShadow(FrameData& out, const CameraPass* reference);
    // For a map camera with still layers: the picture brought up to date (a pass drawing it
    // goes into `out` when something in it changed) and the one draw that shows it; false when
    // the camera cannot use one.
    bool MapBackdrop(FrameData& out, const CameraPass& pass, float farPlane, DrawBatch& shown);
    std::vector<std::unique_ptr<MeshData>> retiring_;  // before the groups: they give meshes back into it
    std::vector<std::unique_ptr<MeshData>> dying_;
    std::unordered_map<uint64_t, std::weak_ptr<MeshData>> merged_;  // by the parts they hold
    std::unordered_map<GroupKey, Group, GroupKeyHash> groups_;
    std::vector<std::shared_ptr<MeshData>> frameMeshes_;  // made for one frame
    std::unordered_map<uint32_t, Motion> motion_;  // by object handle index
    std::vector<std::pair<int, int>> cameraKinds_;  // culling masks and still layers met so far
    uint64_t frame_ = 0;
    std::vector<Item> items_;
    std::vector<Backdrop> backdrops_;
    std::vector<Visible> visible_;
};

/// The six planes of a view-projection's frustum, normals inward (xyz, w).
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& viewProj);
    bool Sees(const glm::vec3& center, float radius) const;
};

}  // namespace rr
