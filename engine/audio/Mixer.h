#pragma once
// Mixes the playing voices into float stereo at the device rate. Pure code: no device, no
// engine objects. The device pulls Mix() from its own thread; the game changes voices from the
// main thread. One mutex guards the voice table; Mix holds it for one device buffer, which is a
// fraction of a millisecond of work, and never allocates or frees while holding it (finished
// voices keep their clip until the main thread reaps them).
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/audio/AudioClip.h"

namespace rr {

/// A playing voice: index in the low byte, a generation above, so a stale id never reaches a
/// voice that has since been given to another sound. 0 is no voice.
using VoiceId = uint32_t;

/// What the game sets on a voice each frame.
struct VoiceParams {
    float gainLeft = 1, gainRight = 1;  ///< linear, after volume, roll-off and pan
    float pitch = 1;                    ///< playback speed; 2 is twice as fast and an octave up
    bool loop = false;                  ///< the main clip wraps at its end
};

class Mixer {
public:
    static constexpr int kBlockFrames = 256;  ///< gains are ramped across one block
    static constexpr int kMaxVoices = 64;     ///< sounds at once; more are skipped
    /// Voices heard at once: past this the quietest play on unheard (a town full of engines).
    static constexpr int kMaxAudible = 24;

    /// A mixer for a device at `sampleRate` (the device sets the real one when it starts).
    explicit Mixer(int sampleRate = 48000) : sampleRate_(sampleRate) {}

    /// Set by the device before it starts pulling.
    void SetSampleRate(int rate) { sampleRate_.store(rate > 0 ? rate : 48000); }
    /// Output frames per second.
    int sampleRate() const { return sampleRate_.load(); }

    // ---- main thread -------------------------------------------------------------------------
    /// Starts `clip` at `startFrame` for `owner` (any non-zero tag; a source's voices share it).
    /// Returns 0 when every voice is busy.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& p, uint32_t owner, double startFrame = 0);
    /// Starts a voice that never loops and whose gains are always `scale` times the owner's.
    VoiceId StartOneShot(std::shared_ptr<const AudioClip> clip, const VoiceParams& p, uint32_t owner, float scale);
    /// Silences one voice at once.
    void Stop(VoiceId v);
    /// Silences every voice of an owner at once.
    void StopOwner(uint32_t owner);
    /// Holds or releases every voice of an owner where it is.
    void PauseOwner(uint32_t owner, bool paused);
    /// New gains, pitch and loop for every voice of an owner; one-shots never loop.
    void SetOwnerParams(uint32_t owner, const VoiceParams& p);
    /// True while the voice has sound left to play (paused counts).
    bool IsActive(VoiceId v) const;
    /// True while the voice is held by a pause.
    bool IsPaused(VoiceId v) const;
    /// True while any voice of the owner is active.
    bool OwnerActive(uint32_t owner) const;
    /// Position in clip frames, 0 when the voice has ended.
    double Position(VoiceId v) const;
    /// Moves a playing voice to a clip frame.
    void Seek(VoiceId v, double frame);
    /// Releases the clips of voices that ran out, on the main thread.
    void Reap();
    /// Voices in use (playing, paused, or finished but not yet reaped).
    int busyVoices() const;

    // ---- any thread --------------------------------------------------------------------------
    /// Overall volume (the sound on/off switch), ramped so switching never clicks.
    void SetMasterVolume(float v) { master_.store(v); }
    /// While paused, Mix writes silence and no voice moves.
    void SetPaused(bool p) { paused_.store(p); }
    /// True while SetPaused(true) holds.
    bool paused() const { return paused_.load(); }

    // ---- device thread -----------------------------------------------------------------------
    /// Writes `frames` interleaved stereo frames to `out` (overwriting it). Silent voices (out
    /// of earshot) and the quietest past kMaxAudible move on without being mixed.
    void Mix(float* out, int frames);
    /// Moves every voice on by `frames` as Mix would, without making a sound (no one listens).
    void Skip(int frames);

private:
    enum class State : uint8_t { Free, Playing, Finished };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        State state = State::Free;
        bool paused = false;
        bool fresh = true;  // no block mixed yet: new gains apply at once instead of ramping
        bool loop = false;
        bool oneShot = false;
        uint32_t owner = 0;
        uint32_t generation = 0;
        double position = 0;  // clip frames
        float pitch = 1;
        float scale = 1;
        float gainL = 0, gainR = 0;      // in effect
        float targetL = 0, targetR = 0;  // reached by the end of the next block
    };
    VoiceId Claim(std::shared_ptr<const AudioClip>& clip, const VoiceParams& p, uint32_t owner, bool oneShot, float scale,
                  double startFrame, std::shared_ptr<const AudioClip>& released);
    Voice* Find(VoiceId v);
    const Voice* Find(VoiceId v) const;
    void MixVoice(Voice& v, float* out, int frames);
    void SkipVoice(Voice& v, int frames);
    double StepOf(const Voice& v) const;

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_{};
    std::atomic<int> sampleRate_;
    std::atomic<float> master_{1};
    std::atomic<bool> paused_{false};
    float masterNow_ = 1;  // device thread only
    std::array<Voice*, kMaxVoices> heard_{};  // device thread only: this block's voices to mix
};

}  // namespace rr
