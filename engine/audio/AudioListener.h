#pragma once
// The ears: placed sounds are heard from this object's position and pan to its sides. One per
// scene, on the main camera. The overall volume is global and belongs here too, because it is
// what the player's sound switch turns on and off.
#include <atomic>

#include "engine/core/Component.h"

namespace rr {

class AudioListener : public Component {
    RR_TYPE(AudioListener)
public:
    /// Overall volume of every sound, 0..1 (the sound on/off switch sets 0 or 1).
    static inline std::atomic<float> volume{1.0f};

    /// Stops being the ears even when deleted without being disabled.
    ~AudioListener() override;
    /// Becomes the ears (the most recently enabled listener wins).
    void OnEnable() override;
    /// Stops being the ears.
    void OnDisable() override;
};

}  // namespace rr
