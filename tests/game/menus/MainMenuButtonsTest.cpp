// The rate-us dialogue is hidden when the menu starts, whether the scene hands it over or it is
// found by its object name.
#include <gtest/gtest.h>

#include "game/menus/MainMenuButtons.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

using MainMenuButtonsTest = TrackSideTest;

// The first two cases reach the same result by different routes, a reference set in the scene and
// a lookup by name. The third proves that an object with some other name is left alone.
TEST_F(MainMenuButtonsTest, HidesTheRateUsDialogueOnItsFirstFrame) {
    struct Case {
        const char* what;
        const char* dialogueName;
        bool handedOver;
        bool hidden;
    } cases[] = {
        {"set in the scene", "Dialog", true, true},
        {"found by name", "RateUsDialogue", false, true},
        {"another name, not set", "RateDialog", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Clear();
        GameObject* dialogue = GameObject::Create(c.dialogueName);
        // The holder joins the world only after the reference is set, so the component's first
        // frame already sees the final wiring.
        auto* holder = new GameObject("Buttons");
        auto* buttons = holder->AddComponent<MainMenuButtons>();
        if (c.handedOver) buttons->RateusDialogue = dialogue;
        World::Get().AddRoot(holder);
        EXPECT_TRUE(dialogue->activeSelf()) << "nothing happens before the first frame";
        Frame();
        EXPECT_EQ(dialogue->activeSelf(), !c.hidden);
        // When the dialogue is not picked up, both sides are false, so this also checks that no
        // wrong reference was stored.
        EXPECT_EQ(buttons->RateusDialogue.get() == dialogue, c.hidden);
    }
}

TEST_F(MainMenuButtonsTest, AnInactiveDialogueIsNotFoundAndCloseRateUsWithoutOneDoesNothing) {
    GameObject* dialogue = GameObject::Create("RateUsDialogue");
    dialogue->SetActive(false);
    auto* buttons = GameObject::Create("Buttons")->AddComponent<MainMenuButtons>();
    Frame();
    EXPECT_EQ(buttons->RateusDialogue.get(), nullptr);
    // The reference is null here, so the call has to return without using it.
    buttons->CloseRateUs();
    EXPECT_FALSE(dialogue->activeSelf());
}

}  // namespace
}  // namespace rr::game::test
