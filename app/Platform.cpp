#include "app/Platform.h"

#include "app/Product.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"

namespace rr::app {

GlView::~GlView() {
    if (!joined_) return;
    World::Get().Clear();
    Engine::Get().UseRenderer(nullptr);
}

bool GlView::Open(int width, int height, bool offscreen) {
    WindowOptions w;
    w.title = kWindowTitle;
    w.width = width;
    w.height = height;
    w.offscreen = offscreen;
    w.vsync = !offscreen;
    // Offscreen pictures are taken on the headless clock, so they are the same on every run.
    if (!platform_.Open(w, offscreen ? kFrameSeconds : 0)) return false;
    Engine::Get().UseRenderer(platform_.renderer());
    joined_ = true;
    return true;
}

}  // namespace rr::app
