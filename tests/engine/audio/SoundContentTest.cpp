// The committed sounds: every one the game names is there, in the shipped format, audible,
// and free of clicks where it starts, ends or loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Wav.h"
#include "engine/core/ContentDir.h"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

// Walks a table of expected WAV files, decoding each from the source tree's content directory and
// measuring format, length, peak level and the samples at its edges. The loop flag picks which
// edge test applies: the seam for loops, near-silent ends for the rest. Each file that passes
// decoding is then loaded again through AudioClip, the way the engine reaches it. A missing or
// undecodable file ends the test at that row.
struct Expected {
    const char* file;
    bool loop;
    float minSeconds, maxSeconds;
};

const Expected kSounds[] = {
    {"ui_click.wav", false, 0.02f, 0.3f},      {"camera_shutter.wav", false, 0.1f, 0.6f},
    {"countdown_tick.wav", false, 0.02f, 0.3f}, {"gem_pickup.wav", false, 0.1f, 1.0f},
    {"coin.wav", false, 0.1f, 1.0f},           {"checkpoint.wav", false, 0.2f, 1.5f},
    {"success.wav", false, 0.5f, 3.0f},        {"failure.wav", false, 0.5f, 3.0f},
    {"whoosh.wav", false, 0.2f, 1.5f},         {"hammer.wav", false, 0.1f, 1.0f},
    {"blowoff.wav", false, 0.2f, 1.5f},        {"horn.wav", false, 0.2f, 1.5f},
    {"crash.wav", false, 0.3f, 2.5f},          {"engine_loop.wav", true, 0.5f, 4.0f},
    {"nitro_loop.wav", true, 0.5f, 4.0f},      {"siren_loop.wav", true, 0.5f, 4.0f},
    {"music_menu.wav", true, 8.0f, 16.0f},     {"music_drive1.wav", true, 8.0f, 16.0f},
    {"music_drive2.wav", true, 8.0f, 16.0f},
};

TEST(SoundContentTest, EverySoundIsThereAndClean) {
    const fs::path dir = fs::path(RR_SOURCE_DIR) / "content" / "sounds";
    SetContentDir((fs::path(RR_SOURCE_DIR) / "content").string());
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.file);
        std::ifstream in(dir / e.file, std::ios::binary);
        ASSERT_TRUE(in) << "missing";
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        PcmData pcm;
        std::string why;
        ASSERT_TRUE(DecodeWav(bytes.data(), bytes.size(), pcm, &why)) << why;
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.sampleRate, 22050);
        // A plain WAV header takes 44 bytes, and a mono 16-bit frame takes 2, so one second at
        // 22050 Hz must be exactly 44144 bytes.
        EXPECT_EQ(bytes.size(), 44 + pcm.frames() * 2) << "16-bit, no extra chunks";
        const float seconds = static_cast<float>(pcm.frames()) / 22050;
        EXPECT_GE(seconds, e.minSeconds);
        EXPECT_LE(seconds, e.maxSeconds);

        const auto& s = pcm.samples;
        float peak = 0;
        for (float x : s) peak = std::max(peak, std::fabs(x));
        EXPECT_GT(peak, 0.2f) << "too quiet";
        EXPECT_LT(peak, 0.95f) << "no headroom";

        if (e.loop) {
            // The jump from the last sample back to the first must look like any other step
            // near it; a seam that clicks stands out against its neighbours.
            float local = 0;
            // Takes the largest of 63 steps at each end as the yardstick. It reads 64 samples from
            // either end; the shortest loop allowed, 0.5 s, has 11025.
            for (size_t i = 1; i < 64; ++i) {
                local = std::max(local, std::fabs(s[i] - s[i - 1]));
                local = std::max(local, std::fabs(s[s.size() - i] - s[s.size() - i - 1]));
            }
            // The 1% is slack for rounding: with a largest nearby step of 0.05, the seam may jump
            // 0.0505 at most.
            EXPECT_LE(std::fabs(s.front() - s.back()), local * 1.01f) << "the loop clicks at its seam";
        } else {
            // A one-shot begins and ends against silence, so its outer samples must be close to
            // zero themselves.
            EXPECT_LT(std::fabs(s.front()), 0.01f) << "starts with a click";
            EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends with a click";
        }
        EXPECT_NE(AudioClip::Load(std::string("sounds/") + e.file), nullptr);
    }
    SetContentDir("");
    AudioClip::ClearCache();
}

}  // namespace
}  // namespace rr::test
