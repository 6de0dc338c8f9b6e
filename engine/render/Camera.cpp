/*
 * Turns a camera's settings and its object's transform into what drawing and picking need: a pixel
 * viewport, view and projection matrices, and conversions between screen points and the world.
 * Enabled cameras sit in one shared live set, which main() and allCameras() search. The pixel
 * rectangle comes from the target's size and feeds the aspect, which shapes the projection. Both
 * screen conversions go through those same matrices, so they agree with each other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace rr {

void Camera::Describe(Reflect<Camera>& r) {
    r.field("depth", &Camera::depth)
        .field("rect", &Camera::rect)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("targetTexture", &Camera::targetTexture)
        .field("stillLayers", &Camera::stillLayers);
}
RR_REGISTER(Camera)

Camera::Clear Camera::clear() const {
    // The match is exact: an unknown word, or "Color" with a capital, falls through to Sky.
    if (clearFlags == "color") return Clear::Color;
    if (clearFlags == "depth") return Clear::Depth;
    if (clearFlags == "nothing") return Clear::Nothing;
    return Clear::Sky;
}

void Camera::OnEnable() { live().Add(this, liveSlot_); }

void Camera::OnDisable() { live().Remove(liveSlot_); }

LiveSet<Camera>& Camera::live() {
    static LiveSet<Camera> set;
    return set;
}

Camera* Camera::main() {
    Camera* best = nullptr;
    uint64_t bestOrder = 0;
    live().ForEach([&](Camera* c, uint64_t order) {
        // The lowest order wins whatever sequence the set is walked in.
        if (c->CompareTag("MainCamera") && (!best || order < bestOrder)) best = c, bestOrder = order;
    });
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<std::pair<Camera*, uint64_t>> all;
    live().ForEach([&](Camera* c, uint64_t order) { all.emplace_back(c, order); });
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        // std::sort is not stable, so equal depths need the order number to keep their sequence
        // fixed.
        return a.first->depth != b.first->depth ? a.first->depth < b.first->depth : a.second < b.second;
    });
    std::vector<Camera*> out;
    for (auto& [c, o] : all) out.push_back(c);
    return out;
}

glm::ivec2 Camera::targetSize() const {
    if (RenderTarget* t = targetTexture.get()) {
        auto tex = t->texture();
        return {tex->width, tex->height};
    }
    return {std::max(Screen::Get().width, 1), std::max(Screen::Get().height, 1)};
}

glm::ivec4 Camera::pixelRect() const {
    const glm::vec2 s = targetSize();
    glm::vec4 r = glm::clamp(rect, glm::vec4(0), glm::vec4(1));
    // Edges are rounded, not sizes, so neighbouring viewports meet without a gap: on 101 pixels,
    // halves give 0 to 51 and 51 to 101.
    const float x0 = std::round(r.x * s.x), y0 = std::round(r.y * s.y);
    const float x1 = std::round(std::min(r.x + r.z, 1.0f) * s.x), y1 = std::round(std::min(r.y + r.w, 1.0f) * s.y);
    return {int(x0), int(y0), std::max(int(x1 - x0), 0), std::max(int(y1 - y0), 0)};
}

float Camera::aspect() const {
    const glm::ivec4 p = pixelRect();
    return p.w > 0 ? float(p.z) / float(p.w) : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    // Our forward is +Z; the camera space the projection expects looks down -Z.
    glm::mat4 rigid = glm::translate(glm::mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(rigid);
}

glm::mat4 Camera::projectionMatrix(float farPlane) const {
    // Keeps the planes apart, since equal ones would divide by zero: near 0.3 with far 0 gives a
    // far plane of 0.31.
    const float n = std::max(nearClipPlane, 1e-3f), f = std::max(farPlane, n + 1e-2f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(), n, f);
}

Ray Camera::ScreenPointToRay(glm::vec2 p) const {
    const glm::ivec4 r = pixelRect();
    const float h = float(targetSize().y);
    // The point counts y from the top but the viewport from the bottom, hence h - p.y. On a full
    // 800x600 view, (400, 150) becomes (0, 0.5).
    const glm::vec2 ndc{(p.x - float(r.x)) / float(std::max(r.z, 1)) * 2 - 1,
                        (h - p.y - float(r.y)) / float(std::max(r.w, 1)) * 2 - 1};
    const glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    // Unprojecting a near and a far point serves both projections; the ray therefore starts on the
    // near plane, not at the camera.
    glm::vec4 a = inv * glm::vec4(ndc, -1, 1), b = inv * glm::vec4(ndc, 1, 1);
    const glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
    return {pa, glm::normalize(pb - pa)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& w) const {
    const glm::vec4 eye = viewMatrix() * glm::vec4(w, 1);
    const glm::vec4 clip = projectionMatrix() * eye;
    const glm::ivec4 r = pixelRect();
    const float h = float(targetSize().y);
    // In perspective, w is zero level with the camera; such a point lands at the viewport's
    // centre.
    const glm::vec2 ndc = std::abs(clip.w) > 1e-6f ? glm::vec2(clip) / clip.w : glm::vec2(0);
    const float x = float(r.x) + (ndc.x + 1) / 2 * float(r.z);
    const float yUp = float(r.y) + (ndc.y + 1) / 2 * float(r.w);
    // Eye space looks down -z, so a point 5 m ahead has eye.z -5 and returns 5. Points behind
    // still get an x and y; only a negative z tells them apart.
    return {x, h - yUp, -eye.z};
}

}  // namespace rr
