#include "engine/ui/UiSystem.h"

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Selectable.h"

namespace rr {
namespace {

// What the last layout was made from. While it all stands, the layout from the end of the last
// frame (the one the player saw) is still the one taps meet, and the start of a frame keeps it;
// a scene load, an object shown or hidden, a new canvas or a turned screen lays out again.
// (What scripts move during a frame is laid out at its end.)
struct LaidFrom {
    uint64_t scene = 0;
    glm::ivec2 size{0};
    glm::vec4 safe{0};
    std::vector<Canvas*> canvases;
    bool operator==(const LaidFrom&) const = default;
};
LaidFrom g_laidFrom;
bool g_laid = false;

LaidFrom Now(std::vector<Canvas*> canvases) {
    const Screen& s = Screen::Get();
    return {GameObject::sceneChanges(), {s.width, s.height}, s.safeArea, std::move(canvases)};
}

}  // namespace

void UiSystem::UpdateLayout() {
    for (Selectable* s : Selectable::All()) s->Refresh();
    std::vector<Canvas*> canvases = Canvas::All();
    for (Canvas* c : canvases) c->Layout();
    g_laidFrom = Now(std::move(canvases));  // read after: laying out moves nothing
    g_laid = true;
}

std::vector<Canvas*> UiSystem::BuildDrawLists() {
    for (Selectable* s : Selectable::All()) s->Refresh();
    std::vector<Canvas*> canvases = Canvas::All();
    // Only the canvases something moved in are laid out again: a HUD whose needle turns does
    // not lay out the pause panel's canvas.
    for (Canvas* c : canvases)
        if (!c->LayoutStands()) c->Layout();
    g_laidFrom = Now(canvases);
    g_laid = true;
    // A font atlas that filled up mid-build started again: what was built before it holds
    // stale glyph positions, so build once more (the atlas now holds only this frame's glyphs).
    for (int attempt = 0; attempt < 2; ++attempt) {
        const unsigned resets = Font::atlasResets();
        for (Canvas* c : canvases) c->Build();
        if (Font::atlasResets() == resets) break;
    }
    return canvases;
}

void UiSystem::BeginFrame() {
    if (g_laid && Now(Canvas::All()) == g_laidFrom)
        for (Selectable* s : Selectable::All()) s->Refresh();
    else
        UpdateLayout();
    EventSystem::Process();
}

void UiSystem::EndFrame() {
    const std::vector<Canvas*> canvases = BuildDrawLists();
    // Headless runs build the lists all the same (layout and looks stay true); only a renderer
    // that is there gets them.
    if (auto* renderer = World::Get().FindSystem<RenderSystem>())
        for (Canvas* c : canvases) renderer->SubmitOverlay(c->drawList());
}

}  // namespace rr
