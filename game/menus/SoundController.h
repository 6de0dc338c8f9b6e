#pragma once
// The interface sounds: the click every menu button and the drive's pause, resume, restart, next
// and home buttons make, and the camera shutter the drive plays when a photo is taken. The drive's
// controller reaches it as its GameSounds.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace rr::game {

class SoundController : public Component {
    RR_TYPE(SoundController)
public:
    Ref<AudioSource> ButtonAudioSource;  ///< plays the click (its clip is set in the scene)
    Asset<AudioClip> ButtonAudioClip;    ///< the click clip; without it no shutter source is made
    Ref<AudioSource> photoAudioSource;   ///< made on the first frame for the shutter clip
    Asset<AudioClip> photoAudioClip;     ///< the camera-shutter clip

    /// Builds the shutter source on this object when both clips are there.
    void Start() override;
    /// Plays the click from its start.
    void ButtonClick();
};

}  // namespace rr::game
