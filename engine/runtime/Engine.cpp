#include "engine/runtime/Engine.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AppLifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/Downloads.h"
#include "engine/net/Net.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/WorldTap.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace rr {

namespace {

template <class T>
void Let(std::unique_ptr<T>& part, T*& slot) {
    part.reset();
    slot = nullptr;
}

}  // namespace

// Builds one part and makes it what its `Get()` returns before the next part is built (a part
// may reach the ones before it while it is made).
template <class T>
std::unique_ptr<T> Engine::Build(T*& slot) {
    std::unique_ptr<T> p(new T());
    slot = p.get();
    return p;
}

Engine::Engine() {
    if (current_) {
        std::fputs("rickshaw: a second engine was started while one runs\n", stderr);
        std::abort();
    }
    current_ = this;
    time_ = Build(Time::current_);
    screen_ = Build(Screen::current_);
    inputState_ = Build(InputState::current_);
    world_ = Build(World::current_);
    scenes_ = Build(SceneManager::current_);
    prefs_ = Build(Prefs::current_);
    physics_ = Build(PhysicsWorld::current_);
    audio_ = Build(AudioSystem::current_);
    downloads_ = Build(Downloads::current_);
    input_ = std::make_unique<InputSystem>();
    ui_ = std::make_unique<UiSystem>();
}

Engine::~Engine() {
    // A background load holds objects of its own: they go first, while the world that would
    // have taken them and the table of every object are both still there.
    scenes_->CancelPending();
    // Then the scene, with every service its components let go of still running.
    world_->Clear();
    StopServices();
    audio_->Shutdown();
    prefs_->Close();
    nullRenderer_.reset();
    ui_.reset();
    input_.reset();
    Let(downloads_, Downloads::current_);
    Let(audio_, AudioSystem::current_);
    Let(physics_, PhysicsWorld::current_);
    Let(prefs_, Prefs::current_);
    Let(scenes_, SceneManager::current_);
    Let(world_, World::current_);
    Let(inputState_, InputState::current_);
    Let(screen_, Screen::current_);
    Let(time_, Time::current_);
    current_ = nullptr;
}

void Engine::StartServices(bool nullSound) {
    if (servicesRunning_) return;
    servicesRunning_ = true;
    if (!nullSound) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    World& w = *world_;
    w.AddSystem(scenes_.get());
    w.AddSystem(input_.get());
    w.AddSystem(physics_.get());
    w.AddSystem(ui_.get());
    audio_->SetDevice(MakeAudioDevice(nullSound));
    w.AddSystem(audio_.get());
    if (!nullRenderer_) nullRenderer_ = MakeRenderer(true);
    UseRenderer(nullptr);
    InstallWorldTaps();
    // A run without a window (tests, scenarios, benchmarks) must never start a browser or the
    // store: the link is checked and logged as usual, then left unopened.
    if (nullSound) Net::SetLinkOpener([](const std::string&) { return true; });
    // A phone taking the app to the background silences it and may kill it unseen: the saved
    // keys go into the file itself first. It resumes where it was.
    pauseHook_ = AppLifecycle::AddPauseHook([this](bool paused) {
        Audio::SetPaused(paused);
        if (paused) prefs_->MakeDurable();
    });
    // Decoded sounds no scene plays any more are read again from their files when next loaded.
    soundCache_ = AppLifecycle::AddCache({"sounds", &AudioClip::CacheBytes, &AudioClip::DropUnused});
}

void Engine::StopServices() {
    if (!servicesRunning_) return;
    servicesRunning_ = false;
    AppLifecycle::RemovePauseHook(pauseHook_);
    AppLifecycle::RemoveCache(soundCache_);
    Net::SetLinkOpener({});
    World& w = *world_;
    if (renderer_) w.RemoveSystem(renderer_);
    renderer_ = nullptr;
    w.RemoveSystem(audio_.get());
    audio_->Shutdown();
    w.RemoveSystem(ui_.get());
    w.RemoveSystem(physics_.get());
    w.RemoveSystem(input_.get());
    w.RemoveSystem(scenes_.get());
}

void Engine::UseRenderer(RenderSystem* renderer) {
    if (!servicesRunning_) return;
    if (renderer_) world_->RemoveSystem(renderer_);
    renderer_ = renderer ? renderer : nullRenderer_.get();
    world_->AddSystem(renderer_);
}

}  // namespace rr
