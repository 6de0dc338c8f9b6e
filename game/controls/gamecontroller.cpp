#include "game/controls/gamecontroller.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

// A whoosh is followed by 2 s of quiet, and a stunt sound is taken off the source 2 s after it
// started, both counted in game time.
constexpr float kWhooshPause = 2.0f;
constexpr float kStuntSoundTime = 2.0f;
// The whoosh is drawn from the first three clips only, however many the scene lists.
constexpr int kWhooshChoices = 3;

struct CameraPreset {
    float distance, height, pitch;  // metres, metres, degrees
};
// Indexed by the preset number the camera button moves to.
constexpr CameraPreset kPresets[3] = {{12, 6, 20}, {13, 9, 27.29f}, {15, 11, 31}};

}  // namespace

void gamecontroller::Start() {
    if (AudioSource* s = source.get()) s->PlayOneShot(start321sound);
    else Log::Debug("gamecontroller on " + gameObject()->path() + ": no source for the countdown");
    SetQuality();
}

void gamecontroller::SetQuality() {
    // The drive takes a missing key as the lowest level (the main menu takes it as medium).
    const int saved = Prefs::Get().GetInt(keys::graphics, 0);
    if (saved < 0 || saved >= QualitySettings::kLevels) return;  // unknown values leave the level alone
    QualitySettings::SetQualityLevel(saved);
}

void gamecontroller::Update() {
    GameObject* gaugeObject = nosimage.get();
    const Image* gauge = gaugeObject ? gaugeObject->GetComponent<Image>() : nullptr;
    if (!gauge) {
        if (!gaugeMissingNoted_) Log::Debug("gamecontroller on " + gameObject()->path() + ": no nitro gauge to read");
        gaugeMissingNoted_ = true;
        return;
    }
    if (gauge->fillAmount <= 0) {
        SetBlur(false);
        return;
    }
    if (awesomesoundenablevalue == 1) {
        awesomesoundenablevalue = 0;
        const int index = Random::Range(0, kWhooshChoices);
        AudioSource* s = source.get();
        // Fewer than three whooshes in the scene would leave the draw pointing at nothing: that
        // draw is simply silent.
        if (s && index < static_cast<int>(Nosperiodsound.size())) s->PlayOneShot(Nosperiodsound[index]);
        Invoke(Name(calls::enablesoundeffectagain), kWhooshPause);
    }
    SetBlur(true);
}

void gamecontroller::OnPointerDownNos() {
    GameObject* gaugeObject = nosimage.get();
    const Image* gauge = gaugeObject ? gaugeObject->GetComponent<Image>() : nullptr;
    if (gauge && gauge->fillAmount > 0) SetBlur(true);
}

void gamecontroller::OnPointerUpNos() { SetBlur(false); }

void gamecontroller::OncamChangeClick() {
    camchangevalue = camchangevalue >= 2 ? 0 : camchangevalue + 1;
    VehicleCamera* cam = camchange.get();
    if (!cam) {
        Log::Debug("gamecontroller on " + gameObject()->path() + ": no chase camera for the presets");
        return;
    }
    // Only the three presets have values; an index set out of range from outside writes nothing.
    if (camchangevalue < 0 || camchangevalue > 2) return;
    const CameraPreset& p = kPresets[camchangevalue];
    cam->TPSDistance = p.distance;
    cam->TPSHeight = p.height;
    cam->TPSPitchAngle = p.pitch;
}

void gamecontroller::enablestuntcam() {
    AudioSource* s = source.get();
    if (!s) {
        Log::Debug("gamecontroller on " + gameObject()->path() + ": no source for the stunt sound");
        return;
    }
    s->clip = slowmotionsound;
    s->Play();
    Invoke(Name(calls::disablecam), kStuntSoundTime);
}

void gamecontroller::enablesoundeffectagain() { awesomesoundenablevalue = 1; }

void gamecontroller::disablecam() {
    if (AudioSource* s = source.get()) s->clip = Asset<AudioClip>();
}

void gamecontroller::SetBlur(bool on) {
    GameObject* cam = vehiclecam.get();
    MotionBlur* blur = cam ? cam->GetComponent<MotionBlur>() : nullptr;
    if (!blur) {
        if (!blurMissingNoted_) Log::Debug("gamecontroller on " + gameObject()->path() + ": no motion blur on the vehicle camera");
        blurMissingNoted_ = true;
        return;
    }
    blur->SetEnabled(on);
}

void gamecontroller::Describe(Reflect<gamecontroller>& r) {
    r.field("camchangevalue", &gamecontroller::camchangevalue)
        .field("camchange", &gamecontroller::camchange)
        .field("Nosperiodsound", &gamecontroller::Nosperiodsound)
        .field("start321sound", &gamecontroller::start321sound)
        .field("nosimage", &gamecontroller::nosimage)
        .field("slowmotionsound", &gamecontroller::slowmotionsound)
        .field("source", &gamecontroller::source)
        .field("vehiclecam", &gamecontroller::vehiclecam)
        .field("awesomesoundenablevalue", &gamecontroller::awesomesoundenablevalue)
        .method("SetQuality", &gamecontroller::SetQuality)
        .method("OnPointerDownNos", &gamecontroller::OnPointerDownNos)
        .method("OnPointerUpNos", &gamecontroller::OnPointerUpNos)
        .method("OncamChangeClick", &gamecontroller::OncamChangeClick)
        .method("enablestuntcam", &gamecontroller::enablestuntcam)
        .method("enablesoundeffectagain", &gamecontroller::enablesoundeffectagain)
        .method("disablecam", &gamecontroller::disablecam);
}

RR_REGISTER(gamecontroller)

}  // namespace rr::game
