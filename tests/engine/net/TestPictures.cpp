#include "tests/engine/net/TestPictures.h"

#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace rr::test {
namespace {

std::vector<uint8_t> Pixels(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = PixelAt(x, y);
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8), p[3] = uint8_t(c);
        }
    return px;
}

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

}  // namespace

uint32_t PixelAt(int x, int y) {
    return (uint32_t(x * 37 % 256) << 24) | (uint32_t(y * 91 % 256) << 16) | (uint32_t((x + y) % 2 ? 200 : 10) << 8) | 255u;
}

std::string EncodePng(int w, int h) {
    std::string out;
    stbi_write_png_to_func(Append, &out, w, h, 4, Pixels(w, h).data(), w * 4);
    return out;
}

std::string EncodeBombPng(int side) {
    // One colour packs tightly: a 4096 x 4096 picture (64 MiB of pixels) fits in some 200 KiB.
    std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4, 0x7f);
    std::string out;
    stbi_write_png_compression_level = 9;
    stbi_write_png_to_func(Append, &out, side, side, 4, px.data(), side * 4);
    return out;
}

std::string EncodeJpeg(int w, int h) {
    std::string out;
    stbi_write_jpg_to_func(Append, &out, w, h, 4, Pixels(w, h).data(), 90);
    return out;
}

std::string EncodeBmp(int w, int h) {
    std::string out;
    stbi_write_bmp_to_func(Append, &out, w, h, 4, Pixels(w, h).data());
    return out;
}

}  // namespace rr::test
