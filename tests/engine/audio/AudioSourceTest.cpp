// Playback as heard: every check reads the mixed output the null device captured.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioFixture.h"

namespace rr::test {
namespace {

using AudioSourceTest = AudioTest;

TEST_F(AudioSourceTest, PitchChangesSpeedLikeATape) {
    // One second of clip at 22050 Hz on a 48000 Hz device: resampled, and pitch scales the time.
    struct Case {
        float pitch;
        long frames;
    };
    for (Case c : {Case{1, 48000}, Case{2, 24000}, Case{0.5f, 96000}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource* s = Source(Constant(0.5f, 1.0));
        s->pitch = c.pitch;
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        const auto out = Render(3 * kRate);
        EXPECT_NEAR(SoundingFrames(out), c.frames, 2);
        EXPECT_FALSE(s->isPlaying());
        World::Get().Clear();
    }
}

TEST_F(AudioSourceTest, DistanceFadesPlacedSounds) {
    struct Case {
        int mode;
        float distance;
        float gain;
    };
    const Case cases[] = {
        {AudioSource::Linear, 0.5f, 1},  {AudioSource::Linear, 1, 1},      {AudioSource::Linear, 6, 0.5f},
        {AudioSource::Linear, 8.5f, 0.25f}, {AudioSource::Linear, 11, 0},  {AudioSource::Linear, 30, 0},
        {AudioSource::Logarithmic, 2, 0.5f}, {AudioSource::Logarithmic, 4, 0.25f},
        {AudioSource::Logarithmic, 30, 1.0f / 11},  // the fade stops at maxDistance
    };
    Listener();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.distance << " m");
        AudioSource* s = Source(Constant(0.5f, 1.0), {0, 0, c.distance});  // straight ahead: no pan
        s->spatialBlend = 1;
        s->rolloffMode = c.mode;
        s->minDistance = 1;
        s->maxDistance = 11;
        s->Play();
        const auto out = Render(Mixer::kBlockFrames);
        EXPECT_NEAR(Rms(out, 0), 0.5f * c.gain, 1e-3f);
        EXPECT_NEAR(Rms(out, 1), 0.5f * c.gain, 1e-3f);
        s->Stop();
    }
}

TEST_F(AudioSourceTest, LinearRolloffFollowsAMovingSource) {
    Listener();
    AudioSource* s = Source(Constant(0.5f, 5.0), {0, 0, 1});
    s->loop = true;
    s->spatialBlend = 1;
    s->rolloffMode = AudioSource::Linear;
    s->minDistance = 1;
    s->maxDistance = 11;
    s->Play();
    World::Get().Frame(1.0f / 60);
    const float near = Rms(Render(Mixer::kBlockFrames), 0);
    s->transform().SetPosition({0, 0, 6});  // half way through the fade range
    World::Get().Frame(1.0f / 60);          // the new gain, ramped within one block
    const float half = Rms(Render(Mixer::kBlockFrames), 0);
    EXPECT_NEAR(near, 0.5f, 1e-3f);
    EXPECT_NEAR(half, 0.25f, 1e-3f);
}

TEST_F(AudioSourceTest, FlatSoundsIgnoreDistance) {
    Listener();
    AudioSource* s = Source(Constant(0.5f, 1.0), {0, 0, 400});
    s->rolloffMode = AudioSource::Linear;
    s->maxDistance = 10;
    s->Play();
    EXPECT_NEAR(Rms(Render(Mixer::kBlockFrames), 0), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, PlacedSoundsPanToTheListenersSide) {
    AudioListener* ears = Listener();
    AudioSource* s = Source(Constant(0.5f, 5.0), {4, 0, 0});  // on the listener's right
    s->spatialBlend = 1;
    s->loop = true;
    s->Play();
    auto out = Render(Mixer::kBlockFrames);
    EXPECT_GT(Rms(out, 1), 3 * Rms(out, 0));
    EXPECT_GT(Rms(out, 0), 0);  // never cut off from one ear entirely

    ears->transform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    World::Get().Frame(1.0f / 60);
    out = Render(Mixer::kBlockFrames);
    EXPECT_GT(Rms(out, 0), 3 * Rms(out, 1));
}

TEST_F(AudioSourceTest, LoopKeepsGoingAndWrapsItsTime) {
    AudioSource* looping = Source(Constant(0.5f, 0.1));
    looping->loop = true;
    looping->Play();
    const auto out = Render(kRate * 105 / 100);  // ten and a half times the clip's length
    for (size_t at = 0; at < out.size(); at += 2 * 480)  // every 10 ms window has sound
        EXPECT_NE(out[at], 0.0f) << "silent at frame " << at / 2;
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_NEAR(looping->time(), 0.05f, 1e-4f);

    looping->loop = false;  // taking the loop off lets it run out at the end of this pass
    World::Get().Frame(1.0f / 60);
    Render(kRate / 5);
    EXPECT_FALSE(looping->isPlaying());
}

TEST_F(AudioSourceTest, LoopSeamBlendsTheLastFrameIntoTheFirst) {
    // Two frames at half speed: the in-between samples show what the mixer blends across the seam.
    AudioSource* s = Source(AudioClip::FromSamples("seam", {0, 1}, 1, kRate));
    s->loop = true;
    s->pitch = 0.5f;
    s->Play();
    const auto out = Render(6);
    const float want[] = {0, 0.5f, 1, 0.5f, 0, 0.5f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out[2 * i], want[i]) << "frame " << i;
}

TEST_F(AudioSourceTest, StopSilencesAtOnceClipAndOneShots) {
    AudioSource* s = Source(Constant(0.5f, 2.0));
    s->Play();
    s->PlayOneShot(Constant(0.25f, 2.0));
    EXPECT_FALSE(Silent(Render(1000)));
    s->Stop();
    EXPECT_TRUE(Silent(Render(1000)));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(AudioSystem::Get().mixer().busyVoices(), 0);
}

TEST_F(AudioSourceTest, PausedMixingIsSilentAndResumesAtTheSameSample) {
    // The ramp clip plays at the device rate, so output sample k is exactly clip sample k.
    struct Way {
        const char* name;
        void (*pause)(AudioSource&, bool);
    };
    const Way ways[] = {
        {"app in the background", [](AudioSource&, bool on) { Audio::SetPaused(on); }},
        {"source paused", [](AudioSource& s, bool on) { on ? s.Pause() : s.UnPause(); }},
    };
    const size_t frames = 20000;
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        AudioSource* s = Source(Ramp(frames));
        s->Play();
        const auto before = Render(5000);
        w.pause(*s, true);
        EXPECT_TRUE(Silent(Render(3000)));
        EXPECT_NEAR(s->time(), 5000.0f / kRate, 1e-6f);
        w.pause(*s, false);
        const auto after = Render(10);
        EXPECT_FLOAT_EQ(before[2 * 4999], 4999.0f / frames);
        EXPECT_FLOAT_EQ(after[0], 5000.0f / frames);  // not a sample skipped, none repeated
        EXPECT_FLOAT_EQ(after[2 * 9], 5009.0f / frames);
        World::Get().Clear();
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapAndScale) {
    AudioSource* s = Source(nullptr);
    auto clip = Constant(0.2f, 1.0);
    s->volume = 0.5f;
    s->PlayOneShot(clip);
    s->PlayOneShot(clip, 0.5f);
    EXPECT_NEAR(Rms(Render(Mixer::kBlockFrames), 0), 0.5f * 0.2f * 1.5f, 1e-4f);
    EXPECT_FALSE(s->isPlaying());  // one-shots are not the source's clip
}

TEST_F(AudioSourceTest, MuteKeepsThePlaceAndMasterVolumeSwitchesEverythingOff) {
    AudioSource* s = Source(Ramp(40000));
    s->mute = true;
    s->Play();
    World::Get().Frame(1.0f / 60);
    device->ClearCapture();
    EXPECT_TRUE(Silent(Render(1000)));
    EXPECT_GT(s->time(), 0.0f);
    s->mute = false;
    AudioListener::volume = 0;  // the sound switch, off
    World::Get().Frame(1.0f / 60);
    Render(Mixer::kBlockFrames);  // one block fades it out without a click
    EXPECT_TRUE(Silent(Render(1000)));
    EXPECT_TRUE(s->isPlaying());
    AudioListener::volume = 1;
    World::Get().Frame(1.0f / 60);
    EXPECT_FALSE(Silent(Render(1000)));
}

TEST_F(AudioSourceTest, StaleVoiceNeverStopsAnotherSourcesSound) {
    AudioSource* a = Source(Constant(0.5f, 0.01));
    a->Play();
    Render(2000);  // a runs out and its voice is handed back
    World::Get().Frame(1.0f / 60);
    AudioSource* b = Source(Constant(0.25f, 2.0));
    b->Play();
    EXPECT_FALSE(a->isPlaying());  // a's old voice id must not read b's voice
    a->Stop();
    a->Pause();
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(Silent(Render(500)));
}

TEST_F(AudioSourceTest, StereoClipsKeepTheirSidesWhenFlat) {
    std::vector<float> lr;
    for (int i = 0; i < 1000; ++i) lr.insert(lr.end(), {0.5f, -0.25f});
    AudioSource* s = Source(AudioClip::FromSamples("stereo", lr, 2, kRate));
    s->Play();
    const auto out = Render(100);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], -0.25f);
}

