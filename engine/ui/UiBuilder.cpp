#include "engine/ui/UiBuilder.h"

#include <algorithm>
#include <cmath>

namespace rr {

uint32_t PackColor(const glm::vec4& c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return byte(c.x) << 24 | byte(c.y) << 16 | byte(c.z) << 8 | byte(c.w);
}

// Plain colour (no texture) and a picture with a solid point draw alike, so they share a command:
// plain colour after such a picture is drawn from its solid point, and a run of plain colour
// before one is moved onto it.
const glm::vec2* UiBuilder::Use(const Texture* tex, bool alphaOnly) {
    auto& cmds = list_.cmds;
    if (!cmds.empty()) {
        UiDrawCmd& last = cmds.back();
        if (last.texture == tex && last.alphaOnly == alphaOnly) return nullptr;
        if (!tex && last.texture && last.texture->solidUv.x >= 0) return &last.texture->solidUv;
        if (tex && !last.texture && tex->solidUv.x >= 0) {
            for (size_t v = cmdFirstVertex_; v < list_.vertices.size(); ++v) list_.vertices[v].uv = tex->solidUv;
            last.texture = tex;
            last.alphaOnly = alphaOnly;
            return nullptr;
        }
    }
    UiDrawCmd cmd;
    cmd.texture = tex;
    cmd.alphaOnly = alphaOnly;
    cmd.firstIndex = static_cast<uint32_t>(list_.indices.size());
    cmds.push_back(cmd);
    cmdFirstVertex_ = list_.vertices.size();
    return nullptr;
}

void UiBuilder::Quad(const Texture* tex, bool alphaOnly, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1,
                     uint32_t rgba) {
    const UiVertex v[4] = {{p0, uv0, rgba}, {{p1.x, p0.y}, {uv1.x, uv0.y}, rgba}, {p1, uv1, rgba},
                           {{p0.x, p1.y}, {uv0.x, uv1.y}, rgba}};
    Fan(tex, alphaOnly, v, 4);
}

void UiBuilder::Fan(const Texture* tex, bool alphaOnly, const UiVertex* vertices, int count) {
    if (count < 3) return;
    const glm::vec2* solid = Use(tex, alphaOnly);
    const auto base = static_cast<uint32_t>(list_.vertices.size());
    list_.vertices.insert(list_.vertices.end(), vertices, vertices + count);
    if (solid)
        for (size_t v = base; v < list_.vertices.size(); ++v) list_.vertices[v].uv = *solid;
    for (int i = 1; i + 1 < count; ++i) {
        list_.indices.push_back(base);
        list_.indices.push_back(base + static_cast<uint32_t>(i));
        list_.indices.push_back(base + static_cast<uint32_t>(i + 1));
    }
    list_.cmds.back().indexCount += static_cast<uint32_t>(3 * (count - 2));
}

}  // namespace rr
