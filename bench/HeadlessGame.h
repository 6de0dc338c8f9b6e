#pragma once
// Everything a headless run of the game has in place before its first scene, for a whole
// benchmark process: a fresh saved-state store in the temporary folder, the scenes from the
// content folder, and the engine's services with the null sound device and the null renderer
// (or another one a benchmark brings); the engine takes them down again at exit.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/ContentDir.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FileSceneSource.h"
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
    void UseRenderer(RenderSystem* r) { Engine::Get().UseRenderer(r); }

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
        Engine::Get().StartServices(/*nullSound=*/true);
        ok_ = true;
    }
    // At exit, after the engine (the main's) has closed the store and dropped the scenes.
    ~HeadlessGame() {
        std::error_code ec;
        if (!prefsPath_.empty())
            for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(prefsPath_ + suffix, ec);
    }

    FileSceneSource scenes_;
    std::string prefsPath_;
    bool ok_ = false;
};

}  // namespace rr::bench