TEST_F(AudioSourceTest, SetTimeStartsOrMovesTheClip) {
    AudioSource* s = Source(Ramp(48000));
    s->SetTime(0.5f);
    s->Play();
    EXPECT_FLOAT_EQ(Render(1)[0], 0.5f);
    s->SetTime(0.25f);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.25f);
    EXPECT_NEAR(s->time(), 0.25f + 1.0f / kRate, 1e-6f);
}

// ---- lifecycle ------------------------------------------------------------------------------

TEST_F(AudioSourceTest, PlayOnAwakeFollowsActivationAndPicksUpANewClip) {
    // A music object: the clip is chosen, then the object is switched off and on to restart it.
    auto* go = new GameObject("Music");
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(Constant(0.5f, 2.0));
    World::Get().AddRoot(go);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(Rms(Render(100), 0), 0.5f, 1e-4f);

    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Silent(Render(100)));

    s->SetClip(Constant(0.25f, 2.0));
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(Rms(Render(100), 0), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, SourceBuiltInCodeWaitsStoppedUntilPlayed) {
    // The shape the game's shared source builder makes: clip set, quiet until asked.
    auto* go = GameObject::Create("SoundController");
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(Constant(0.5f, 0.5));
    s->playOnAwake = false;
    s->loop = false;
    s->rolloffMode = AudioSource::Linear;
    s->Stop();
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Silent(Render(500)));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(Silent(Render(500)));
}

