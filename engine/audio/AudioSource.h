#pragma once
// A sound emitter on a scene object: one clip played, looped, paused and stopped, plus any
// number of overlapping one-shots. Placed sounds (spatial blend 1) fade with distance from the
// listener and pan to its side; flat sounds (spatial blend 0) play the same everywhere.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace rr {

class AudioSource : public Component {
    RR_TYPE(AudioSource)
public:
    /// How a placed sound fades between minDistance and maxDistance.
    enum Rolloff : int {
        Logarithmic = 0,  ///< minDistance / distance: natural, never quite silent
        Linear = 1,       ///< full inside minDistance, silent beyond maxDistance, straight between
    };

    /// Stopped, with no clip; the defaults scene files start from.
    AudioSource();
    /// Silences its voices even when deleted without being disabled.
    ~AudioSource() override;

    Asset<AudioClip> clip;       ///< what Play plays (a path under content/ in scene files)
    bool playOnAwake = true;     ///< plays each time the source becomes active
    bool loop = false;
    bool mute = false;           ///< silent, but keeps its place in the clip
    float volume = 1;            ///< 0..1
    float pitch = 1;             ///< speed and pitch together, like a tape: 2 is twice as fast, an octave up
    float spatialBlend = 0;      ///< 0 flat (heard the same everywhere) .. 1 placed in the world
    float minDistance = 1;       ///< metres: full volume this close to the listener
    float maxDistance = 500;     ///< metres: where the fade ends
    int rolloffMode = Logarithmic;

    /// Uses a clip made or loaded in code; it stays set until the next SetClip or scene edit.
    void SetClip(std::shared_ptr<AudioClip> c);

    /// Plays the clip from the start (or from SetTime), stopping what the clip was doing.
    void Play();
    /// Plays `c` once over whatever else plays, at `volumeScale` times this source's volume.
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);
    void PlayOneShot(const Asset<AudioClip>& c, float volumeScale = 1) { PlayOneShot(c.shared(), volumeScale); }
    /// Silences the clip and every one-shot at once; the next Play starts from the beginning.
    void Stop();
    /// Holds the clip and one-shots where they are.
    void Pause();
    /// Carries on from where Pause held them.
    void UnPause();
    /// True while the clip plays (false when paused, stopped or run out).
    bool isPlaying() const;
    /// Seconds into the clip (at normal pitch).
    float time() const;
    /// Moves the playing clip, or sets where the next Play starts.
    void SetTime(float seconds);

    /// Gain of a placed sound at `distance` metres.
    static float DistanceGain(int rolloffMode, float distance, float minDistance, float maxDistance);
    /// What the mixer should do with this source's voices, for where it and the listener stand now.
    VoiceParams CurrentParams() const;

    /// Loads the clip now, while the scene loads, rather than on the first Play mid-drive.
    void Awake() override;
    /// Plays when playOnAwake is set.
    void OnEnable() override;
    /// Stops everything it plays.
    void OnDisable() override;

private:
    friend class AudioSystem;
    uint32_t owner_;
    VoiceId voice_ = 0;
    float startTime_ = 0;
    bool sounding_ = false;  // some voice may still be playing: the system keeps it updated
};

}  // namespace rr
