#pragma once
// Everything a headless run of the game has in place before its first scene, for a whole
// benchmark process: a fresh saved-state store in the temporary folder, the scenes from the
// content folder, input, physics, UI, the null sound device, the null renderer (or another one
// a benchmark brings) and the world taps; taken down again, in reverse order, at exit.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/WorldTap.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FileSceneSource.h"
#include "engine/ui/UiSystem.h"
#include "game/state/GameKeys.h"

namespace rr::bench {

class HeadlessGame {
public:
    static constexpr uint32_t kSeed = 12345;  // the same seed a headless run of the game starts from

    static HeadlessGame& Get() {
        static HeadlessGame game;
        return game;
    }
    bool ok() const { return ok_; }

    /// Chooses the task and vehicle the way the menus leave them, with the first-time help and
    /// the rating prompt already seen so nothing stops the drive; every other key is cleared.
    void Choose(int task, int vehicle) {
        Prefs& p = Prefs::Get();
        p.DeleteAll();
        p.SetInt(game::keys::SelectedTask, task);
        p.SetInt(game::keys::SelectedBus, vehicle);
        p.SetInt(game::keys::firsttimeHelp, 11);
        p.SetInt(game::keys::RateUs, 1);
        p.SetInt(game::keys::lockFrom, task);
    }

    /// A fresh start for a scene: nothing left of the last one, clocks and physics from zero.
    void Fresh() {
        World::Get().Clear();
        Time::Get().Reset();
        PhysicsWorld::Get().Reset();
        Random::Seed(kSeed);
    }

    /// Draws with `r` instead of the null renderer; nullptr goes back to the null one.
    void UseRenderer(RenderSystem* r) {
        World& w = World::Get();
        w.RemoveSystem(current_);
        current_ = r ? r : nullRenderer_.get();
        w.AddSystem(current_);
    }

private:
    HeadlessGame() : scenes_(ContentDir()) {
        const char* dir = std::getenv("TMPDIR");
        std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/rr-bench-XXXXXX";
        const int fd = mkstemp(pattern.data());  // created exclusively, mode 0600
        if (fd < 0) return;
        close(fd);
        prefsPath_ = pattern;
        if (!Prefs::Get().Open(prefsPath_)) return;

        SceneManager& sm = SceneManager::Get();
        sm.SetSource(&scenes_);
        sm.SetBuildList(scenes_.BuildList());
        World& w = World::Get();
        w.AddSystem(&sm);
        w.AddSystem(&input_);
        w.AddSystem(&PhysicsWorld::Get());
        w.AddSystem(&ui_);
        AudioSystem::Get().SetDevice(MakeAudioDevice(true));
        w.AddSystem(&AudioSystem::Get());
        nullRenderer_ = MakeRenderer(true);
        current_ = nullRenderer_.get();
        w.AddSystem(current_);
        InstallWorldTaps();
        ok_ = true;
    }
    ~HeadlessGame() {
        World& w = World::Get();
        w.Clear();  // the scene's handlers still see every system
        if (ok_) {
            w.RemoveSystem(current_);
            w.RemoveSystem(&AudioSystem::Get());
            AudioSystem::Get().Shutdown();
            w.RemoveSystem(&ui_);
            w.RemoveSystem(&PhysicsWorld::Get());
            w.RemoveSystem(&input_);
            w.RemoveSystem(&SceneManager::Get());
        }
        SceneManager::Get().SetSource(nullptr);
        Prefs::Get().Close();
        std::error_code ec;
        if (!prefsPath_.empty())
            for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(prefsPath_ + suffix, ec);
    }

    FileSceneSource scenes_;
    InputSystem input_;
    UiSystem ui_;
    std::unique_ptr<RenderSystem> nullRenderer_;
    RenderSystem* current_ = nullptr;
    std::string prefsPath_;
    bool ok_ = false;
};

}  // namespace rr::bench
