#pragma once
// The player's drive: the start countdown sound and the saved graphics quality as the scene
// starts, the nitro gauge turned into a full-screen blur and a repeating whoosh, the three chase
// camera presets behind the camera button, and the stunt sound at a stunt marker.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace rr {
class AudioSource;
class VehicleCamera;
}  // namespace rr

namespace rr::game {

class gamecontroller : public Component {
    RR_TYPE(gamecontroller)
public:
    int camchangevalue = 0;                       ///< camera preset now: 0, 1 or 2
    Ref<VehicleCamera> camchange;                 ///< the chase camera the presets write to
    std::vector<Asset<AudioClip>> Nosperiodsound; ///< nitro whooshes; one of the first three is drawn each time
    Asset<AudioClip> start321sound;               ///< the countdown, once as the drive starts
    Ref<GameObject> nosimage;                     ///< the nitro gauge (its image's fill is read)
    Asset<AudioClip> slowmotionsound;             ///< the stunt sound
    Ref<AudioSource> source;                      ///< plays every sound of the drive's controls
    Ref<GameObject> vehiclecam;                   ///< the chase camera object, carrying the motion blur
    int awesomesoundenablevalue = 1;              ///< 1 when the next whoosh may play, 0 for 2 s after one

    /// Applies the saved graphics quality; a missing key counts as the lowest level.
    void SetQuality();
    /// Nitro button pressed: blur on, if there is nitro in the gauge.
    void OnPointerDownNos();
    /// Nitro button released: blur off.
    void OnPointerUpNos();
    /// Camera button: the next of the three chase camera presets.
    void OncamChangeClick();
    /// A stunt marker was passed: the stunt sound, cleared again 2 s later.
    void enablestuntcam();
    /// Lets the next whoosh play.
    void enablesoundeffectagain();
    /// Takes the stunt sound off the source.
    void disablecam();

    /// Countdown sound, then the saved quality.
    void Start() override;
    /// Nitro blur and whoosh from the gauge.
    void Update() override;

private:
    void SetBlur(bool on);
    bool blurMissingNoted_ = false;
    bool gaugeMissingNoted_ = false;
};

}  // namespace rr::game
