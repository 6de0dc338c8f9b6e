#include "engine/platform/RunWindowed.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/render/RenderSystem.h"

namespace rr {

int RunWindowed(const WindowOptions& o) {
    Window window;
    if (!window.Open(o)) return 1;
    std::unique_ptr<RenderSystem> renderer = MakeRenderer(false);
    World::Get().AddSystem(renderer.get());

    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int frames = 0, status = 0;
    while (!Screen::Get().quitRequested) {
        window.PumpEvents();
        if (AppLifecycle::paused() && o.frames == 0) {
            // In the background: no frames, no drawing (a phone may have taken the surface away),
            // and no busy loop.
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float real = float(double(now - last) / freq);
        last = now;
        World::Get().Frame(o.fixedFrameTime > 0 ? o.fixedFrameTime : real);
        ++frames;
        if (o.frames > 0 && frames >= o.frames) {
            if (!o.screenshotPath.empty() && !renderer->SaveScreenshot(o.screenshotPath)) status = 1;
            break;
        }
        window.Swap();
        // Without vertical sync (or offscreen) hold to the frame rate the game asks for.
        const int target = Screen::Get().targetFrameRate;
        if (o.fixedFrameTime <= 0 && target > 0) {
            const double spent = double(SDL_GetPerformanceCounter() - now) / freq;
            const double budget = 1.0 / target;
            if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000.0));
        }
    }
    World::Get().RemoveSystem(renderer.get());
    renderer.reset();
    window.Close();
    return status;
}

}  // namespace rr
