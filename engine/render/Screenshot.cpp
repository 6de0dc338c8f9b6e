/*
 * Copies the screen's framebuffer into memory and turns it top row first; saving a screenshot then
 * makes the copy opaque and writes it as a PNG.
 */
#include "engine/render/Screenshot.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace rr {

bool ReadScreenPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    // Without a current context this is null, so a headless run leaves before touching GL further.
    if (!glGetString(GL_VERSION)) return false;
    width = Screen::Get().width;
    height = Screen::Get().height;
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> raw(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows must be packed without padding to fit raw: at an alignment of 8, a width of 3 would
    // take 16 bytes a row instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL reads bottom row first.
    rgba.resize(raw.size());
    const size_t row = size_t(width) * 4;
    // With a height of 3, rows 0, 1, 2 come from raw rows 2, 1, 0.
    for (int y = 0; y < height; ++y) std::memcpy(&rgba[size_t(y) * row], &raw[size_t(height - 1 - y) * row], row);
    return true;
}

bool SaveScreenshot(const std::string& pngPath) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!ReadScreenPixels(px, w, h)) {
        Log::Error("screenshot: nothing to read (no GL renderer)");
        return false;
    }
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // the screen is opaque
    if (!stbi_write_png(pngPath.c_str(), w, h, 4, px.data(), w * 4)) {
        Log::Error("screenshot: cannot write " + pngPath);
        return false;
    }
    Log::Info("screenshot: " + pngPath + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
}

}  // namespace rr
