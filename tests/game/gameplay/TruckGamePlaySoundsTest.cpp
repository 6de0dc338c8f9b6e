// The drive's interface sounds through its sound controller: the button click and the camera
// shutter that "TuKhichMeriPhoto" plays.
#include "engine/audio/AudioSource.h"
#include "game/menus/SoundController.h"
#include "tests/game/gameplay/TruckGamePlayTest.h"

namespace rr::game::test {
namespace {

using TruckGamePlaySounds = GamePlayScene;

// Drive loads the scene and runs one frame, so the shutter source is examined as it stands after
// start-up, before a photo is taken.
TEST_F(TruckGamePlaySounds, ShutterSourceIsBuiltSilentAndPlaysOnThePhotoMessage) {
    Drive(1, 0);
    GameObject* sounds = Obj("Sounds");
    auto* controller = sounds->GetComponent<SoundController>();
    AudioSource* shutter = controller->photoAudioSource.get();
    ASSERT_NE(shutter, nullptr);
    EXPECT_EQ(shutter->gameObject(), sounds);
    // A separate source on the same object lets the last check tell a shutter sound from a button
    // click.
    EXPECT_NE(shutter, controller->ButtonAudioSource.get());
    EXPECT_EQ(shutter->clip.get(), controller->photoAudioClip.get());
    EXPECT_FALSE(shutter->playOnAwake);
    EXPECT_FALSE(shutter->loop);
    EXPECT_EQ(shutter->rolloffMode, AudioSource::Linear);
    EXPECT_FALSE(shutter->isPlaying());

    // No frame runs between the message and the checks, so playback has to begin inside the
    // handler itself.
    ASSERT_TRUE(Message(messages::TuKhichMeriPhoto));
    EXPECT_TRUE(shutter->isPlaying());
    EXPECT_FALSE(controller->ButtonAudioSource->isPlaying());
}

TEST_F(TruckGamePlaySounds, WithoutAShutterClipPhotosAreSilentAndClicksStillWork) {
    struct Case {
        const char* click;
        const char* shutter;
    } cases[] = {{"sounds/ui_click.wav", ""}, {"", "sounds/camera_shutter.wav"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("click '") + c.click + "', shutter '" + c.shutter + "'");
        // Removes the previous case's objects, so one "Sounds" holder and one controller exist per
        // pass.
        World::Get().Clear();
        GameObject* holder = GameObject::Create("Sounds");
        auto* click = holder->AddComponent<AudioSource>();
        // With this off, playback seen at the end comes from ButtonClick and not from start-up.
        click->playOnAwake = false;
        click->clip = Asset<AudioClip>("sounds/ui_click.wav");
        auto* controller = holder->AddComponent<SoundController>();
        controller->ButtonAudioSource = click;
        controller->ButtonAudioClip = Asset<AudioClip>(c.click);
        controller->photoAudioClip = Asset<AudioClip>(c.shutter);
        auto* gp = GameObject::Create(std::string(objects::GamePlayController))->AddComponent<TruckGamePlay>();
        gp->GameSounds = controller;
        // The clips and references must be assigned before this first frame.
        Frame();

        EXPECT_EQ(controller->photoAudioSource.get(), nullptr);
        // The one source is the click added above; a shutter source would sit on the same holder
        // and make two.
        EXPECT_EQ(holder->GetComponents<AudioSource>().size(), 1u);
        gp->TuKhichMeriPhoto();
        controller->ButtonClick();
        EXPECT_TRUE(click->isPlaying());
    }
}

}  // namespace
}  // namespace rr::game::test
