// Decoding pictures that arrive from a promo server: sizes are checked from the header before
// anything is decoded, and only PNG and JPEG are read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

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
    std::string why;
    auto tex = DecodePicture(EncodePng(3, 2), why);
    ASSERT_NE(tex, nullptr) << why;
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
        int largestSide;
        int width;            // 0: refused
        const char* reason;   // part of why when refused
    } cases[] = {
        {"largest side allowed", EncodePng(4096, 1), kMaxPictureSide, 4096, nullptr},
        {"jpeg", EncodeJpeg(16, 8), kMaxPictureSide, 16, nullptr},
        {"one pixel too wide", EncodePng(4097, 1), kMaxPictureSide, 0, "4097x1 is larger than 4096x4096"},
        {"one pixel too tall", EncodePng(1, 4097), kMaxPictureSide, 0, "1x4097 is larger than"},
        {"as large as an icon is shown", EncodePng(256, 3), 256, 256, nullptr},
        {"wider than an icon is shown", EncodePng(257, 3), 256, 0, "257x3 is larger than 256x256"},
        {"no side passes the decoder's own limit", EncodePng(4097, 1), 100000, 0, "is larger than 4096x4096"},
        {"a format we do not read", EncodeBmp(4, 4), kMaxPictureSide, 0, "not a PNG or JPEG"},
        {"not a picture", "<html>Service unavailable</html>", kMaxPictureSide, 0, "not a PNG or JPEG"},
        {"no bytes", "", kMaxPictureSide, 0, "no bytes"},
        {"header only, data cut off", png64.substr(0, 40), kMaxPictureSide, 0, "cannot be decoded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        auto tex = DecodePicture(c.bytes, why, c.largestSide);
        if (c.width) {
            ASSERT_NE(tex, nullptr) << why;
            EXPECT_EQ(tex->width, c.width);
            EXPECT_EQ(tex->rgba.size(), size_t(tex->width) * tex->height * 4);
        } else {
            EXPECT_EQ(tex, nullptr);
            EXPECT_THAT(why, ::testing::HasSubstr(c.reason));
        }
        EXPECT_EQ(PictureBytesHeld(), tex ? tex->rgba.size() : 0) << "only a picture still held counts";
    }
    EXPECT_EQ(PictureBytesHeld(), 0u);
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
        std::string png = EncodePng(1, 1);
        // IHDR width and height sit at bytes 16..23, big-endian.
        for (int i = 0; i < 2; ++i)
            for (int b = 0; b < 4; ++b) png[16 + i * 4 + b] = char((c.side >> (24 - 8 * b)) & 0xff);
        std::string why;
        EXPECT_EQ(DecodePicture(png, why), nullptr) << c.side;
        EXPECT_THAT(why, ::testing::HasSubstr(c.reason)) << c.side;
    }
}

// The pictures held at once share one cap: a picture that would pass it is refused before it is
// decoded, and the room comes back when the last holder lets go of a picture.
TEST_F(PictureTest, PicturesHeldShareOneCap) {
    const std::string png = EncodePng(64, 64);  // 16 KiB of pixels
    const size_t one = 64 * 64 * 4;
    std::string why;
    auto first = DecodePicture(png, why, kMaxPictureSide, 2 * one);
    auto second = DecodePicture(png, why, kMaxPictureSide, 2 * one);
    ASSERT_TRUE(first && second) << why;
    EXPECT_EQ(PictureBytesHeld(), 2 * one);
    EXPECT_EQ(DecodePicture(png, why, kMaxPictureSide, 2 * one), nullptr);
    EXPECT_THAT(why, ::testing::HasSubstr("past their"));
    first.reset();
    EXPECT_EQ(PictureBytesHeld(), one);
    EXPECT_NE(DecodePicture(png, why, kMaxPictureSide, 2 * one), nullptr) << why;
    second.reset();
    EXPECT_EQ(PictureBytesHeld(), 0u);
}

// The worker hands results back in the order they were queued, the bytes untouched, and a
// decoder destroyed with work queued stops without decoding it.
TEST_F(PictureTest, DecoderWorkerReturnsEveryJobInOrder) {
    PictureDecoder decoder;
    const std::string good = EncodePng(5, 7), bad = "not a picture";
    for (int i = 0; i < 6; ++i) {
        auto job = std::make_unique<PictureJob>();
        job->bytes = i % 2 ? bad : good;
        job->heldCap = 1 << 20;
        job->owner = std::make_shared<int>(i);
        decoder.Queue(std::move(job));
    }
    EXPECT_EQ(decoder.pending(), 6u);
    std::vector<std::unique_ptr<PictureJob>> done;
    for (int tries = 0; done.size() < 6 && tries < 5000; ++tries) {
        for (auto& j : decoder.TakeFinished()) done.push_back(std::move(j));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(done.size(), 6u);
    EXPECT_EQ(decoder.pending(), 0u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(*std::static_pointer_cast<int>(done[i]->owner), i);
        EXPECT_EQ(done[i]->bytes, i % 2 ? bad : good);
        EXPECT_EQ(done[i]->texture != nullptr, i % 2 == 0) << done[i]->why;
    }
    PictureDecoder quitting;
    const std::string quitWork = EncodePng(512, 512);
    for (int i = 0; i < 50; ++i) {
        auto job = std::make_unique<PictureJob>();
        job->bytes = quitWork;
        job->heldCap = size_t(1) << 30;
        quitting.Queue(std::move(job));
    }
}

}  // namespace
}  // namespace rr::test
