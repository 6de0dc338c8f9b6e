#pragma once
// A picture in memory, RGBA8, top row first. The renderer uploads it (again after `version`
// changes) and keeps its own GPU handle; a render target is a texture the renderer draws into.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace rr {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  ///< width * height * 4 bytes; empty for a render target
    bool renderTarget = false;  ///< drawn into by a camera; pixels live on the GPU only
    bool filterLinear = true;
    bool repeat = false;
    bool mipmaps = true;        ///< false for pictures always drawn at their own size (a font atlas)
    unsigned version = 1;       ///< bump after changing rgba
    /// A point where the picture is opaque white all around (negative: none), so plain colour can
    /// be drawn with it in the same draw call as its pictures (the font atlas keeps one).
    glm::vec2 solidUv{-1, -1};
    // The renderer back-end's cache of its upload, kept beside the pixels it copies: drawing a
    // picture does not change it, so the back-end may fill these in through a const one.
    mutable uint32_t gpuHandle = 0;   ///< 0 until uploaded
    mutable uint32_t gpuVersion = 0;  ///< version last uploaded

    /// A w x h picture of one colour, 0xRRGGBBAA.
    static std::shared_ptr<Texture> Solid(int w, int h, uint32_t rgba);
    /// A PNG/JPEG/TGA/BMP under content/ (path relative to it), cached while anyone holds it.
    /// Null, with one error line, for a bad path, a bad file or a picture above kMaxSide.
    static std::shared_ptr<Texture> Load(const std::string& path);
    /// A picture from encoded bytes (a download), with the same size guard. Null on failure.
    static std::shared_ptr<Texture> Decode(std::string_view bytes, std::string* why = nullptr);
    /// Largest width or height accepted from a file or from bytes.
    static constexpr int kMaxSide = 4096;

    Texture() = default;
    /// A copy has its own GPU copy, made when it is first drawn.
    Texture(const Texture& o) { *this = o; }
    Texture& operator=(const Texture& o) {
        if (this == &o) return *this;
        width = o.width, height = o.height, rgba = o.rgba, renderTarget = o.renderTarget;
        filterLinear = o.filterLinear, repeat = o.repeat, version = o.version + 1;
        return *this;
    }
    ~Texture() {
        if (gpuHandle && releaseGpu) releaseGpu(gpuHandle);
    }
    /// Set by the renderer back-end to free a GPU texture when its Texture goes away.
    static inline void (*releaseGpu)(uint32_t handle) = nullptr;
};

inline std::shared_ptr<Texture> Texture::Solid(int w, int h, uint32_t c) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < t->rgba.size(); i += 4) {
        t->rgba[i] = static_cast<uint8_t>(c >> 24);
        t->rgba[i + 1] = static_cast<uint8_t>(c >> 16);
        t->rgba[i + 2] = static_cast<uint8_t>(c >> 8);
        t->rgba[i + 3] = static_cast<uint8_t>(c);
    }
    return t;
}

}  // namespace rr
