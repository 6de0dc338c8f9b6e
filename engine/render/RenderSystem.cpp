#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlRenderer.h"

namespace rr {

namespace {

// Headless: nothing is drawn; cameras, lights and renderers still hold their data.
class NullRenderSystem : public RenderSystem {};

}  // namespace

std::unique_ptr<RenderSystem> MakeRenderer(bool null) {
    if (!null) {
        auto gl = std::make_unique<gl::GlRenderSystem>();
        if (gl->Init()) return gl;
        Log::Error("renderer: falling back to drawing nothing");
    }
    return std::make_unique<NullRenderSystem>();
}

}  // namespace rr