TEST_F(AudioSourceTest, InactiveSourceDoesNotPlay) {
    auto* go = GameObject::Create("Off");
    auto* s = go->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->SetClip(Constant(0.5f, 1.0));
    go->SetActive(false);
    s->Play();
    s->PlayOneShot(Constant(0.5f, 1.0));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Silent(Render(500)));
}

TEST_F(AudioSourceTest, DestroyedObjectsTakeTheirVoicesWithThem) {
    AudioSource* s = Source(Constant(0.5f, 2.0));
    s->loop = true;
    s->Play();
    s->PlayOneShot(Constant(0.5f, 2.0));
    GameObject::Destroy(s->gameObject());
    World::Get().Frame(1.0f / 60);
    EXPECT_EQ(AudioSystem::Get().mixer().busyVoices(), 0);

    Source(Constant(0.5f, 2.0))->Play();
    World::Get().Clear();  // no disable handlers run here: the destructor must let go
    EXPECT_EQ(AudioSystem::Get().mixer().busyVoices(), 0);
}

TEST_F(AudioSourceTest, HeadlessFramesPlayClipsToTheirEndInRealTime) {
    AudioSource* s = Source(Constant(0.5f, 0.5));
    s->Play();
    Time::Get().timeScale = 0;  // a paused game does not stop the interface sounds
    for (int i = 0; i < 29; ++i) World::Get().Frame(1.0f / 60);
    EXPECT_TRUE(s->isPlaying());
    for (int i = 0; i < 2; ++i) World::Get().Frame(1.0f / 60);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ReflectedFieldsAndMethods) {
    const TypeInfo& t = TypeOf<AudioSource>();
    for (const char* f : {"clip", "playOnAwake", "loop", "mute", "volume", "pitch", "spatialBlend", "minDistance",
                          "maxDistance", "rolloffMode"})
        EXPECT_NE(t.FindField(f), nullptr) << f;
    EXPECT_EQ(t.FindField("clip")->kind, FieldKind::String);
    for (const char* m : {"Play", "Stop", "Pause", "UnPause"}) EXPECT_NE(t.FindMethod(Name(m)), nullptr) << m;
    EXPECT_NE(Registry::Find("AudioListener"), nullptr);
}

}  // namespace
}  // namespace rr::test
