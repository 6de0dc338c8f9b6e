#pragma once
// The menu scene of tests/game/fixtures/selection, loaded the way the game loads
// "MainMenu_Zadored": the vehicle panel with the showroom (five vehicles priced 0, 1000, 2000,
// 3500 and 5000, buses 3 and 4 for sale at 300 and 450), the environment panel (environment 1 for
// 500), the sky dialogue and a task panel of six tasks, every button bound as the real menu binds
// it. Each test gets a fresh saved-state database and a device that reads as online, so the
// other-games strip really hides.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/Net.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/FileSceneSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameKeys.h"
#include "tests/game/support/FreshPrefs.h"

namespace rr::game::test {

class SelectionScene : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetPrintLevel(LogLevel::Error);
        Net::ForceReachable(true);
        ASSERT_TRUE(prefs_.Open("selection"));
        SceneManager::Get().SetSource(&source_);
        SceneManager::Get().SetBuildList(source_.BuildList());
    }
    void TearDown() override {
        World::Get().Clear();
        prefs_.Close();
        Net::ForceReachable(std::nullopt);
    }

    /// Loads the menu scene afresh (a new menu visit) and runs its first frame.
    static void LoadMenu() {
        ASSERT_TRUE(SceneManager::Get().LoadNow(std::string(scenes::MainMenu)));
        Frame();
    }
    /// Opens a panel the way the panel before it does, and runs its first frame.
    static void Open(const std::string& path) {
        GameObject* o = Obj(path);
        ASSERT_NE(o, nullptr) << path;
        o->SetActive(true);
        Frame();
    }

    static void Save(std::string_view key, int value) { Prefs::Get().SetInt(key, value); }
    static int Saved(std::string_view key, int def = 0) { return Prefs::Get().GetInt(key, def); }
    static bool HasSaved(std::string_view key) { return Prefs::Get().HasKey(key); }

    static void Frame() { World::Get().Frame(1.0f / 60.0f); }
    /// Frames until the game clock reaches `t`.
    static void RunUntil(double t) {
        while (Time::Get().time < t) Frame();
    }

    /// An object of the running scene by path from its root, inactive ones included.
    static GameObject* Obj(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string root = path.substr(0, slash);
        for (GameObject* r : World::Get().roots())
            if (r->name() == root && !r->destroying())
                return slash == std::string::npos ? r : r->FindChild(path.substr(slash + 1));
        return nullptr;
    }
    /// The object's own active flag.
    static bool Shown(const std::string& path) {
        GameObject* o = Obj(path);
        return o && o->activeSelf();
    }
    static std::string TextOf(const std::string& path) {
        GameObject* o = Obj(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<no text>";
    }
    static glm::vec4 ColourOf(const std::string& path) {
        GameObject* o = Obj(path);
        Image* i = o ? o->GetComponent<Image>() : nullptr;
        return i ? i->color : glm::vec4(-1);
    }
    template <class T>
    static T* Get(const std::string& path) {
        GameObject* o = Obj(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    /// Taps a button as the player does (its bindings run) and says whether the click sounded.
    static bool Tap(const std::string& path) {
        GameObject* o = Obj(path);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        EXPECT_TRUE(b && b->IsInteractable()) << path << " cannot be tapped";
        if (!b) return false;
        AudioSource* click = Get<AudioSource>("Sounds");
        click->Stop();
        b->Click();
        return click->isPlaying();
    }

private:
    FreshPrefs prefs_;
    FileSceneSource source_{RR_SOURCE_DIR "/tests/game/fixtures/selection"};
};

inline const glm::vec4 kWhite{1, 1, 1, 1};
inline const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};
inline const glm::vec4 kChosen{1, 0.8f, 0.2f, 1};  // the chosen task
inline const glm::vec4 kDim{0.3f, 0.3f, 0.3f, 1};  // a star picture as the scene paints it

}  // namespace rr::game::test
