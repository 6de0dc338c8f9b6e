#pragma once
// The game's static holder of shared utilities.
#include <memory>

namespace rr {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace rr

namespace rr::game {

struct GameConstants {
    /// A new audio source on `object` with `clip`: not playing on creation, not looping, linear
    /// fall-off with distance, stopped. Nothing happens (nullptr) without an object.
    static AudioSource* CreateAudioSource(std::shared_ptr<AudioClip> clip, GameObject* object);
};

}  // namespace rr::game
