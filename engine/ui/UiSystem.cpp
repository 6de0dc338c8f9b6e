#include "engine/ui/UiSystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawList.h"

namespace rr {

void UiSystem::UpdateLayout() {
    for (Selectable* s : Selectable::All()) s->Refresh();
    for (Canvas* c : Canvas::All()) c->Layout();
}

void UiSystem::BuildDrawLists() {
    UpdateLayout();
    const std::vector<Canvas*> canvases = Canvas::All();
    // A font atlas that filled up mid-build started again: what was built before it holds
    // stale glyph positions, so build once more (the atlas now holds only this frame's glyphs).
    for (int attempt = 0; attempt < 2; ++attempt) {
        const unsigned resets = Font::atlasResets();
        for (Canvas* c : canvases) c->Build();
        if (Font::atlasResets() == resets) break;
    }
    auto& lists = UiFrame::Get().lists;
    lists.clear();
    for (Canvas* c : canvases) lists.push_back(&c->drawList());
}

void UiSystem::BeginFrame() {
    UiFrame::Get().lists.clear();
    UpdateLayout();
    EventSystem::Process();
}

void UiSystem::EndFrame() { BuildDrawLists(); }

}  // namespace rr
