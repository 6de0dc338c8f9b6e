/*
 * Builds its panel, button and lock lists from the children of two scene objects, then shows one
 * level's briefing at a time. The position of a child is its level number, so the order of
 * children in the scene matters. Start fades the locked panels once, while SelectLevelNo works out
 * the lock again at each call to set the label and the notice. SelectedLevelNo remembers the level
 * on show, both for hiding it later and for saving it.
 */
#include "game/farm/SelectionSceneHandler.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr float kLockedPanelAlpha = 50.0f / 255.0f;
constexpr float kLockedLabelAlpha = 20.0f / 255.0f;

int Unlocked() { return Prefs::Get().GetInt(keys::UnlockedLevels); }

}  // namespace

void SelectionSceneHandler::Start() {
    // The lists are emptied first so that positions match the children exactly, even if they
    // already held entries.
    LevelMissions.clear();
    Buttons.clear();
    ButtonLocks.clear();
    if (GameObject* missions = Need(MissionsGO, *this, "MissionsGO"))
        for (GameObject* panel : missions->children()) {
            LevelMissions.emplace_back(panel);
            panel->SetActive(false);
        }
    if (GameObject* buttons = Need(ButtonsGO, *this, "ButtonsGO"))
        for (GameObject* b : buttons->children()) {
            Buttons.emplace_back(b);
            // An entry is added for every button, so ButtonLocks and Buttons stay aligned by
            // level.
            ButtonLocks.emplace_back(b->GetChild(0));
        }
    const int unlocked = Unlocked();
    for (size_t i = 0; i < ButtonLocks.size(); ++i) {
        // The saved number is the highest open level, counted from 0: with 2 saved, levels 0 to 2
        // are open and 3 onwards are locked.
        const bool locked = static_cast<int>(i) > unlocked;
        if (GameObject* lock = ButtonLocks[i].get()) lock->SetActive(locked);
        // There may be more buttons than panels; the extra ones still get their lock icon set.
        if (!locked || i >= LevelMissions.size()) continue;
        if (GameObject* panel = LevelMissions[i].get())
            if (auto* image = panel->GetComponent<Image>()) image->color = {1, 1, 1, kLockedPanelAlpha};
    }
    // Comes last because it needs the filled list, and every panel has been hidden by now.
    SelectLevelNo(0);
}

void SelectionSceneHandler::SelectLevelNo(int lNo) {
    // Gives null for a number outside the list, since SelectedLevelNo may hold one that has no
    // panel.
    auto panel = [this](int n) -> GameObject* {
        return n >= 0 && n < static_cast<int>(LevelMissions.size()) ? LevelMissions[static_cast<size_t>(n)].get() : nullptr;
    };
    // The old panel is hidden before the new one is shown. In the opposite order, choosing the
    // level already on show would leave it hidden.
    if (GameObject* shown = panel(SelectedLevelNo)) shown->SetActive(false);
    SelectedLevelNo = lNo;
    if (GameObject* next = Entry(LevelMissions, lNo, *this, "LevelMissions")) next->SetActive(true);
    Text* label = Need(LevelMissionLabel, *this, "LevelMissionLabel");
    if (!label) return;
    const bool locked = Unlocked() < lNo;
    label->color = {1, 1, 1, locked ? kLockedLabelAlpha : 1.0f};
    // When Show returns false the label keeps its earlier text, though its colour has already
    // changed.
    if (!Show(LockText, locked, *this, "LockText")) return;
    if (lNo >= 0 && lNo < static_cast<int>(LevelMissionTexts.size()))
        label->SetText(LevelMissionTexts[static_cast<size_t>(lNo)]);
    else
        Missing(*this, "LevelMissionTexts[" + std::to_string(lNo) + "] is not set");
}

void SelectionSceneHandler::LevelDidSelected(int lNo) { SelectLevelNo(lNo); }

// Only stores the choice; no scene is loaded here.
void SelectionSceneHandler::NextButtonPressed() { Prefs::Get().SetInt(keys::SelectedLevel, SelectedLevelNo); }

void SelectionSceneHandler::Describe(Reflect<SelectionSceneHandler>& r) {
    r.field("SelectedLevelNo", &SelectionSceneHandler::SelectedLevelNo)
        .field("MissionsGO", &SelectionSceneHandler::MissionsGO)
        .field("ButtonsGO", &SelectionSceneHandler::ButtonsGO)
        .field("LevelMissions", &SelectionSceneHandler::LevelMissions)
        .field("Buttons", &SelectionSceneHandler::Buttons)
        .field("ButtonLocks", &SelectionSceneHandler::ButtonLocks)
        .field("LevelMissionTexts", &SelectionSceneHandler::LevelMissionTexts)
        .field("LevelMissionLabel", &SelectionSceneHandler::LevelMissionLabel)
        .field("LockText", &SelectionSceneHandler::LockText)
        .method("SelectLevelNo", &SelectionSceneHandler::SelectLevelNo)
        .method("LevelDidSelected", &SelectionSceneHandler::LevelDidSelected)
        .method("NextButtonPressed", &SelectionSceneHandler::NextButtonPressed);
}
RR_REGISTER(SelectionSceneHandler)

}  // namespace rr::game
