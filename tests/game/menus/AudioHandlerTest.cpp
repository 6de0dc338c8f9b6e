// The drive's music chosen by task number, and the scene's hammer sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/menus/AudioHandler.h"
#include "game/menus/soundss.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

// Tunes told apart by their level: what the mixer puts out says which one plays.
constexpr float kSceneTune = 0.1f;
constexpr float kTunes[3] = {0.2f, 0.35f, 0.5f};

Asset<AudioClip> Tune(float level) {
    Asset<AudioClip> a;
    a.Set(AudioClip::FromSamples("tune" + std::to_string(level), std::vector<float>(22050 * 2, level), 1, 22050));
    return a;
}

class AudioHandlerTest : public TrackSideTest {
protected:
    /// The drive's music object as a load makes it: fields set, then created.
    AudioHandler* MusicObject() {
        auto* o = new GameObject("DriveMusic");
        auto* source = o->AddComponent<AudioSource>();
        source->loop = true;
        source->clip = Tune(kSceneTune);
        auto* handler = o->AddComponent<AudioHandler>();
        handler->audiosource = source;
        handler->clips = {Tune(kTunes[0]), Tune(kTunes[1]), Tune(kTunes[2])};
        World::Get().AddRoot(o);
        return handler;
    }
    /// The loudest sample mixed over the next 0.1 s.
    float Heard() {
        device->ClearCapture();
        device->SetCapture(true);
        Run(0.1);
        device->SetCapture(false);
        float loudest = 0;
        for (float s : device->captured()) loudest = std::max(loudest, std::abs(s));
        return loudest;
    }
};

TEST_F(AudioHandlerTest, EachTaskPlaysItsTuneFromTheStart) {
    struct Case {
        int task;  // -1: never saved
        int clip;
    } cases[] = {{-1, 0}, {0, 0}, {2, 0}, {4, 0}, {1, 1}, {3, 1}, {5, 1}, {8, 1},
                 {6, 2},  {7, 2}, {9, 2}, {10, 2}, {11, 0}, {19, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        World::Get().Clear();
        Prefs::Get().DeleteAll();
        if (c.task >= 0) Prefs::Get().SetInt(keys::SelectedTask, c.task);
        AudioHandler* handler = MusicObject();
        Frame();
        AudioSource* source = handler->audiosource.get();
        EXPECT_EQ(source->clip.get(), handler->clips[c.clip].get());
        EXPECT_TRUE(handler->gameObject()->activeSelf());
        // Only the task's tune is heard: the scene's own one stopped when the source restarted.
        EXPECT_NEAR(Heard(), kTunes[c.clip], 0.01f);
    }
}

TEST_F(AudioHandlerTest, TooFewTunesLeaveTheScenesOwnMusic) {
    Prefs::Get().SetInt(keys::SelectedTask, 7);
    AudioHandler* handler = MusicObject();
    handler->clips.resize(2);
    Frame();
    EXPECT_NEAR(Heard(), kSceneTune, 0.01f);
}

TEST_F(AudioHandlerTest, TheHammerPlaysWhenTheSceneCallsForIt) {
    GameObject* o = GameObject::Create("Workshop");
    auto* hammer = o->AddComponent<AudioSource>();
    hammer->playOnAwake = false;
    hammer->clip = Asset<AudioClip>("sounds/hammer.wav");
    o->AddComponent<soundss>()->hammer = hammer;
    Frame();
    EXPECT_FALSE(hammer->isPlaying());
    EXPECT_TRUE(o->SendMessage(Name("event_audio")));
    EXPECT_TRUE(hammer->isPlaying());
}

}  // namespace
}  // namespace rr::game::test
