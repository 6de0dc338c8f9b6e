#pragma once
// Where the mixed sound goes: the SDL audio device on a phone or desktop, or the null device
// when there is no sound hardware (headless runs, tests). The null device moves the voices on
// on the main thread as frames pass, so headless runs play clips to their ends in step with game
// time; it mixes only while capturing, so tests can hear exactly what would have been heard.
#include <array>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"

namespace rr {

class AudioDevice {
public:
    /// Stops nothing by itself: owners call Stop first.
    virtual ~AudioDevice() = default;
    /// Sets the mixer to the device's rate and starts pulling sound from it. False when the
    /// device cannot be opened.
    virtual bool Start(Mixer& mixer) = 0;
    /// Stops pulling; the mixer is not touched again after this returns.
    virtual void Stop() = 0;
    /// Output frames per second.
    virtual int sampleRate() const = 0;
    /// Once a frame with the real seconds that passed. Devices with their own clock ignore it.
    virtual void Advance(float /*realSeconds*/) {}
    /// Holds the device (the app went to the background) or lets it run again.
    virtual void SetPaused(bool /*paused*/) {}
    /// "sdl" or "null", for the log.
    virtual const char* kind() const = 0;
};

/// No hardware: moves the voices on as time passes, mixing them only when capture is on.
class NullAudioDevice : public AudioDevice {
public:
    /// A device that would play at `sampleRate` frames per second.
    explicit NullAudioDevice(int sampleRate = 48000) : rate_(sampleRate) {}
    /// Takes the mixer; nothing is mixed until Advance or Render.
    bool Start(Mixer& mixer) override;
    /// Lets go of the mixer.
    void Stop() override { mixer_ = nullptr; }
    /// The rate it was made with.
    int sampleRate() const override { return rate_; }
    /// Moves on the frames that `realSeconds` hold at the device rate (fractions carry over).
    void Advance(float realSeconds) override;
    /// "null".
    const char* kind() const override { return "null"; }

    /// Moves `frames` frames on now (mixed when capture is on).
    void Render(long frames);
    /// Keeps every mixed frame in captured() (off by default, so headless runs do not grow).
    void SetCapture(bool on) { capture_ = on; }
    /// Interleaved stereo frames mixed while capture was on.
    const std::vector<float>& captured() const { return captured_; }
    /// Forgets what was captured so far.
    void ClearCapture() { captured_.clear(); }
    /// Frames moved on since it was made.
    long framesRendered() const { return rendered_; }

private:
    Mixer* mixer_ = nullptr;
    int rate_;
    double carry_ = 0;
    long rendered_ = 0;
    bool capture_ = false;
    std::vector<float> captured_;
    std::array<float, 2 * Mixer::kBlockFrames> block_{};
};

/// The device the app plays through: the null device when asked, else the SDL device. (When
/// the SDL device then fails to start, AudioSystem::SetDevice falls back to the null device.)
std::unique_ptr<AudioDevice> MakeAudioDevice(bool null);

}  // namespace rr
