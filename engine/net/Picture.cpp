#include "engine/net/Picture.h"

#include <climits>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

// Our own private copy of the decoder, limited to the formats a promo server sends. Static, so
// it cannot clash with the renderer's own use of stb_image for files shipped with the game.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

namespace rr {

std::shared_ptr<Texture> DecodePicture(std::string_view bytes, std::string_view label) {
    auto refuse = [&](const std::string& why) -> std::shared_ptr<Texture> {
        Log::Warning("picture " + std::string(label) + " refused: " + why);
        return nullptr;
    };
    if (bytes.empty()) return refuse("no bytes");
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return refuse("too many bytes");

    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels))
        return refuse(std::string("not a PNG or JPEG header we can read (") + stbi_failure_reason() + ")");
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide)
        return refuse(std::to_string(w) + "x" + std::to_string(h) + " is larger than " +
                      std::to_string(kMaxPictureSide) + "x" + std::to_string(kMaxPictureSide));

    int dw = 0, dh = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &dw, &dh, &channels, 4);
    if (!pixels) return refuse(std::string("cannot be decoded (") + stbi_failure_reason() + ")");
    if (dw != w || dh != h) {
        stbi_image_free(pixels);
        return refuse("its size changed while decoding");
    }

    auto tex = std::make_shared<Texture>();
    tex->width = w;
    tex->height = h;
    tex->rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    std::memcpy(tex->rgba.data(), pixels, tex->rgba.size());
    stbi_image_free(pixels);
    return tex;
}

}  // namespace rr
