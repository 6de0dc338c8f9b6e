// Draws the sample promo pictures (five strip icons, two popup pictures) from code alone, so the
// sample feed needs no art from anywhere else. The output is the same bytes on every run.
//
//   promopics <checkout>/content/promo
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

struct Rgb {
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 255) {}

    void Put(int x, int y, Rgb c, float alpha = 1) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        const float a = std::clamp(alpha, 0.0f, 1.0f);
        p[0] = static_cast<uint8_t>(std::lround(p[0] * (1 - a) + std::clamp(c.r, 0.0f, 1.0f) * 255 * a));
        p[1] = static_cast<uint8_t>(std::lround(p[1] * (1 - a) + std::clamp(c.g, 0.0f, 1.0f) * 255 * a));
        p[2] = static_cast<uint8_t>(std::lround(p[2] * (1 - a) + std::clamp(c.b, 0.0f, 1.0f) * 255 * a));
    }
    /// Top-to-bottom gradient over the whole picture.
    void Sky(Rgb top, Rgb bottom) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) Put(x, y, Mix(top, bottom, float(y) / float(h_ - 1)));
    }
    void Rect(int x0, int y0, int x1, int y1, Rgb c, float alpha = 1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Put(x, y, c, alpha);
    }
    /// A disc or a ring, edges smoothed over one pixel.
    void Disc(float cx, float cy, float outer, float inner, Rgb c) {
        for (int y = int(cy - outer - 1); y <= int(cy + outer + 1); ++y)
            for (int x = int(cx - outer - 1); x <= int(cx + outer + 1); ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                const float a = std::min(std::clamp(outer - d + 0.5f, 0.0f, 1.0f), std::clamp(d - inner + 0.5f, 0.0f, 1.0f));
                if (a > 0) Put(x, y, c, a);
            }
    }
    /// A road running from the bottom edge to the horizon, narrowing as it goes.
    void Road(int horizon, Rgb asphalt, Rgb paint) {
        for (int y = horizon; y < h_; ++y) {
            const float t = float(y - horizon) / float(h_ - horizon);
            const float half = w_ * (0.04f + 0.42f * t);
            const float cx = w_ * 0.5f;
            for (int x = int(cx - half); x < int(cx + half); ++x) Put(x, y, asphalt);
            // Dashes get longer towards the viewer.
            if (std::fmod(std::sqrt(t) * 12.0f, 1.0f) < 0.5f)
                for (int x = int(cx - half * 0.03f); x <= int(cx + half * 0.03f); ++x) Put(x, y, paint);
        }
    }
    /// A digit from a 5x7 bitmap, each dot `scale` pixels wide.
    void Digit(int d, int x0, int y0, int scale, Rgb c) {
        static const char* kGlyphs[10][7] = {
            {"01110", "10001", "10011", "10101", "11001", "10001", "01110"},
            {"00100", "01100", "00100", "00100", "00100", "00100", "01110"},
            {"01110", "10001", "00001", "00010", "00100", "01000", "11111"},
            {"11111", "00010", "00100", "00010", "00001", "10001", "01110"},
            {"00010", "00110", "01010", "10010", "11111", "00010", "00010"},
            {"11111", "10000", "11110", "00001", "00001", "10001", "01110"},
            {"00110", "01000", "10000", "11110", "10001", "10001", "01110"},
            {"11111", "00001", "00010", "00100", "01000", "01000", "01000"},
            {"01110", "10001", "10001", "01110", "10001", "10001", "01110"},
            {"01110", "10001", "10001", "01111", "00001", "00010", "01100"},
        };
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (kGlyphs[d][row][col] == '1') Rect(x0 + col * scale, y0 + row * scale, x0 + (col + 1) * scale, y0 + (row + 1) * scale, c);
    }
    bool WritePng(const std::string& path) const {
        return stbi_write_png(path.c_str(), w_, h_, 4, px_.data(), w_ * 4) != 0;
    }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    int w_, h_;
    std::vector<uint8_t> px_;
};

// One colour scheme per advertised game, so each icon reads at a glance.
const Rgb kThemes[5][2] = {
    {{0.98f, 0.62f, 0.10f}, {0.85f, 0.25f, 0.05f}},  // orange
    {{0.20f, 0.70f, 0.95f}, {0.05f, 0.30f, 0.70f}},  // blue
    {{0.45f, 0.85f, 0.30f}, {0.10f, 0.50f, 0.15f}},  // green
    {{0.90f, 0.35f, 0.75f}, {0.50f, 0.10f, 0.50f}},  // purple
    {{0.98f, 0.88f, 0.25f}, {0.80f, 0.55f, 0.05f}},  // yellow
};
const Rgb kWhite{1, 1, 1};
const Rgb kInk{0.12f, 0.12f, 0.16f};

Canvas Icon(int game) {
    Canvas c(128, 128);
    c.Sky(kThemes[game][0], kThemes[game][1]);
    c.Road(70, {0.25f, 0.25f, 0.28f}, kWhite);
    c.Disc(64, 44, 34, 28, kWhite);  // a steering wheel's rim
    c.Digit(game + 1, 64 - 12, 44 - 17, 5, kWhite);
    c.Rect(0, 0, 128, 4, kInk), c.Rect(0, 124, 128, 128, kInk);
    c.Rect(0, 0, 4, 128, kInk), c.Rect(124, 0, 128, 128, kInk);
    return c;
}

Canvas Popup(int game) {
    Canvas c(640, 360);
    const int theme = game == 0 ? 0 : 1;
    c.Sky(kThemes[theme][0], Mix(kThemes[theme][1], kWhite, 0.3f));
    c.Disc(520, 80, 44, 0, {1.0f, 0.95f, 0.7f});  // sun
    c.Rect(0, 200, 640, 360, {0.30f, 0.60f, 0.25f});
    c.Road(200, {0.25f, 0.25f, 0.28f}, kWhite);
    c.Digit(game + 1, 60, 50, 14, kWhite);
    // The "get it" bar the popup's store button sits on.
    c.Rect(200, 296, 440, 340, kInk, 0.85f);
    c.Rect(206, 302, 434, 334, {0.20f, 0.75f, 0.35f});
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    int failed = 0;
    auto write = [&](const Canvas& c, const std::string& name) {
        const std::string path = dir + "/" + name;
        if (c.WritePng(path)) {
            std::printf("%s %dx%d\n", path.c_str(), c.width(), c.height());
        } else {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            ++failed;
        }
    };
    for (int i = 0; i < 5; ++i) write(Icon(i), "icon" + std::to_string(i + 1) + ".png");
    for (int i = 0; i < 2; ++i) write(Popup(i), "popup" + std::to_string(i + 1) + ".png");
    return failed ? 1 : 0;
}
