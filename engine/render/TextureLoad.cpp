// Picture decoding for textures. The image library is compiled here, once for the whole engine.
#include <map>
#include <optional>

#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_HDR
#define STBI_NO_PSD
#define STBI_NO_PIC
#define STBI_NO_PNM
#define STBI_NO_GIF
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

namespace rr {

namespace {

// 32 MiB, or 33,554,432 bytes. It also keeps sizes well within an int, which the casts for the
// image library rely on.
constexpr size_t kMaxFileBytes = 32u << 20;

// Checks the header first so that a hostile or broken picture cannot make us allocate a huge
// buffer: only then is it decoded.
std::shared_ptr<Texture> DecodeChecked(const unsigned char* data, size_t size, std::string* why) {
    // A caller may pass no `why`; the reason is then dropped and only the null result tells of the
    // failure.
    auto fail = [&](std::string reason) -> std::shared_ptr<Texture> {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    if (size == 0 || size > kMaxFileBytes) return fail("empty or too large");
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(data, int(size), &w, &h, &comp)) return fail(stbi_failure_reason());
    // At the limit a picture decodes to 4096 * 4096 * 4 bytes, which is 64 MiB.
    if (w <= 0 || h <= 0 || w > Texture::kMaxSide || h > Texture::kMaxSide)
        return fail("the picture is " + std::to_string(w) + "x" + std::to_string(h) + ", above " +
                    std::to_string(Texture::kMaxSide) + "x" + std::to_string(Texture::kMaxSide));
    // The last argument asks for four channels whatever the file holds, so the buffer is w * h * 4
    // bytes even when comp reports 3.
    unsigned char* px = stbi_load_from_memory(data, int(size), &w, &h, &comp, 4);
    if (!px) return fail(stbi_failure_reason());
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->rgba.assign(px, px + size_t(w) * size_t(h) * 4);
    // The library allocated px, so it must also free it, once the pixels are copied.
    stbi_image_free(px);
    return t;
}

}  // namespace

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes, std::string* why) {
    return DecodeChecked(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), why);
}

// Each step runs only if the one before gave a result, so `why` reaches the log with the reason of
// the step that failed.
std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    // A new path gets an empty entry here, and an expired one locks to null; both go on to load. A
    // failed load is therefore tried and logged again at the next call.
    if (auto hit = cache[path].lock()) return hit;
    std::string why;
    auto file = ContentPath(ContentDir(), path, &why);
    std::optional<std::string> bytes;
    if (file) bytes = ReadContentFile(*file, &why, kMaxFileBytes);
    std::shared_ptr<Texture> t = bytes ? Decode(*bytes, &why) : nullptr;
    if (!t) {
        Log::Error("texture " + path + ": " + why);
        return nullptr;
    }
    // Held weakly, so the cache doesn't keep a picture alive once its last user lets go.
    cache[path] = t;
    return t;
}

}  // namespace rr
