// The main-menu page: what every start puts on screen, Play, the sound switch, the quality
// toggles, the links, the exit dialog, and operations cut short by an empty reference.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "tests/game/menus/MenuTestScene.h"

namespace rr::game::test {
namespace {

using MainMenu1Test = MenuTest;

std::vector<bool> TogglesOf(const MenuObjects& m) { return {m.low->isOn, m.medium->isOn, m.high->isOn}; }

TEST_F(MainMenu1Test, EveryStartShowsTheBalanceHidesThePanelsAndAppliesTheSavedQuality) {
    struct Case {
        const char* what;
        std::optional<int> coins, setting, graphics;
        bool settingsOpen;
        std::vector<bool> toggles;
        int level;
    } cases[] = {
        // A first run: no keys at all.
        {"first run", {}, {}, {}, true, {false, true, false}, 1},
        {"played before, high quality", 250, 1, 2, false, {false, false, true}, 2},
        {"played before, low quality", 7, 1, 0, false, {true, false, false}, 0},
        // An unknown saved level leaves the toggles as the scene has them and the level as it was.
        {"unknown quality level", 3, 1, 5, false, {false, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::Get().DeleteAll();
        if (c.coins) Prefs::Get().SetInt(keys::BusTotalCoins, *c.coins);
        if (c.setting) Prefs::Get().SetInt(keys::setting, *c.setting);
        if (c.graphics) Prefs::Get().SetInt(keys::graphics, *c.graphics);
        QualitySettings::SetQualityLevel(0);
        LoadMenu();

        const std::string balance = std::to_string(c.coins.value_or(0));
        EXPECT_EQ(m.gems->text(), balance);
        EXPECT_EQ(m.total->text(), balance);
        EXPECT_EQ(m.settings->activeSelf(), c.settingsOpen);
        EXPECT_EQ(TogglesOf(m), c.toggles);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
        for (GameObject* hidden : {m.stage, m.models, m.bus, m.env, m.level, m.loading, m.camera})
            EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
        EXPECT_TRUE(m.page->activeSelf());
        EXPECT_TRUE(m.music->activeSelf());
        EXPECT_EQ(m.menu->Count, 0);
        EXPECT_TRUE(m.promo->showIconInMain);
        EXPECT_TRUE(m.strip->activeSelf()) << "the promo strip is asked to show";
        EXPECT_EQ(Screen::Get().targetFrameRate, 600);
        EXPECT_FALSE(m.click->isPlaying()) << "a start makes no click";
        if (!c.graphics) {
            EXPECT_FALSE(Prefs::Get().HasKey(keys::graphics)) << "a start saves no quality";
        }
    }
}

TEST_F(MainMenu1Test, TheSoundPictureStaysHiddenForTheFirstGameSecond) {
    const double start = LoadMenu();
    EXPECT_FALSE(m.soundPicture->enabled());
    RunUntilGameTime(start + 0.95);
    EXPECT_FALSE(m.soundPicture->enabled());
    RunUntilGameTime(start + 1.0 + 1.0 / 60);
    EXPECT_TRUE(m.soundPicture->enabled());

    // Counted in game time: at half speed the picture comes back after two real seconds.
    Time::Get().timeScale = 0.5f;
    const double again = LoadMenu();
    Run(1.9);
    EXPECT_FALSE(m.soundPicture->enabled());
    RunUntilGameTime(again + 1.0 + 1.0 / 60);
    EXPECT_TRUE(m.soundPicture->enabled());
}

TEST_F(MainMenu1Test, PlayOpensTheShowroomAndTheSettingsPanelNoLongerOpensByItself) {
    LoadMenu();
    ASSERT_TRUE(m.settings->activeSelf());
    m.menu->sounds();  // sound off before leaving
    m.click->Stop();
    m.menu->PlayClick();

    EXPECT_FALSE(m.promo->showIconInMain);
    EXPECT_TRUE(m.camera->activeSelf());
    EXPECT_TRUE(m.bus->activeSelf());
    EXPECT_FALSE(m.page->activeSelf());
    EXPECT_TRUE(m.stage->activeSelf());
    EXPECT_TRUE(m.models->activeSelf());
    EXPECT_FALSE(m.soundPicture->enabled());
    EXPECT_EQ(Prefs::Get().GetInt(keys::setting), 1);
    EXPECT_FALSE(m.click->isPlaying()) << "Play makes no click";

    // Back from a drive: the menu starts on its first page with the settings panel closed, and
    // the music as the player left it (the switch is saved).
    EXPECT_EQ(Prefs::Get().GetInt(keys::SoundOff), 1);
    SceneManager::Get().LoadScene(std::string(scenes::GamePlay));
    Frame();
    Frame();
    LoadMenu();
    EXPECT_FALSE(m.settings->activeSelf());
    EXPECT_TRUE(m.page->activeSelf());
    EXPECT_FALSE(m.bus->activeSelf());
    EXPECT_FALSE(m.music->activeSelf());
    EXPECT_EQ(m.menu->Count, 1);
    EXPECT_EQ(m.soundPicture->color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(MainMenu1Test, TwoTapsOnSoundReturnToTheStartingState) {
    LoadMenu();
    const glm::vec4 grey(0.5f, 0.5f, 0.5f, 1), white(1);

    m.menu->sounds();
    EXPECT_TRUE(m.click->isPlaying());
    EXPECT_FALSE(m.music->activeSelf());
    EXPECT_EQ(m.soundPicture->color, grey);
    EXPECT_EQ(m.menu->Count, 1);

    m.menu->sounds();
    EXPECT_TRUE(m.music->activeSelf());
    EXPECT_EQ(m.soundPicture->color, white);
    EXPECT_EQ(m.menu->Count, 0);

    // A state the switch does not know: only the click.
    m.menu->Count = 7;
    m.click->Stop();
    m.menu->sounds();
    EXPECT_TRUE(m.click->isPlaying());
    EXPECT_TRUE(m.music->activeSelf());
    EXPECT_EQ(m.menu->Count, 7);
    EXPECT_FALSE(Prefs::Get().HasKey("Count")) << "the sound state is never saved";
}

TEST_F(MainMenu1Test, QualityTogglesApplyAndSaveOnlyTheOneSwitchedOn) {
    LoadMenu();  // medium, from the missing key
    ASSERT_EQ(TogglesOf(m), (std::vector<bool>{false, true, false}));

    // The player switches low on: medium goes off without a second change_graphics of its own.
    m.low->SetIsOn(true);
    EXPECT_EQ(TogglesOf(m), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Prefs::Get().GetInt(keys::graphics, -1), 0);
    EXPECT_TRUE(m.back->activeSelf());
    EXPECT_TRUE(m.click->isPlaying());

    m.high->SetIsOn(true);
    EXPECT_EQ(TogglesOf(m), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(Prefs::Get().GetInt(keys::graphics, -1), 2);

    // Called again for the toggle that is on: the same quality is applied and saved again.
    Prefs::Get().SetInt(keys::graphics, 9);
    QualitySettings::SetQualityLevel(0);
    m.menu->change_graphics(2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(Prefs::Get().GetInt(keys::graphics), 2);

    // An index no toggle has: only the back button is checked.
    m.menu->change_graphics(3);
    EXPECT_EQ(TogglesOf(m), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Prefs::Get().GetInt(keys::graphics), 2);

    // Switching the only toggle that is on off: no quality chosen, the panel cannot be left,
    // and nothing is saved or applied.
    m.high->SetIsOn(false);
    EXPECT_EQ(TogglesOf(m), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(m.back->activeSelf());
    EXPECT_EQ(Prefs::Get().GetInt(keys::graphics), 2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);

    // Choosing again lets the panel be left.
    m.medium->SetIsOn(true);
    EXPECT_TRUE(m.back->activeSelf());
    EXPECT_EQ(Prefs::Get().GetInt(keys::graphics), 1);

    // The choice is what the next menu start applies.
    QualitySettings::SetQualityLevel(0);
    LoadMenu();
    EXPECT_EQ(TogglesOf(m), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

TEST_F(MainMenu1Test, RatingAndMoreAppsOpenTheirLinks) {
    LoadMenu();
    m.menu->RateUs();
    EXPECT_TRUE(m.click->isPlaying());
    m.menu->MoreAppsClick();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "market://details?id=" + Net::AppId());
    EXPECT_EQ(opened[1], m.menu->MoreAppsLink);

    // The developer page is a setting of the scene; one that names a local file is not opened.
    m.menu->MoreAppsLink = "file:///etc/passwd";
    m.menu->MoreAppsClick();
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(MainMenu1Test, ExitAsksFirstAndYesQuits) {
    LoadMenu();
    m.menu->GameExit();
    EXPECT_TRUE(m.exitDialog->activeSelf());
    m.menu->no();
    EXPECT_FALSE(m.exitDialog->activeSelf());
    EXPECT_FALSE(Screen::Get().quitRequested);
    m.menu->GameExit();
    m.menu->Yes();
    EXPECT_TRUE(Screen::Get().quitRequested);
}

TEST_F(MainMenu1Test, EveryButtonButPlayClicksFirst) {
    LoadMenu();
    struct Case {
        const char* name;
        std::function<void(MainMenu1&)> press;
        bool clicks;
    } cases[] = {
        {"PlayClick", [](MainMenu1& u) { u.PlayClick(); }, false},
        {"SettingClick", [](MainMenu1& u) { u.SettingClick(); }, true},
        {"sounds", [](MainMenu1& u) { u.sounds(); }, true},
        {"change_graphics", [](MainMenu1& u) { u.change_graphics(1); }, true},
        {"check_back", [](MainMenu1& u) { u.check_back(); }, true},
        {"RateUs", [](MainMenu1& u) { u.RateUs(); }, true},
        {"MoreAppsClick", [](MainMenu1& u) { u.MoreAppsClick(); }, true},
        {"GameExit", [](MainMenu1& u) { u.GameExit(); }, true},
        {"Yes", [](MainMenu1& u) { u.Yes(); }, true},
        {"no", [](MainMenu1& u) { u.no(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.click->Stop();
        c.press(*m.menu);
        EXPECT_EQ(m.click->isPlaying(), c.clicks);
    }
}

TEST_F(MainMenu1Test, TheScenesButtonsReachTheOperationsByName) {
    LoadMenu();
    EXPECT_TRUE(m.page->SendMessage(Name("GameExit")));
    EXPECT_TRUE(m.exitDialog->activeSelf());
    EXPECT_TRUE(m.page->SendMessage(Name("change_graphics"), Value(1)));
    EXPECT_EQ(Prefs::Get().GetInt(keys::graphics, -1), 1);
    EXPECT_TRUE(m.page->SendMessage(Name("PlayClick")));
    EXPECT_TRUE(m.bus->activeSelf());
}

TEST_F(MainMenu1Test, AnEmptyReferenceEndsTheOperationThere) {
    // Without the loading object the first frame stops at the panels: the first label is shown,
    // the second is not, and neither the settings panel nor the saved quality is applied.
    Prefs::Get().SetInt(keys::BusTotalCoins, 40);
    Prefs::Get().SetInt(keys::graphics, 2);
    tweak = [](MenuObjects& o) { o.menu->Loading = nullptr; };
    LoadMenu();
    EXPECT_EQ(m.gems->text(), "40");
    EXPECT_EQ(m.total->text(), "");
    EXPECT_FALSE(m.level->activeSelf());
    EXPECT_FALSE(m.settings->activeSelf());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(m.soundPicture->enabled());

    // Without the click sound a button that plays it does nothing at all.
    tweak = [](MenuObjects& o) { o.menu->soundController = nullptr; };
    LoadMenu();
    m.menu->GameExit();
    EXPECT_FALSE(m.exitDialog->activeSelf());
    // Play has no click and still works.
    m.menu->PlayClick();
    EXPECT_TRUE(m.bus->activeSelf());

    // Without the showroom camera Play stops before it opens anything or saves.
    Prefs::Get().DeleteAll();
    tweak = [](MenuObjects& o) { o.menu->vehiclecamerasel = nullptr; };
    LoadMenu();
    m.menu->PlayClick();
    EXPECT_FALSE(m.bus->activeSelf());
    EXPECT_TRUE(m.page->activeSelf());
    EXPECT_FALSE(Prefs::Get().HasKey(keys::setting));
}

}  // namespace
}  // namespace rr::game::test
