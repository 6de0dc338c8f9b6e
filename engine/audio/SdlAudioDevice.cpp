// The real sound device. SDL calls back from its own audio thread; the callback only asks the
// mixer for a buffer, and the mixer guards its voices itself, so nothing else is shared.
#include <SDL.h>

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace rr {
namespace {

class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override { Stop(); }

    bool Start(Mixer& mixer) override {
        Stop();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Error(std::string("sound: SDL audio cannot start: ") + SDL_GetError());
            return false;
        }
        subsystem_ = true;
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;  // about 21 ms: short enough for taps, long enough not to starve
        want.callback = &SdlAudioDevice::Pull;
        want.userdata = this;
        SDL_AudioSpec have{};
        // Any rate and buffer size will do (the mixer resamples); the format stays float stereo
        // and SDL converts if the hardware wants something else.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (device_ == 0) {
            Log::Error(std::string("sound: no audio device: ") + SDL_GetError());
            Stop();
            return false;
        }
        rate_ = have.freq;
        mixer.SetSampleRate(rate_);
        mixer_ = &mixer;
        SDL_PauseAudioDevice(device_, 0);
        Log::Info("sound: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " at " +
                  std::to_string(rate_) + " Hz, " + std::to_string(have.samples) + " frames a buffer");
        return true;
    }

    void Stop() override {
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);  // waits for a callback in progress
            device_ = 0;
        }
        mixer_ = nullptr;
        if (subsystem_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystem_ = false;
        }
    }

    int sampleRate() const override { return rate_; }
    void SetPaused(bool paused) override {
        if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    }
    const char* kind() const override { return "sdl"; }

private:
    static void SDLCALL Pull(void* self, Uint8* stream, int len) {
        auto* d = static_cast<SdlAudioDevice*>(self);
        d->mixer_->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
    }

    SDL_AudioDeviceID device_ = 0;
    Mixer* mixer_ = nullptr;
    int rate_ = 48000;
    bool subsystem_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeAudioDevice(bool null) {
    if (null) return std::make_unique<NullAudioDevice>();
    return std::make_unique<SdlAudioDevice>();
}

}  // namespace rr
