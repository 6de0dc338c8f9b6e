/*
 * Links the scene's sources and listeners to the mixer, and the mixer to one output device.
 * Sources and listeners register themselves as raw pointers and must leave before they die. At the
 * end of each frame the gains are refreshed, finished voices are reaped, and then the device is
 * advanced.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace rr {

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // A device does not stop itself when destroyed, so it must let go of the mixer before being
    // replaced.
    if (device_) device_->Stop();
    device_ = std::move(device);
    if (!device_) return;
    if (!device_->Start(mixer_)) {
        Log::Error(std::string("sound: the ") + device_->kind() + " device did not start; playing silently");
        device_ = std::make_unique<NullAudioDevice>();
        device_->Start(mixer_);
    }
    device_->SetPaused(mixer_.paused());
}

void AudioSystem::Shutdown() {
    if (device_) device_->Stop();
    device_.reset();
    for (AudioSource* s : sources_) s->Stop();
    mixer_.Reap();
    // SetDevice passes the mixer's pause state on, so clearing it lets a later device start
    // running.
    mixer_.SetPaused(false);
}

void AudioSystem::SetPaused(bool paused) {
    mixer_.SetPaused(paused);
    if (device_) device_->SetPaused(paused);
}

ListenerPose AudioSystem::listenerPose() const {
    ListenerPose pose;
    if (const AudioListener* l = listener()) {
        pose.position = l->transform().position();
        pose.right = l->transform().right();
    }
    return pose;
}

void AudioSystem::EndFrame() {
    mixer_.SetMasterVolume(AudioListener::volume.load());
    for (AudioSource* s : sources_) {
        if (!s->sounding_) continue;
        // The flag drops only when neither the main clip nor a one-shot is left playing.
        if (!mixer_.OwnerActive(s->owner_)) {
            s->sounding_ = false;
            continue;
        }
        mixer_.SetOwnerParams(s->owner_, s->CurrentParams());
    }
    mixer_.Reap();
    // Advancing last lets a device driven by this call use the gains just set.
    if (device_) device_->Advance(Time::Get().unscaledDeltaTime);
}

void AudioSystem::Track(AudioSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Untrack(AudioSource* s) { sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end()); }

void AudioSystem::AddListener(AudioListener* l) {
    // Removing first avoids duplicates and moves a listener enabled again to the back, where
    // listener() looks.
    RemoveListener(l);
    listeners_.push_back(l);
    if (listeners_.size() > 1)
        Log::Warning("sound: " + std::to_string(listeners_.size()) + " audio listeners are active; hearing from " +
                     l->gameObject()->path());
}

void AudioSystem::RemoveListener(AudioListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

}  // namespace rr
