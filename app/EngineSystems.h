#pragma once
// The engine services that join every frame, in their order: input, physics, UI, sound, and for
// headless runs the renderer that draws nothing (the windowed loop brings the GL one, last).
#include <memory>

namespace rr {
class RenderSystem;
}

namespace rr::app {

class EngineSystems {
public:
    /// Adds the systems to the world, with the null sound device and the null renderer when
    /// asked (the windowed loop adds the GL renderer itself).
    EngineSystems(bool nullSound, bool nullRenderer);
    /// Takes them out again, in reverse order, and closes the sound device.
    ~EngineSystems();
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

private:
    std::unique_ptr<RenderSystem> nullRenderer_;
    int pauseHook_ = 0;
};

}  // namespace rr::app
