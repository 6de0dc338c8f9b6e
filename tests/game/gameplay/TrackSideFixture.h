#pragma once
// A clean drive for the finish, stunt-track and sound tests: real physics, the sound system on the
// null device, a fresh preferences database per test, scenes by name from functions, and a
// recording stand-in for the gameplay controller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/game/support/FreshPrefs.h"

namespace rr::game::test {

/// What the gameplay controller (and the in-drive controller) was told, with the game time.
struct Heard {
    std::string what;
    double at;
};

/// Declares the methods the finish and stunt scripts reach by name and notes every call.
class TrackSideRecorder : public Component {
    RR_TYPE(TrackSideRecorder)
public:
    std::vector<Heard> heard;
    void FinalGameComplete() { note("FinalGameComplete"); }
    void GameOver() { note("GameOver"); }
    void enablestuntcam() { note("enablestuntcam"); }
    /// The names heard, in order.
    std::vector<std::string> names() const;

private:
    void note(const std::string& n) { heard.push_back({n, Time::Get().time}); }
};

class TrackSideTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Frames of 1/60 s real time until `realSeconds` have passed.
    static void Run(double realSeconds);
    /// One frame of 1/60 s.
    static void Frame() { World::Get().Frame(1.0f / 60.0f); }
    /// Frames until the game time reaches `t` (a generous cap keeps a stuck clock from hanging).
    static void RunUntilGameTime(double t);
    static double Now() { return Time::Get().time; }

    /// "GamePlayController", tagged "Gameplay", carrying the recorder.
    TrackSideRecorder* Controller();
    /// A static trigger box, `size` metres, at `pos`.
    static GameObject* Trigger(const std::string& name, const std::string& tag, const glm::vec3& pos,
                               const glm::vec3& size = glm::vec3(2));
    /// A kinematic 1 m box that the test moves by hand, far from everything to begin with.
    static GameObject* Mover(const std::string& name, const std::string& tag,
                             const glm::vec3& pos = glm::vec3(0, -500, 0));
    /// Puts a mover somewhere and runs frames until two physics steps have passed there.
    static void MoveTo(GameObject* mover, const glm::vec3& pos);

    NullAudioDevice* device = nullptr;
    FunctionSceneSource scenes;

private:
    FreshPrefs prefs_;
};

}  // namespace rr::game::test
