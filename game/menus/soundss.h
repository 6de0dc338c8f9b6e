#pragma once
// A hammer blow the scene's events call for by name.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace rr::game {

class soundss : public Component {
    RR_TYPE(soundss)
public:
    Ref<AudioSource> hammer;  ///< the hammer sound

    /// Plays the hammer.
    void event_audio();
};

}  // namespace rr::game
