#include "game/menus/SoundController.h"

#include "engine/core/Log.h"
#include "game/state/GameConstants.h"

namespace rr::game {

void SoundController::Start() {
    // Both clips are asked for: a scene without a click clip is a scene without interface
    // sounds, and then the shutter stays silent too.
    if (!ButtonAudioClip || !photoAudioClip) {
        Log::Debug("SoundController: no click or shutter clip, the drive takes photos silently");
        return;
    }
    photoAudioSource = GameConstants::CreateAudioSource(photoAudioClip.shared(), gameObject());
}

void SoundController::ButtonClick() {
    if (!ButtonAudioSource) return;
    ButtonAudioSource->Play();
}

void SoundController::Describe(Reflect<SoundController>& r) {
    r.field("ButtonAudioSource", &SoundController::ButtonAudioSource)
        .field("ButtonAudioClip", &SoundController::ButtonAudioClip)
        .field("photoAudioSource", &SoundController::photoAudioSource)
        .field("photoAudioClip", &SoundController::photoAudioClip)
        .method("ButtonClick", &SoundController::ButtonClick);
}
RR_REGISTER(SoundController)

}  // namespace rr::game
