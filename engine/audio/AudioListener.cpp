/*
 * Keeps the listener on the sound system's list while it is enabled; removal may run twice, on
 * disable and on deletion.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace rr {

AudioListener::~AudioListener() { AudioSystem::Get().RemoveListener(this); }

void AudioListener::OnEnable() { AudioSystem::Get().AddListener(this); }

void AudioListener::OnDisable() { AudioSystem::Get().RemoveListener(this); }

void AudioListener::Describe(Reflect<AudioListener>&) {}

RR_REGISTER(AudioListener)

}  // namespace rr
