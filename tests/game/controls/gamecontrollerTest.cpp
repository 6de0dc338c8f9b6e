// The in-drive controller: camera presets, saved quality, the nitro blur and whoosh from the
// gauge, and the stunt sound.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/controls/gamecontroller.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

constexpr int kRate = 48000;

/// A flat tone of `level` lasting `seconds`, told apart from the others by its level.
Asset<AudioClip> Tone(const std::string& name, float level, float seconds) {
    Asset<AudioClip> a;
    a.Set(AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(22050 * seconds), level), 1, 22050));
    return a;
}

/// A sound starting in the captured output: when (seconds from the capture's start) and how loud.
struct Onset {
    double at;
    float level;
};

class gamecontrollerTest : public TrackSideTest {
protected:
    void SetUp() override {
        TrackSideTest::SetUp();
        qualityBefore_ = QualitySettings::GetQualityLevel();

        GameObject* camObject = GameObject::Create("MainCamera");
        camObject->SetTag(std::string(tags::MainCamera));
        camObject->AddComponent<Camera>();
        blur = camObject->AddComponent<MotionBlur>();
        blur->SetEnabled(false);
        chase = camObject->AddComponent<VehicleCamera>();
        chase->TPSDistance = 7;
        chase->TPSHeight = 3;
        chase->TPSPitchAngle = 10;

        GameObject* gaugeObject = GameObject::Create("Fill");
        gaugeObject->SetTag(std::string(tags::nosred));
        gauge = gaugeObject->AddComponent<Image>();
        gauge->fillAmount = 0;

        // Made detached so the fields are set before it is created, as a scene load does.
        auto* o = new GameObject("GameController");
        source = o->AddComponent<AudioSource>();
        source->playOnAwake = false;
        controller = o->AddComponent<gamecontroller>();
        controller->camchange = chase;
        controller->nosimage = gaugeObject;
        controller->vehiclecam = camObject;
        controller->source = source;
        controller->Nosperiodsound = {Tone("whoosh0", 0.2f, 0.25f), Tone("whoosh1", 0.3f, 0.25f),
                                      Tone("whoosh2", 0.4f, 0.25f), Tone("never", 0.9f, 0.25f)};
        controller->slowmotionsound = Tone("stunt", 0.5f, 3.0f);
    }
    void TearDown() override {
        QualitySettings::SetQualityLevel(qualityBefore_);
        TrackSideTest::TearDown();
    }
    void Add() { World::Get().AddRoot(controller->gameObject()); }

    /// Runs `realSeconds` of frames, noting every sound that starts out of silence.
    std::vector<Onset> Listen(double realSeconds) {
        device->ClearCapture();
        device->SetCapture(true);
        Run(realSeconds);
        device->SetCapture(false);
        std::vector<Onset> out;
        const std::vector<float>& s = device->captured();
        bool sounding = false;
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            const float v = std::max(std::fabs(s[i]), std::fabs(s[i + 1]));
            if (!sounding && v > 0.05f) {
                // The level a little into the sound, past the mixer's ramp-in.
                const size_t j = std::min(i + 2 * 600, s.size() - 2);
                out.push_back({static_cast<double>(i / 2) / kRate, std::max(std::fabs(s[j]), std::fabs(s[j + 1]))});
            }
            sounding = v > 0.05f;
        }
        return out;
    }

    MotionBlur* blur = nullptr;
    VehicleCamera* chase = nullptr;
    Image* gauge = nullptr;
    AudioSource* source = nullptr;
    gamecontroller* controller = nullptr;

private:
    int qualityBefore_ = 0;
};

TEST_F(gamecontrollerTest, CameraTapsCycleThePresetsFromOne) {
    Add();
    Run(0.1);
    // Until the first tap the camera keeps its own scene settings.
    EXPECT_FLOAT_EQ(chase->TPSDistance, 7);
    struct Preset {
        int index;
        float distance, height, pitch;
    } const taps[] = {{1, 13, 9, 27.29f}, {2, 15, 11, 31}, {0, 12, 6, 20}, {1, 13, 9, 27.29f}};
    for (const Preset& p : taps) {
        SCOPED_TRACE(p.index);
        controller->OncamChangeClick();
        EXPECT_EQ(controller->camchangevalue, p.index);
        EXPECT_FLOAT_EQ(chase->TPSDistance, p.distance);
        EXPECT_FLOAT_EQ(chase->TPSHeight, p.height);
        EXPECT_FLOAT_EQ(chase->TPSPitchAngle, p.pitch);
    }
}

