// Decoding pictures that arrive from a promo server: sizes are checked from the header before
// anything is decoded, and only PNG and JPEG are read.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/net/Picture.h"
#include "tests/engine/net/TestPictures.h"

namespace rr::test {
namespace {

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetPrintLevel(LogLevel::Error);
    }
};

TEST_F(PictureTest, PngDecodesToRgbaTopRowFirst) {
    auto tex = DecodePicture(EncodePng(3, 2), "icon.png");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width, 3);
    EXPECT_EQ(tex->height, 2);
    ASSERT_EQ(tex->rgba.size(), 3u * 2 * 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const uint8_t* p = &tex->rgba[(y * 3 + x) * 4];
            const uint32_t got = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
            EXPECT_EQ(got, PixelAt(x, y)) << "pixel " << x << "," << y;
        }
}

TEST_F(PictureTest, AcceptsOrRefusesByFormatAndSize) {
    const std::string png64 = EncodePng(64, 64);
    struct Case {
        const char* what;
        std::string bytes;
        int width;            // 0: refused
        const char* reason;   // part of the log line when refused
    } cases[] = {
        {"largest side allowed", EncodePng(4096, 1), 4096, nullptr},
        {"jpeg", EncodeJpeg(16, 8), 16, nullptr},
        {"one pixel too wide", EncodePng(4097, 1), 0, "4097x1 is larger than 4096x4096"},
        {"one pixel too tall", EncodePng(1, 4097), 0, "1x4097 is larger than"},
        {"a format we do not read", EncodeBmp(4, 4), 0, "not a PNG or JPEG"},
        {"not a picture", "<html>Service unavailable</html>", 0, "not a PNG or JPEG"},
        {"no bytes", "", 0, "no bytes"},
        {"header only, data cut off", png64.substr(0, 40), 0, "cannot be decoded"},
    };
    for (const auto& c : cases) {
        Log::Clear();
        auto tex = DecodePicture(c.bytes, c.what);
        if (c.width) {
            ASSERT_NE(tex, nullptr) << c.what;
            EXPECT_EQ(tex->width, c.width) << c.what;
            EXPECT_EQ(tex->rgba.size(), size_t(tex->width) * tex->height * 4) << c.what;
        } else {
            EXPECT_EQ(tex, nullptr) << c.what;
            EXPECT_TRUE(Log::Contains(c.reason)) << c.what << ": wanted a log line with '" << c.reason << "'";
            EXPECT_TRUE(Log::Contains(c.what)) << c.what << ": the log line names the picture";
        }
    }
}

// A header claiming a huge picture over a few bytes of data must be refused from the header
// alone, not by trying to allocate and decode it.
TEST_F(PictureTest, HugeClaimedSizeIsRefusedFromTheHeader) {
    struct Case {
        uint32_t side;
        const char* reason;
    } cases[] = {
        {5000, "5000x5000 is larger than 4096x4096"},
        {60000, "header we can read"},  // so large the decoder itself will not describe it
    };
    for (const auto& c : cases) {
        Log::Clear();
        std::string png = EncodePng(1, 1);
        // IHDR width and height sit at bytes 16..23, big-endian.
        for (int i = 0; i < 2; ++i)
            for (int b = 0; b < 4; ++b) png[16 + i * 4 + b] = char((c.side >> (24 - 8 * b)) & 0xff);
        EXPECT_EQ(DecodePicture(png, "liar.png"), nullptr) << c.side;
        EXPECT_TRUE(Log::Contains(c.reason)) << c.side << ": " << (Log::Lines().empty() ? "" : Log::Lines().back());
    }
}

}  // namespace
}  // namespace rr::test
