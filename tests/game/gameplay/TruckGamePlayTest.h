#pragma once
// The small gameplay scene of tests/game/fixtures/gameplay_min, loaded the way the game loads
// "GamePlay Waypoint 1": three tasks (a checkpoint task, an objects-and-photos task, a task with
// no objective), the passenger auto-rickshaw at vehicle index 0 and a cargo truck at index 3,
// the HUD panels with their buttons bound to the controller, the real countdown and continue
// dialog, a click and a shutter sound. Each test gets a fresh saved-state database and records
// the links the game asks to open instead of starting a browser.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/Net.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/FileSceneSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/TruckGamePlay.h"
#include "game/state/GameKeys.h"
#include "tests/game/support/FreshPrefs.h"

namespace rr::game::test {

class GamePlayScene : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetPrintLevel(LogLevel::Error);
        ASSERT_TRUE(prefs_.Open("gameplay"));
        SceneManager::Get().SetSource(&source_);
        SceneManager::Get().SetBuildList(source_.BuildList());
        oldOpener_ = Net::SetLinkOpener([this](const std::string& url) {
            links.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        Net::SetLinkOpener(oldOpener_);
        World::Get().Clear();
        prefs_.Close();
    }

    /// Writes a saved key, as the menu would have.
    static void Save(std::string_view key, int value) { Prefs::Get().SetInt(key, value); }
    /// Reads a saved key.
    static int Saved(std::string_view key, int def = 0) { return Prefs::Get().GetInt(key, def); }

    /// Loads the gameplay scene with the saved keys as they are and runs its first frame.
    TruckGamePlay* Load() {
        EXPECT_TRUE(SceneManager::Get().LoadNow(std::string(scenes::GamePlay)));
        Frame();
        return Controller();
    }
    /// Writes the menu's selections, then loads the drive.
    TruckGamePlay* Drive(int task, int vehicle) {
        Save(keys::SelectedTask, task);
        Save(keys::SelectedBus, vehicle);
        return Load();
    }
    static TruckGamePlay* Controller() {
        GameObject* o = GameObject::Find(objects::GamePlayController);
        return o ? o->GetComponent<TruckGamePlay>() : nullptr;
    }

    /// One frame of 1/60 s real time.
    static void Frame() { World::Get().Frame(1.0f / 60.0f); }
    /// Frames of 1/60 s until `realSeconds` of real time have passed.
    static void Run(double realSeconds) {
        const long frames = std::lround(realSeconds * 60.0);
        for (long i = 0; i < frames; ++i) Frame();
    }
    /// Frames until the game clock has reached `gameSeconds` since the scene's first frame
    /// (at time scale 1 that is the same as real time).
    static void RunUntil(double gameSeconds) {
        while (Time::Get().time < gameSeconds) Frame();
    }

    /// An object of the running scene by path from its root, inactive ones included; null once
    /// destroyed.
    static GameObject* Obj(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string root = path.substr(0, slash);
        for (GameObject* r : World::Get().roots())
            if (r->name() == root && !r->destroying())
                return slash == std::string::npos ? r : r->FindChild(path.substr(slash + 1));
        return nullptr;
    }
    static bool Active(const std::string& path) {
        GameObject* o = Obj(path);
        return o && o->activeInHierarchy();
    }
    static bool Shown(const std::string& path) {
        GameObject* o = Obj(path);
        return o && o->activeSelf();
    }
    static std::string TextOf(const std::string& path) {
        GameObject* o = Obj(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<no text>";
    }
    /// Taps a HUD button the way the player does (its bindings run).
    static void Tap(const std::string& path) {
        GameObject* o = Obj(path);
        ASSERT_NE(o, nullptr) << path;
        Button* b = o->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->IsInteractable()) << path;
        b->Click();
    }
    /// Sends a named message to "GamePlayController", as the world scripts do.
    static bool Message(std::string_view name, const Value& arg = {}) {
        GameObject* o = GameObject::Find(objects::GamePlayController);
        return o && o->SendMessage(Name(name), arg);
    }

    std::vector<std::string> links;  ///< every link the game asked to open

private:
    FreshPrefs prefs_;
    FileSceneSource source_{RR_SOURCE_DIR "/tests/game/fixtures/gameplay_min"};
    Net::LinkOpener oldOpener_;
};

}  // namespace rr::game::test
