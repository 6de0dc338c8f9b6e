#include "engine/ui/UiSystem.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Selectable.h"

namespace rr {

void UiSystem::UpdateLayout() {
    for (Selectable* s : Selectable::All()) s->Refresh();
    for (Canvas* c : Canvas::All()) c->Layout();
}

std::vector<Canvas*> UiSystem::BuildDrawLists() {
    UpdateLayout();
    const std::vector<Canvas*> canvases = Canvas::All();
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
