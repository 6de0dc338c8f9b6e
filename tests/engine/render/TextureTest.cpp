// Pictures from content files and from downloaded bytes: decoded, cached, and refused when
// they are too large, broken or named outside the content folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/Texture.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

// Writes small PNG files into a folder of its own, points the content folder there and loads them
// back through Texture, checking sizes and bytes, or a null result and the reason given. SetUp
// makes the folder before it sets the content path, and TearDown resets the path before it deletes
// the folder. Refused paths report through the log, refused bytes through the string passed to
// Decode.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per process: ctest runs these tests side by side.
        dir_ = fs::path(::testing::TempDir()) / ("rr_textures_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "ui");
        SetContentDir(dir_.string());
        Log::SetPrintLevel(LogLevel::Error);
    }
    void TearDown() override {
        SetContentDir("");
        fs::remove_all(dir_);
    }
    // A PNG of w x h whose first pixel is red and the rest grey.
    void WritePng(const std::string& rel, int w, int h) {
        std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 128);
        px[0] = 255, px[1] = 0, px[2] = 0, px[3] = 255;
        ASSERT_TRUE(stbi_write_png((dir_ / rel).c_str(), w, h, 4, px.data(), w * 4));
    }
    fs::path dir_;
};

TEST_F(TextureTest, LoadsAPictureTopRowFirstAndCachesItWhileHeld) {
    WritePng("ui/coin.png", 3, 2);
    auto a = Texture::Load("ui/coin.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width, 3);
    EXPECT_EQ(a->height, 2);
    ASSERT_EQ(a->rgba.size(), 3u * 2 * 4);
    EXPECT_EQ(a->rgba[0], 255);  // the first pixel written is the top-left one
    EXPECT_EQ(a->rgba[4], 128);
    // While the first result is held, a second load returns the same object, not an equal copy.
    EXPECT_EQ(Texture::Load("ui/coin.png"), a);
}

TEST_F(TextureTest, AnAssetFieldLoadsByPathAndAgainWhenThePathChanges) {
    WritePng("ui/a.png", 1, 1);
    WritePng("ui/b.png", 2, 2);
    Asset<Texture> t;
    EXPECT_EQ(t.get(), nullptr);
    t.path = "ui/a.png";
    ASSERT_TRUE(t.get());
    EXPECT_EQ(t->width, 1);
    t.path = "ui/b.png";
    EXPECT_EQ(t->width, 2);
}

TEST_F(TextureTest, RefusesBadPathsBadFilesAndPicturesAboveTheSizeLimit) {
    // One pixel beyond the limit on one side is enough to be refused, though the picture has just
    // 4097 pixels: the limit is on the side, not the area.
    WritePng("wide.png", Texture::kMaxSide + 1, 1);
    WritePng("edge.png", Texture::kMaxSide, 1);
    std::ofstream(dir_ / "broken.png") << "not a picture at all";
    // A valid picture outside the folder, so the refusal comes from the path and not from a
    // missing or broken file.
    const fs::path outside = dir_.parent_path() / "rr_outside.png";
    ASSERT_TRUE(stbi_write_png(outside.c_str(), 1, 1, 4, "\xff\xff\xff\xff", 4));

    struct Case {
        const char* path;
        const char* why;  // a piece of the log line
    };
    const Case refused[] = {
        {"wide.png", "above 4096x4096"},
        {"broken.png", "broken.png"},
        {"missing.png", "no such file"},
        {"../rr_outside.png", "'..'"},
        {"/etc/passwd", "relative"},
        {"", "empty"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        // Otherwise a line left by an earlier case could satisfy this one.
        Log::Clear();
        EXPECT_EQ(Texture::Load(c.path), nullptr);
        EXPECT_TRUE(Log::Contains(c.why)) << (Log::Lines().empty() ? "" : Log::Lines().back());
    }
    auto edge = Texture::Load("edge.png");
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->width, Texture::kMaxSide);
    fs::remove(outside);
}

TEST_F(TextureTest, DecodesDownloadedBytesWithTheSameGuard) {
    WritePng("small.png", 2, 2);
    WritePng("huge.png", 1, Texture::kMaxSide + 1);
    auto bytes = [&](const char* name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string why;
    auto ok = Texture::Decode(bytes("small.png"), &why);
    ASSERT_TRUE(ok) << why;
    EXPECT_EQ(ok->width, 2);
    EXPECT_EQ(Texture::Decode(bytes("huge.png"), &why), nullptr);
    EXPECT_NE(why.find("above"), std::string::npos);
    EXPECT_EQ(Texture::Decode("", &why), nullptr);
    // The PNG signature and header chunk take 33 bytes, so 30 cut the header short and no pixel
    // data is left.
    std::string truncated = bytes("small.png").substr(0, 30);
    EXPECT_EQ(Texture::Decode(truncated, &why), nullptr);
}

TEST(TextureCopyTest, ACopyGetsItsOwnGpuCopy) {
    auto a = Texture::Solid(1, 1, 0xFFFFFFFF);
    a->gpuHandle = 0;  // never uploaded here; only the bookkeeping is checked
    // Equal versions mark the pixels as already uploaded. The copy must come out with unequal
    // ones, so that it gets an upload of its own.
    a->gpuVersion = a->version;
    Texture b = *a;
    EXPECT_EQ(b.gpuHandle, 0u);
    EXPECT_NE(b.version, b.gpuVersion);
    EXPECT_EQ(b.rgba, a->rgba);
}

}  // namespace
}  // namespace rr
