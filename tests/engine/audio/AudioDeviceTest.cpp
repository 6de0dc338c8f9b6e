// The real SDL device, run on SDL's disk driver (it writes what it is fed to a file), and the
// fall-back when no device will open.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "tests/engine/audio/AudioFixture.h"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

class AudioDeviceTest : public AudioTest {
protected:
    void TearDown() override {
        AudioTest::TearDown();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }
};

TEST_F(AudioDeviceTest, SdlDeviceFeedsTheMixToTheDriverFromItsOwnThread) {
    const fs::path file = fs::temp_directory_path() / ("rr-audio-" + std::to_string(::getpid()) + ".raw");
    fs::remove(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);  // do not pace the buffers in real time

    AudioSystem::Get().SetDevice(MakeAudioDevice(false));
    ASSERT_STREQ(AudioSystem::Get().device()->kind(), "sdl");
    AudioSource* s = Source(Constant(0.5f, 1.0));
    s->loop = true;
    s->Play();
    World::Get().Frame(1.0f / 60);
    // What the driver wrote before that first frame is silence: on a loaded machine (or under
    // qemu) it can be many buffers. Only what comes after counts.
    std::error_code ec;
    const uintmax_t before = fs::exists(file) ? fs::file_size(file, ec) / sizeof(float) * sizeof(float) : 0;
    // Meanwhile the main thread keeps changing the voice, as the game does every frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline &&
           (!fs::exists(file) || fs::file_size(file, ec) < before + 64 * 1024)) {
        s->volume = s->volume == 1.0f ? 0.999f : 1.0f;
        World::Get().Frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    AudioSystem::Get().Shutdown();

    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(before));
    std::vector<float> got(((fs::file_size(file) - before) / sizeof(float)));
    in.read(reinterpret_cast<char*>(got.data()), static_cast<std::streamsize>(got.size() * sizeof(float)));
    fs::remove(file);
    ASSERT_GE(got.size(), 16384u);
    size_t loud = 0;
    for (float x : got) loud += std::fabs(x - 0.5f) < 0.01f;
    EXPECT_GT(loud, got.size() / 4) << "the clip's level should make up most of what the driver got";
}

TEST_F(AudioDeviceTest, NoDeviceMeansSilentPlayWithOneErrorLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::Clear();
    AudioSystem::Get().SetDevice(MakeAudioDevice(false));
    ASSERT_NE(AudioSystem::Get().device(), nullptr);
    EXPECT_STREQ(AudioSystem::Get().device()->kind(), "null");
    EXPECT_TRUE(Log::Contains("playing silently"));

    // Clips still run to their end, so game code waiting on isPlaying still moves on.
    AudioSource* s = Source(Constant(0.5f, 0.1));
    s->Play();
    for (int i = 0; i < 10; ++i) World::Get().Frame(1.0f / 60);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioDeviceChoice, HeadlessGetsTheNullDevice) { EXPECT_STREQ(MakeAudioDevice(true)->kind(), "null"); }

}  // namespace
}  // namespace rr::test
