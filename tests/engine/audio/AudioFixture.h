#pragma once
// A clean world with the sound system on a capturing null device, and small clips whose samples
// make mistakes visible: a constant level shows gains, a ramp shows the exact play position.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace rr::test {

class AudioTest : public ::testing::Test {
protected:
    static constexpr int kRate = 48000;

    void SetUp() override {
        Log::SetPrintLevel(LogLevel::Error);
        AudioListener::volume = 1;
        World::Get().AddSystem(&AudioSystem::Get());
        auto dev = std::make_unique<NullAudioDevice>(kRate);
        device = dev.get();
        device->SetCapture(true);
        AudioSystem::Get().SetDevice(std::move(dev));
    }
    void TearDown() override {
        World::Get().Clear();
        AudioListener::volume = 1;
        AudioClip::ClearCache();
    }

    /// `seconds` of one level, mono.
    static std::shared_ptr<AudioClip> Constant(float level, double seconds, int rate = 22050) {
        return AudioClip::FromSamples("constant", std::vector<float>(static_cast<size_t>(seconds * rate), level), 1, rate);
    }
    /// Sample i is i / frames: the output value tells exactly where in the clip the mixer is.
    static std::shared_ptr<AudioClip> Ramp(size_t frames, int rate = kRate) {
        std::vector<float> s(frames);
        for (size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / static_cast<float>(frames);
        return AudioClip::FromSamples("ramp", std::move(s), 1, rate);
    }

    /// A live object carrying a stopped source with the clip.
    AudioSource* Source(std::shared_ptr<AudioClip> clip, glm::vec3 at = {0, 0, 0}) {
        auto* go = GameObject::Create("Speaker");
        go->transform().SetPosition(at);
        auto* s = go->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->SetClip(std::move(clip));
        return s;
    }
    AudioListener* Listener(glm::vec3 at = {0, 0, 0}) {
        auto* go = GameObject::Create("Ears");
        go->transform().SetPosition(at);
        return go->AddComponent<AudioListener>();
    }

    /// Mixes `frames` more frames and returns just those, interleaved stereo.
    std::vector<float> Render(long frames) {
        const size_t from = device->captured().size();
        device->Render(frames);
        return {device->captured().begin() + static_cast<long>(from), device->captured().end()};
    }
    static float Rms(const std::vector<float>& stereo, int channel) {
        double sum = 0;
        size_t n = 0;
        for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2, ++n) sum += stereo[i] * stereo[i];
        return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
    }
    /// Frames up to and including the last one with any sound in it.
    static long SoundingFrames(const std::vector<float>& stereo) {
        for (size_t i = stereo.size(); i >= 2; i -= 2)
            if (stereo[i - 2] != 0 || stereo[i - 1] != 0) return static_cast<long>(i / 2);
        return 0;
    }
    static bool Silent(const std::vector<float>& stereo) { return SoundingFrames(stereo) == 0; }

    NullAudioDevice* device = nullptr;
};

}  // namespace rr::test
