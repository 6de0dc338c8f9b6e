#pragma once
// A clean drive world for the countdown, the objective targets and the continue: physics joined,
// a fresh saved-state database per test, a stand-in for the gameplay controller that notes every
// message it receives with the game time, and a Player vehicle that can be put down anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "tests/game/support/FreshPrefs.h"

namespace rr::game::test {

/// Stands in for the gameplay controller on "GamePlayController": notes the messages the
/// objectives, the countdown and the fail zone send it, and opens and closes the continue
/// dialog the way the controller does.
class TargetsProbe : public Component {
    RR_TYPE(TargetsProbe)
public:
    struct Note {
        std::string name;
        double time;  ///< game time when it arrived
    };
    std::vector<Note> notes;
    Ref<GameObject> lifeSaverDialouge;  ///< shown by EnableSaveDialouge, hidden by DisableSaveDialouge

    // The controller's receivers: each notes its name and the game time.
    void JeepGameCompleted() { note("JeepGameCompleted"); }
    void TimesUp() { note("TimesUp"); }
    void GameOver() { note("GameOver"); }
    void TuKhichMeriPhoto() { note("TuKhichMeriPhoto"); }
    void EnableSaveDialouge() {
        note("EnableSaveDialouge");
        if (lifeSaverDialouge) lifeSaverDialouge->SetActive(true);
    }
    void DisableSaveDialouge() {
        note("DisableSaveDialouge");
        if (lifeSaverDialouge) lifeSaverDialouge->SetActive(false);
    }

    /// The names received, in order.
    std::vector<std::string> names() const;
    /// How many times `name` arrived.
    int count(const std::string& name) const;
    /// Game time of the first `name`, or -1.
    double timeOf(const std::string& name) const;

private:
    void note(const std::string& n) { notes.push_back({n, Time::Get().time}); }
};

class DriveTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Frames of 1/60 s real time, covering `realSeconds`.
    static void Run(double realSeconds);
    /// One frame of 1/60 s.
    static void Frame() { World::Get().Frame(1.0f / 60.0f); }
    /// The game time now.
    static double Now() { return Time::Get().time; }

    /// "GamePlayController", tagged "Gameplay", with the probe.
    TargetsProbe* Controller();
    /// A text label object.
    static Text* Label(const std::string& name, GameObject* parent = nullptr);
    /// A 1 m trigger box at a position.
    static GameObject* Trigger(const std::string& name, const glm::vec3& pos, GameObject* parent = nullptr);
    /// The player's vehicle, tagged "Player": a body without gravity and a 1 m box, far from
    /// everything until DriveTo puts it somewhere.
    static GameObject* Vehicle(const std::string& name = "Vehicle");
    /// Puts the vehicle down at a point and runs frames until two physics steps have passed.
    static void DriveTo(GameObject* vehicle, const glm::vec3& pos);

    GameObject* controllerObject = nullptr;

private:
    FreshPrefs prefs_;
};

}  // namespace rr::game::test
