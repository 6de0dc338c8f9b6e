#include "game/state/GameConstants.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace rr::game {

AudioSource* GameConstants::CreateAudioSource(std::shared_ptr<AudioClip> clip, GameObject* object) {
    if (!object) return nullptr;
    auto* source = object->AddComponent<AudioSource>();
    if (!source) return nullptr;
    // Off before the clip goes in: an active object would otherwise start it on creation.
    source->playOnAwake = false;
    source->SetClip(std::move(clip));
    source->loop = false;
    source->rolloffMode = AudioSource::Linear;
    source->Stop();
    return source;
}

}  // namespace rr::game
