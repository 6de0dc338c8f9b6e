#pragma once
// A picture in memory, RGBA8, top row first. The renderer uploads it (again after `version`
// changes) and keeps its own GPU handle; a render target is a texture the renderer draws into.
#include <cstdint>
#include <memory>
#include <vector>

namespace rr {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  ///< width * height * 4 bytes; empty for a render target
    bool renderTarget = false;  ///< drawn into by a camera; pixels live on the GPU only
    bool filterLinear = true;
    bool repeat = false;
    unsigned version = 1;       ///< bump after changing rgba
    uint32_t gpuHandle = 0;     ///< owned by the renderer back-end; 0 until uploaded
    uint32_t gpuVersion = 0;    ///< version last uploaded

    static std::shared_ptr<Texture> Solid(int w, int h, uint32_t rgba);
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
