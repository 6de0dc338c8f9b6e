/*
 * Turns a scene object's settings and position into mixer voices. Each voice a source starts
 * carries its owner tag, so stopping, pausing and gain updates reach the main clip and the
 * one-shots together, while the id kept by Play serves restarts, seeks and progress queries on the
 * main clip alone. CurrentParams is worked out when a voice starts, and again by the sound system
 * at the end of each frame while the source is tracked and sounding.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace rr {
namespace {

uint32_t NextOwnerId() {
    static uint32_t next = 0;
    if (++next == 0) ++next;  // 0 means no owner
    return next;
}

// How far a placed sound swings towards one ear: never fully, so a sound beside the player is
// still heard on a phone's single speaker side and in both earbuds.
constexpr float kPanWidth = 0.8f;

}  // namespace

AudioSource::AudioSource() : owner_(NextOwnerId()) {}

AudioSource::~AudioSource() {
    // Objects can be deleted without OnDisable (a cleared world): the voices must go with them.
    if (voice_ != 0 || sounding_) AudioSystem::Get().mixer().StopOwner(owner_);
    // The system holds raw pointers, so one left behind would be followed at the next EndFrame.
    AudioSystem::Get().Untrack(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    // The name is read first because the move below empties c.
    const std::string label = c ? c->name() : std::string();
    clip.Set(std::move(c), label);
}

void AudioSource::Play() {
    Mixer& mixer = AudioSystem::Get().mixer();
    // Only the main clip's old voice is cut; one-shots already sounding carry on.
    if (voice_ != 0) mixer.Stop(voice_);
    voice_ = 0;
    if (!isActiveAndEnabled()) {
        Log::Debug("sound: " + (gameObject() ? gameObject()->path() : std::string("?")) + " cannot play while inactive");
        return;
    }
    auto c = clip.shared();
    if (!c) return;
    // Seconds become clip frames at the clip's own rate: 1.5 s into a 44100 Hz clip is frame
    // 66150.
    voice_ = mixer.Start(c, CurrentParams(), owner_, static_cast<double>(startTime_) * c->frequency());
    // A start time serves one Play, even if no voice was free; the early returns above leave it
    // for a later try.
    startTime_ = 0;
    if (voice_ == 0) Log::Debug("sound: every voice is busy; " + c->name() + " skipped");
    // A failed start must not clear the flag, since one-shots may still be sounding.
    sounding_ = sounding_ || voice_ != 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    const VoiceId v = AudioSystem::Get().mixer().StartOneShot(c, CurrentParams(), owner_, std::max(volumeScale, 0.0f));
    if (v == 0) Log::Debug("sound: every voice is busy; " + c->name() + " skipped");
    sounding_ = sounding_ || v != 0;
}

void AudioSource::Stop() {
    if (voice_ != 0 || sounding_) AudioSystem::Get().mixer().StopOwner(owner_);
    voice_ = 0;
    sounding_ = false;
}

// Reaches only voices already playing; one started afterwards begins unpaused.
void AudioSource::Pause() { AudioSystem::Get().mixer().PauseOwner(owner_, true); }

void AudioSource::UnPause() { AudioSystem::Get().mixer().PauseOwner(owner_, false); }

bool AudioSource::isPlaying() const {
    const Mixer& mixer = AudioSystem::Get().mixer();
    return voice_ != 0 && mixer.IsActive(voice_) && !mixer.IsPaused(voice_);
}

float AudioSource::time() const {
    const AudioClip* c = clip.get();
    Mixer& mixer = AudioSystem::Get().mixer();
    if (!c || voice_ == 0 || !mixer.IsActive(voice_)) return startTime_;
    // Position counts clip frames, so the clip's rate gives its time at any pitch: frame 22050 at
    // 44100 Hz is 0.5 s.
    return static_cast<float>(mixer.Position(voice_) / c->frequency());
}

void AudioSource::SetTime(float seconds) {
    seconds = std::max(seconds, 0.0f);
    Mixer& mixer = AudioSystem::Get().mixer();
    const AudioClip* c = clip.get();
    if (c && voice_ != 0 && mixer.IsActive(voice_))
        mixer.Seek(voice_, static_cast<double>(seconds) * c->frequency());
    else
        startTime_ = seconds;
}

// Limits are put in order first, so neither formula divides by zero. With limits 1 and 5, a
// distance of 2 gives 0.75 in linear mode and 0.5 in the other.
float AudioSource::DistanceGain(int mode, float distance, float minDistance, float maxDistance) {
    minDistance = std::max(minDistance, 1e-3f);
    maxDistance = std::max(maxDistance, minDistance);
    if (distance <= minDistance) return 1.0f;
    if (mode == Linear) {
        if (distance >= maxDistance) return 0.0f;
        return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
    }
    return minDistance / std::min(distance, maxDistance);  // the fade stops at maxDistance
}

VoiceParams AudioSource::CurrentParams() const {
    VoiceParams p;
    p.pitch = std::clamp(pitch, 0.0f, 3.0f);
    p.loop = loop;
    float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    float pan = 0;
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend > 0 && gameObject()) {
        const ListenerPose ears = AudioSystem::Get().listenerPose();
        const glm::vec3 offset = transform().position() - ears.position;
        const float distance = glm::length(offset);
        const float fade = DistanceGain(rolloffMode, distance, minDistance, maxDistance);
        // Blend slides the gain between flat and fully faded: a fade of 0.5 at blend 0.5 leaves
        // 0.75.
        gain *= 1.0f + (fade - 1.0f) * blend;
        // At the listener's own position there is no direction to divide out, so the sound stays
        // centred.
        if (distance > 1e-4f) pan = glm::dot(offset / distance, ears.right) * kPanWidth * blend;
    }
    // Pan only lowers the far ear: a fully placed sound directly to the right has pan 0.8, giving
    // 0.2 left and 1 right.
    p.gainLeft = gain * (pan > 0 ? 1.0f - pan : 1.0f);
    p.gainRight = gain * (pan < 0 ? 1.0f + pan : 1.0f);
    return p;
}

void AudioSource::Awake() { clip.get(); }

void AudioSource::OnEnable() {
    AudioSystem::Get().Track(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioSystem::Get().Untrack(this);
}

void AudioSource::Describe(Reflect<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("rolloffMode", &AudioSource::rolloffMode)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop)
        .method("Pause", &AudioSource::Pause)
        .method("UnPause", &AudioSource::UnPause);
}

RR_REGISTER(AudioSource)

}  // namespace rr