TEST_F(gamecontrollerTest, SavedGraphicsPicksTheQualityOnTheFirstFrame) {
    struct Case {
        std::optional<int> saved;
        int before, after;
    } const cases[] = {{std::nullopt, 2, 0}, {0, 2, 0}, {1, 0, 1}, {2, 0, 2}, {3, 1, 1}, {-1, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "missing");
        Prefs::Get().DeleteAll();
        if (c.saved) Prefs::Get().SetInt(keys::graphics, *c.saved);
        QualitySettings::SetQualityLevel(c.before);
        controller->SetQuality();
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.after);
    }
    // And it happens by itself as the drive starts.
    Prefs::Get().SetInt(keys::graphics, 2);
    QualitySettings::SetQualityLevel(0);
    Add();
    Frame();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

TEST_F(gamecontrollerTest, CountdownPlaysOnceAsTheDriveStarts) {
    controller->start321sound = Tone("countdown", 0.6f, 0.3f);
    Add();
    const std::vector<Onset> heard = Listen(2.0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_LT(heard[0].at, 0.05);
    EXPECT_NEAR(heard[0].level, 0.6f, 0.02f);
}

TEST_F(gamecontrollerTest, AnEmptyGaugeGivesNoBlurAndNoWhoosh) {
    Add();
    blur->SetEnabled(true);  // left on by someone: the empty gauge turns it off
    gauge->fillAmount = 0;
    EXPECT_TRUE(Listen(3.0).empty());
    EXPECT_FALSE(blur->enabled());
    EXPECT_EQ(controller->awesomesoundenablevalue, 1);
    // The nitro button alone does not blur an empty gauge.
    controller->OnPointerDownNos();
    EXPECT_FALSE(blur->enabled());
}

TEST_F(gamecontrollerTest, AFullGaugeWhooshesEveryTwoSecondsWithTheBlurOn) {
    Add();
    Frame();
    gauge->fillAmount = 0.5f;
    const std::vector<Onset> heard = Listen(5.0);
    ASSERT_EQ(heard.size(), 3u);
    const double expected[] = {0, 2, 4};
    for (size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(heard[i].at, expected[i], 0.06);
        // Drawn from the first three whooshes only.
        EXPECT_TRUE(std::fabs(heard[i].level - 0.2f) < 0.02f || std::fabs(heard[i].level - 0.3f) < 0.02f ||
                    std::fabs(heard[i].level - 0.4f) < 0.02f)
            << heard[i].level;
    }
    EXPECT_TRUE(blur->enabled());

    // Empty at 5 s, with the next whoosh due at 6 s: the blur goes off, and the whoosh waits
    // for the gauge to fill again, then plays at once.
    gauge->fillAmount = 0;
    Frame();
    EXPECT_FALSE(blur->enabled());
    EXPECT_TRUE(Listen(2.0).empty());
    gauge->fillAmount = 0.1f;
    const std::vector<Onset> again = Listen(0.5);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_LT(again[0].at, 0.05);
    EXPECT_TRUE(blur->enabled());
    controller->OnPointerUpNos();
    EXPECT_FALSE(blur->enabled());
}

TEST_F(gamecontrollerTest, FewerThanThreeWhooshesStillDrive) {
    controller->Nosperiodsound.resize(1);
    Add();
    gauge->fillAmount = 1;
    Run(6.0);  // several draws, some landing past the one clip
    EXPECT_TRUE(blur->enabled());
}

TEST_F(gamecontrollerTest, TwoStuntMarkersWithinTwoSecondsRestartTheClipAndClearItAfterTheFirst) {
    Add();
    Frame();
    const double first = Now();
    controller->enablestuntcam();
    EXPECT_EQ(source->clip.get(), controller->slowmotionsound.get());
    EXPECT_TRUE(source->isPlaying());
    RunUntilGameTime(first + 1.0);
    EXPECT_GT(source->time(), 0.9f);
    controller->enablestuntcam();
    EXPECT_LT(source->time(), 0.05f);  // started again from the top
    EXPECT_TRUE(source->isPlaying());
    // The first marker's call clears the clip 2 s after it, while the second one's is pending.
    RunUntilGameTime(first + 1.95);
    EXPECT_NE(source->clip.get(), nullptr);
    RunUntilGameTime(first + 2.05);
    EXPECT_EQ(source->clip.get(), nullptr);
    RunUntilGameTime(first + 3.1);
    EXPECT_EQ(source->clip.get(), nullptr);
    EXPECT_FALSE(controller->IsInvoking(Name(calls::disablecam)));
}

}  // namespace
}  // namespace rr::game::test
