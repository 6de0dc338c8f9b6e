#pragma once
// The notice that progress cannot be saved: a strip across the top of the screen, over whatever
// scene is up, shown once per run when the saved-state store could only open in memory (a full
// disk, a read-only save). It lets every tap through and goes by itself after a few seconds.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace rr::game {

class SaveNotice : public Component {
    RR_TYPE(SaveNotice)
public:
    float showSeconds = 8;  ///< real seconds the strip stays up (a drive slows game time down)

    /// Puts the notice up when the store cannot save (the game asks once, at start); it outlives
    /// scene loads.
    static void ShowIfUnsaved();
    /// What the strip says for the store's reason.
    static std::string Message(std::string_view why);

    /// Builds the strip and its label from the store's reason.
    void Awake() override;
    /// Takes the notice down after showSeconds.
    void Update() override;

private:
    float shownFor_ = 0;
};

}  // namespace rr::game
