#pragma once
// The farm's mission briefings: one panel and one text per level, the levels above the saved
// highest open level locked and faded. Next saves the level on show.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace rr::game {

class SelectionSceneHandler : public Component {
    RR_TYPE(SelectionSceneHandler)
public:
    int SelectedLevelNo = 1;                    ///< the level on show
    Ref<GameObject> MissionsGO;                 ///< its children: the mission panels, in level order
    Ref<GameObject> ButtonsGO;                  ///< its children: the level buttons, in level order
    std::vector<Ref<GameObject>> LevelMissions;  ///< built on the first frame from MissionsGO
    std::vector<Ref<GameObject>> Buttons;        ///< built on the first frame from ButtonsGO
    std::vector<Ref<GameObject>> ButtonLocks;    ///< child 0 of each button: its lock icon
    std::vector<std::string> LevelMissionTexts;  ///< the mission text of each level
    Ref<Text> LevelMissionLabel;                 ///< shows the text of the level on show
    Ref<GameObject> LockText;                    ///< the locked notice

    /// Gathers the panels and buttons, locks what is above "UnlockedLevels", shows level 0.
    void Start() override;
    /// Shows level `lNo`'s panel and text, faded with the locked notice when it is locked.
    void SelectLevelNo(int lNo);
    /// The same as SelectLevelNo.
    void LevelDidSelected(int lNo);
    /// Saves the level on show as "SelectedLevel".
    void NextButtonPressed();
};

}  // namespace rr::game
