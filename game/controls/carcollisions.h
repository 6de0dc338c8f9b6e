#pragma once
// What the player's vehicle picks up on a stunt track: gems (each one a coin added to the saved
// balance at once, with a sound, a burst and the drive's gem count on screen) and stunt markers
// (which hand the view to the stunt camera).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace rr::game {

class carcollisions : public Component {
    RR_TYPE(carcollisions)
public:
    /// The object carrying the in-drive controller; its `enablestuntcam` runs at a stunt marker.
    Ref<GameObject> g;
    int gemvalue = 0;                   ///< gems taken in this drive
    Asset<AudioClip> gemscollectedsound;
    Ref<AudioSource> source;            ///< plays the gem sound
    Ref<GameObject> gemsParticle;       ///< burst template, copied where a gem was taken
    Ref<Text> gemsvaluetext;            ///< shows gemvalue

    /// Stunt markers and gems.
    void OnTriggerEnter(Collider* other) override;

private:
    void StuntMarker();
    void TakeGem(GameObject* gem);
};

}  // namespace rr::game
