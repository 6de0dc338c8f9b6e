#pragma once
// What the renderer draws over every camera: screen-space triangles per canvas, batched by
// texture, submitted each frame by the UI (RenderSystem::SubmitOverlay). Positions are in
// pixels, origin top-left; colours are premultiplied-free RGBA8.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace rr {

struct UiVertex {
    glm::vec2 pos;
    glm::vec2 uv;
    uint32_t rgba;  ///< 0xRRGGBBAA
};

struct UiDrawCmd {
    const Texture* texture = nullptr;  ///< nullptr draws plain colour
    bool alphaOnly = false;            ///< texture holds coverage in alpha (font atlas)
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    glm::ivec4 clip{0, 0, -1, -1};     ///< x, y, w, h in pixels; w < 0 means no clipping
};

/// One canvas's triangles, drawn in `sortOrder` after every camera (screen-space overlay).
struct UiDrawList {
    int sortOrder = 0;
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCmd> cmds;
    void Clear() {
        vertices.clear();
        indices.clear();
        cmds.clear();
    }
};

}  // namespace rr
