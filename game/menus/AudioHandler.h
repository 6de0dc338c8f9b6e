#pragma once
// Picks the drive's background music by task number when the gameplay scene starts, and restarts
// the music source with it.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace rr::game {

class AudioHandler : public Component {
    RR_TYPE(AudioHandler)
public:
    Ref<AudioSource> audiosource;          ///< plays the drive's music whenever its object is activated
    std::vector<Asset<AudioClip>> clips;   ///< at least three drive tunes

    /// Which of `clips` plays in task `task`.
    static int ClipFor(int task);

    /// Sets the task's tune and restarts the source by cycling this object off and on.
    void Start() override;
};

}  // namespace rr::game
