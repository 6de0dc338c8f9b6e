#pragma once
// A view of the world. Any number may be live; they draw in `depth` order (then by age), each
// into its viewport `rect` of the screen or into a RenderTarget. A camera looks along its
// object's forward (+Z) with its up (+Y) up the screen.
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/LiveSet.h"
#include "engine/render/RenderTarget.h"

namespace rr {

/// A half line in world space.
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  ///< unit length
};

class Camera : public Component {
    RR_TYPE(Camera)
public:
    /// What is under the picture before anything is drawn.
    enum class Clear { Sky, Color, Depth, Nothing };

    float depth = 0;                      ///< lower draws first (later cameras draw over)
    glm::vec4 rect{0, 0, 1, 1};           ///< viewport x, y, width, height, 0..1, origin bottom-left
    float fieldOfView = 60;               ///< degrees, vertical
    float nearClipPlane = 0.3f;           ///< metres
    float farClipPlane = 1000;            ///< metres; the quality level's draw distance may cut it
    bool orthographic = false;            ///< parallel view (a map from above)
    float orthographicSize = 10;          ///< metres, half the view's height when orthographic
    std::string clearFlags = "sky";       ///< "sky", "color", "depth" or "nothing"
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};  ///< for "color"
    int cullingMask = -1;                 ///< bit n set: draws objects of layer n
    Ref<RenderTarget> targetTexture;      ///< null: the screen
    /// Bit n set, on an orthographic camera looking straight down (a map): what stands still on
    /// layer n is drawn once into a picture of the whole level, and each frame shows that picture
    /// in one draw instead of the world; what moves on those layers is left off the map.
    int stillLayers = 0;

    Clear clear() const;
    /// True when this camera draws objects of that layer.
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1; }

    /// The live camera tagged "MainCamera" that has been live longest, or null.
    static Camera* main();
    /// Every live camera in drawing order.
    static std::vector<Camera*> allCameras();

    /// Size in pixels of what it draws into (the screen or its target).
    glm::ivec2 targetSize() const;
    /// Its viewport in pixels of its target: x, y from the bottom-left, width, height.
    glm::ivec4 pixelRect() const;
    float aspect() const;
    /// World to camera: x right, y up, looking down -z.
    glm::mat4 viewMatrix() const;
    /// Camera to clip space for `farPlane` (the renderer passes the draw-distance-limited one).
    glm::mat4 projectionMatrix(float farPlane) const;
    glm::mat4 projectionMatrix() const { return projectionMatrix(farClipPlane); }

    /// The ray from the camera through a screen point (pixels, origin top-left) — a tap.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    /// Where a world point lands: pixels from the top-left, z = metres in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

    void OnEnable() override;
    void OnDisable() override;
    static LiveSet<Camera>& live();

private:
    int liveSlot_ = -1;
};

}  // namespace rr
