// Loading sounds from content: the formats read, damaged files, unsafe paths, the cache.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Wav.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

// A WAV file byte by byte, so a test can write any header, honest or not.
struct WavFields {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    std::vector<uint8_t> data;  // raw sample bytes
    // Added to the correct block size, so a non-zero value makes the header disagree with itself.
    int blockAlignDelta = 0;
    uint32_t dataSizeDelta = 0;  // claims more data than there is
    bool extensible = false;
};

// Appends the low bytes of x, least significant first, as WAV requires: 0xFFFE in two bytes
// becomes FE FF.
void Put(std::vector<uint8_t>& v, uint32_t x, int bytes) {
    for (int i = 0; i < bytes; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// Lays out the RIFF header, a LIST chunk, the format chunk and the data chunk. The deltas touch
// only their own fields, so a test can spoil one value and leave the rest consistent.
std::vector<uint8_t> Build(const WavFields& w) {
    std::vector<uint8_t> v{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // A chunk the reader must step over, odd-sized to check the padding byte.
    v.insert(v.end(), {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});
    v.insert(v.end(), {'f', 'm', 't', ' '});
    // The extensible form adds 24 bytes to the plain 16: a 2-byte extension size and the 22 bytes
    // it announces.
    Put(v, w.extensible ? 40 : 16, 4);
    Put(v, w.extensible ? 0xFFFE : w.format, 2);
    Put(v, w.channels, 2);
    Put(v, w.rate, 4);
    // Bytes per second: 22050 * 1 * 16 / 8 = 44100 for the defaults.
    Put(v, w.rate * w.channels * w.bits / 8, 4);
    // Bytes per frame: 2 for 16-bit mono, so a delta of 3 writes 5.
    Put(v, static_cast<uint32_t>(w.channels * w.bits / 8 + w.blockAlignDelta), 2);
    Put(v, w.bits, 2);
    if (w.extensible) {
        Put(v, 22, 2);
        Put(v, w.bits, 2);
        Put(v, 0, 4);
        Put(v, w.format, 2);  // the sub-format GUID starts with the plain format code
        // The remaining 14 bytes of the 16-byte GUID, left zero.
        v.insert(v.end(), 14, 0);
    }
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    Put(v, static_cast<uint32_t>(w.data.size()) + w.dataSizeDelta, 4);
    v.insert(v.end(), w.data.begin(), w.data.end());
    // The RIFF size leaves out the first 8 bytes and is known only now. Four data bytes in the
    // plain form make a 60-byte file and a size of 52.
    const uint32_t riff = static_cast<uint32_t>(v.size() - 8);
    std::memcpy(v.data() + 4, &riff, 4);
    return v;
}

// Copies the floats' memory unchanged, which matches the file's byte order on a little-endian
// machine.
std::vector<uint8_t> FloatBytes(std::initializer_list<float> fs) {
    std::vector<uint8_t> v(fs.size() * 4);
    std::memcpy(v.data(), std::data(fs), v.size());
    return v;
}

TEST(WavTest, ReadsEveryFormatTheGameShips) {
    struct Case {
        const char* name;
        WavFields fields;
        int channels;
        float first, second;
    };
    // Each integer case stores plus and minus half of full scale. 8-bit samples are unsigned
    // around 128, so 192 gives (192 - 128) / 128 = 0.5; 16-bit 0x4000 gives 16384 / 32768 = 0.5,
    // and 0xC000 is its negative.
    const Case cases[] = {
        {"8-bit", {.bits = 8, .data = {192, 64}}, 1, 0.5f, -0.5f},
        {"16-bit", {.data = {0x00, 0x40, 0x00, 0xC0}}, 1, 0.5f, -0.5f},
        {"16-bit stereo", {.channels = 2, .data = {0x00, 0x40, 0x00, 0xC0}}, 2, 0.5f, -0.5f},
        {"24-bit", {.bits = 24, .data = {0, 0, 0x40, 0, 0, 0xC0}}, 1, 0.5f, -0.5f},
        {"32-bit", {.bits = 32, .data = {0, 0, 0, 0x40, 0, 0, 0, 0xC0}}, 1, 0.5f, -0.5f},
        {"float", {.format = 3, .bits = 32, .data = FloatBytes({0.5f, -0.5f})}, 1, 0.5f, -0.5f},
        {"float clamped", {.format = 3, .bits = 32, .data = FloatBytes({3.0f, -7.0f})}, 1, 1.0f, -1.0f},
        {"extensible", {.format = 1, .data = {0x00, 0x40, 0x00, 0xC0}, .extensible = true}, 1, 0.5f, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = Build(c.fields);
        PcmData pcm;
        std::string why;
        ASSERT_TRUE(DecodeWav(bytes.data(), bytes.size(), pcm, &why)) << why;
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.sampleRate, 22050);
        // Counts single values, not frames: the stereo case holds one frame of two samples.
        ASSERT_EQ(pcm.samples.size(), 2u);
        EXPECT_FLOAT_EQ(pcm.samples[0], c.first);
        EXPECT_FLOAT_EQ(pcm.samples[1], c.second);
    }
}

TEST(WavTest, RefusesDamagedOrUnsupportedFiles) {
    const std::vector<uint8_t> two = {0, 0, 0, 0};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    auto bad = [&](WavFields s) { return Build(s); };
    std::vector<uint8_t> rifx = Build({.data = two});
    rifx[3] = 'X';
    std::vector<uint8_t> noData = Build({.data = two});
    // 12 bytes are the 8-byte chunk header plus the 4 sample bytes.
    noData.resize(noData.size() - 12);  // cut off the data chunk's header and samples
    std::vector<uint8_t> cutHeader = Build({.data = two});
    // Shorter than the 12 bytes that hold RIFF, the size and WAVE.
    cutHeader.resize(10);
    // Most cases spoil one property of an otherwise well-formed file, so the reason can be pinned
    // down. Six channels get 12 bytes, exactly one 16-bit frame; half a frame is 2 bytes where
    // 16-bit stereo needs 4.
    const Case cases[] = {
        {"empty", {}, "not a RIFF WAVE"},
        {"cut header", cutHeader, "not a RIFF WAVE"},
        {"wrong magic", rifx, "not a RIFF WAVE"},
        {"no data chunk", noData, "no sample data"},
        {"data runs past the end", bad({.data = two, .dataSizeDelta = 1000}), "past the end"},
        {"huge data size", bad({.data = two, .dataSizeDelta = 0xFFFFFF00u}), "past the end"},
        {"compressed", bad({.format = 2, .data = two}), "uncompressed"},
        {"no channels", bad({.channels = 0, .data = two}), "mono or stereo"},
        {"six channels", bad({.channels = 6, .data = std::vector<uint8_t>(12)}), "mono or stereo"},
        {"rate too low", bad({.rate = 100, .data = two}), "sample rate"},
        {"12-bit", bad({.bits = 12, .data = two}), "bits per sample"},
        {"16-bit float", bad({.format = 3, .bits = 16, .data = two}), "bits per sample"},
        {"block size lies", bad({.data = two, .blockAlignDelta = 3}), "block size"},
        {"no samples", bad({.data = {}}), "no samples"},
        {"half a frame", bad({.channels = 2, .data = {1, 2}}), "no samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcmData pcm;
        std::string why;
        EXPECT_FALSE(DecodeWav(c.bytes.data(), c.bytes.size(), pcm, &why));
        // Matches only part of the message, so its wording may change around that phrase.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(WavTest, EncodedClipsReadBackWithinOneStep) {
    const std::vector<float> in = {0, 0.25f, -0.25f, 1, -1, 2};
    const auto bytes = EncodeWav16(in.data(), in.size(), 1, 22050);
    PcmData pcm;
    ASSERT_TRUE(DecodeWav(bytes.data(), bytes.size(), pcm, nullptr));
    ASSERT_EQ(pcm.samples.size(), in.size());
    // The input 2 must come back as 1, since encoding clamps. The tolerance is one 16-bit step.
    for (size_t i = 0; i < in.size(); ++i) EXPECT_NEAR(pcm.samples[i], std::clamp(in[i], -1.0f, 1.0f), 1.0f / 32767);
}

// ---- clips from the content folder ----------------------------------------------------------

class ClipLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("rr-clips-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "content" / "sounds");
        SetContentDir((root / "content").string());
        Log::SetPrintLevel(LogLevel::Error);
        // Clips are cached by path, so one left from an earlier test could hide this test's files.
        AudioClip::ClearCache();
    }
    void TearDown() override {
        SetContentDir("");
        AudioClip::ClearCache();
        fs::remove_all(root);
    }
    void Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test loads it.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<uint8_t> OneSecond() {
        // 22050 samples at 22050 Hz last exactly one second.
        const std::vector<float> s(22050, 0.5f);
        return EncodeWav16(s.data(), s.size(), 1, 22050);
    }
    fs::path root;
};

TEST_F(ClipLoadTest, LoadsOnceAndSharesTheClip) {
    Write(root / "content/sounds/click.wav", OneSecond());
    auto a = AudioClip::Load("sounds/click.wav");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->length(), 1.0f);
    EXPECT_EQ(a->channels(), 1);
    EXPECT_EQ(a->frequency(), 22050);
    EXPECT_EQ(a->name(), "sounds/click.wav");
    // With the file gone, a second load can succeed only from the cache.
    fs::remove(root / "content/sounds/click.wav");
    EXPECT_EQ(AudioClip::Load("sounds/click.wav"), a);  // served from the cache
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(ClipLoadTest, BadPathsAndFilesGiveNothingAndOneErrorLine) {
    Write(root / "content/sounds/broken.wav", {'R', 'I', 'F', 'F', 1, 2});
    // A valid clip, so the cases that point at it are refused for their path and not for their
    // contents.
    Write(root / "outside.wav", OneSecond());
    // The link leads back to root, so link/outside.wav leaves the content folder without any '..'
    // in its text; only resolving the link reveals it.
    fs::create_directory_symlink(root, root / "content/sounds/link");
    // A named string, because the case table keeps a bare pointer into it.
    const std::string absolute = (root / "outside.wav").string();
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"sounds/missing.wav", "no such file"},
        {"sounds/broken.wav", "not a RIFF WAVE"},
        {"sounds", "no such file"},  // a folder
        {"../outside.wav", "'..'"},
        {"sounds/../../outside.wav", "'..'"},
        {absolute.c_str(), "relative"},
        {"sounds\\click.wav", "may not contain '\\'"},
        {"sounds/link/outside.wav", "outside the content folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared for each case, so the count of one below belongs to this path alone.
        Log::Clear();
        EXPECT_EQ(AudioClip::Load(c.path), nullptr);
        EXPECT_EQ(Log::ErrorCount(), 1);
        ASSERT_FALSE(Log::Lines().empty());
        EXPECT_NE(Log::Lines().back().find(c.reason), std::string::npos) << Log::Lines().back();
        EXPECT_NE(Log::Lines().back().find(c.path), std::string::npos) << Log::Lines().back();
    }
}

TEST_F(ClipLoadTest, AssetFieldLoadsByPathAndFollowsAChange) {
    Write(root / "content/sounds/a.wav", OneSecond());
    // 11025 samples at 22050 Hz last half a second, which tells b.wav from a.wav by length.
    const std::vector<float> half(11025, 0.1f);
    Write(root / "content/sounds/b.wav", EncodeWav16(half.data(), half.size(), 1, 22050));
    Asset<AudioClip> field;
    EXPECT_EQ(field.get(), nullptr);
    field.path = "sounds/a.wav";
    ASSERT_NE(field.get(), nullptr);
    EXPECT_FLOAT_EQ(field->length(), 1.0f);
    field.path = "sounds/b.wav";
    EXPECT_FLOAT_EQ(field->length(), 0.5f);
    field.path = "sounds/none.wav";
    EXPECT_EQ(field.get(), nullptr);
    // The repeated use is deliberate: it must not try the missing file again and add a second
    // error.
    EXPECT_EQ(field.get(), nullptr);
    EXPECT_EQ(Log::ErrorCount(), 1);  // tried once per path, not once per use
}

// Samples must fill whole frames: 4 values in stereo make two, 3 leave half a frame over. Three
// channels with 3 values do make a whole frame, so that case fails on the channel count.
TEST(ClipTest, MadeInCodeChecksItsShape) {
    EXPECT_NE(AudioClip::FromSamples("ok", {0, 0, 0, 0}, 2, 8000), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("odd", {0, 0, 0}, 2, 8000), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("empty", {}, 1, 8000), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("rate", {0}, 1, 0), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("three", {0, 0, 0}, 3, 8000), nullptr);
}

}  // namespace
}  // namespace rr::test
