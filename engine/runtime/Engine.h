#pragma once
// The running engine: the one owner of the world, the clock, the screen, what input keeps, the
// scene manager, the saved-state store and the services that join every frame (input, physics,
// UI, sound, downloads). It builds them in one fixed order and takes them down in the reverse one, so a
// scene's objects always go while every service they lean on is still there.
//
// `World::Get()`, `Time::Get()`, `Screen::Get()`, `SceneManager::Get()`, `Prefs::Get()`,
// `PhysicsWorld::Get()`, `AudioSystem::Get()` and `Downloads::Get()` are shorthands for the parts
// of the running engine; there is exactly one at a time, and nothing of it outlives it.
//
// It sits above every layer it owns (core, prefs, physics, audio, net, input, ui, render) and
// below app/, which makes one, picks the back-ends and runs the frame loop on it.
#include <memory>

namespace rr {

class AudioSystem;
class Downloads;
class InputState;
class InputSystem;
class PhysicsWorld;
class Prefs;
class RenderSystem;
class SceneManager;
class UiSystem;
class World;
struct Screen;
struct Time;

class Engine {
public:
    /// Builds every part in order and makes this the running engine. Only one may run at a time.
    Engine();
    /// In order: cancels pending scene loads, destroys every object (persistent ones too),
    /// stops the services, closes the store, then lets each part go in reverse order of building.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine.
    static Engine& Get() { return *current_; }
    /// True while an engine runs.
    static bool running() { return current_ != nullptr; }

    /// Joins the services to the frame in their order: the scene manager, input (everything reads
    /// it), physics, the UI (after input, before whatever draws), sound, and last the renderer
    /// that draws nothing (a run that shows its frames hands in its own with UseRenderer).
    /// `nullSound` picks the silent device and leaves links unopened (no window: tests, scenarios).
    void StartServices(bool nullSound);
    /// Takes them out of the frame again, in reverse order, and closes the sound device.
    void StopServices();
    /// Draws with `renderer` (not owned) from the next frame on, last in the frame; nullptr goes
    /// back to the renderer that draws nothing.
    void UseRenderer(RenderSystem* renderer);

    /// The world.
    World& world() { return *world_; }
    /// The clock.
    Time& time() { return *time_; }
    /// The screen.
    Screen& screen() { return *screen_; }
    /// The scene manager.
    SceneManager& scenes() { return *scenes_; }
    /// The saved-state store (not open until someone opens it).
    Prefs& prefs() { return *prefs_; }
    /// The physics world.
    PhysicsWorld& physics() { return *physics_; }
    /// The sound service.
    AudioSystem& audio() { return *audio_; }
    /// The download service.
    Downloads& downloads() { return *downloads_; }

private:
    template <class T>
    static std::unique_ptr<T> Build(T*& slot);
    static inline Engine* current_ = nullptr;
    std::unique_ptr<Time> time_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<InputState> inputState_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Downloads> downloads_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<RenderSystem> nullRenderer_;
    RenderSystem* renderer_ = nullptr;  // the one in the frame, while the services run
    bool servicesRunning_ = false;
    int pauseHook_ = 0;
    int soundCache_ = 0;
};

}  // namespace rr
