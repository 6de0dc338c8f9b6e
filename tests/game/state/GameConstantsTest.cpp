/*
 * Builds an audio source on an object and checks its settings before and after it is played. It
 * needs a running world for the frame in between, and clears that world at the end.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/state/GameConstants.h"

namespace rr::game {
namespace {

TEST(GameConstants, CreateAudioSourceIsSilentUntilPlayedWithLinearFallOff) {
    GameObject* holder = GameObject::Create("PhotoSound");
    auto clip = AudioClip::Load("sounds/camera_shutter.wav");
    ASSERT_NE(clip, nullptr);
    AudioSource* s = GameConstants::CreateAudioSource(clip, holder);
    ASSERT_NE(s, nullptr);
    // A source that plays on awake would have started by the end of this frame, so the silence
    // below means something.
    World::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(holder->GetComponent<AudioSource>(), s);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->loop);
    EXPECT_FALSE(s->playOnAwake);
    EXPECT_EQ(s->rolloffMode, AudioSource::Linear);
    EXPECT_EQ(s->clip.get(), clip.get());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(GameConstants::CreateAudioSource(clip, nullptr), nullptr);
    World::Get().Clear();
}

}  // namespace
}  // namespace rr::game
