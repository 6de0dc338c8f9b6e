#include "app/EngineSystems.h"

#include <SDL.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/Net.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/WorldTap.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace rr::app {
namespace {

InputSystem gInput;
UiSystem gUi;

}  // namespace

EngineSystems::EngineSystems(bool nullSound, bool nullRenderer) {
    if (!nullSound) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    World& w = World::Get();
    // Input first (everything reads it), the UI after it and before whatever draws.
    w.AddSystem(&gInput);
    w.AddSystem(&PhysicsWorld::Get());
    w.AddSystem(&gUi);
    AudioSystem::Get().SetDevice(MakeAudioDevice(nullSound));
    w.AddSystem(&AudioSystem::Get());
    if (nullRenderer) {
        nullRenderer_ = MakeRenderer(true);
        w.AddSystem(nullRenderer_.get());
    }
    InstallWorldTaps();
    // A run without a window (tests, scenarios, benchmarks) must never start a browser or the
    // store: the link is checked and logged as usual, then left unopened.
    if (nullSound) Net::SetLinkOpener([](const std::string&) { return true; });
    // A phone taking the app to the background silences it; it resumes where it was.
    pauseHook_ = AppLifecycle::AddPauseHook([](bool paused) { Audio::SetPaused(paused); });
}

EngineSystems::~EngineSystems() {
    AppLifecycle::RemovePauseHook(pauseHook_);
    Net::SetLinkOpener({});
    World& w = World::Get();
    if (nullRenderer_) w.RemoveSystem(nullRenderer_.get());
    w.RemoveSystem(&AudioSystem::Get());
    AudioSystem::Get().Shutdown();
    w.RemoveSystem(&gUi);
    w.RemoveSystem(&PhysicsWorld::Get());
    w.RemoveSystem(&gInput);
}

}  // namespace rr::app
