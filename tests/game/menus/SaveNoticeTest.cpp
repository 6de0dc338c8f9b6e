// The notice that progress cannot be saved: up over any scene when the store runs in memory,
// through scene loads, for its few real seconds however slow the drive makes game time; never
// when the store saves.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/menus/SaveNotice.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

class SaveNoticeTest : public TrackSideTest {
protected:
    void SetUp() override {
        TrackSideTest::SetUp();
        scenes.Add("Menu", [] { return std::vector<GameObject*>{new GameObject("MenuRoot")}; });
        scenes.Add("Drive", [] { return std::vector<GameObject*>{new GameObject("DriveRoot")}; });
        SceneManager::Get().SetBuildList({"Menu", "Drive"});
    }
};

TEST_F(SaveNoticeTest, ShowsWhyOverEveryScene) {
    // A store that cannot be made where it is asked for (below a plain file) runs in memory.
    const auto plain = std::filesystem::temp_directory_path() / ("rr-notice-" + std::to_string(getpid()));
    std::FILE* f = std::fopen(plain.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    ASSERT_TRUE(Prefs::Get().Open((plain / "prefs.db").string()));
    ASSERT_FALSE(Prefs::Get().cannotSaveWhy().empty());

    ASSERT_TRUE(SceneManager::Get().LoadNow("Menu"));
    SaveNotice::ShowIfUnsaved();
    GameObject* label = GameObject::Find("SaveNotice/Strip/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text(),
              "Progress cannot be saved: " + Prefs::Get().cannotSaveWhy() + ".");
    // A notice, not a control: taps reach the scene underneath.
    for (GameObject* o : {label, GameObject::Find("SaveNotice/Strip")})
        EXPECT_FALSE(o->GetComponent<Graphic>()->raycastTarget) << o->path();

    ASSERT_TRUE(SceneManager::Get().LoadNow("Drive"));
    Time::Get().timeScale = 0.01f;  // a finished drive all but stops game time
    Run(7.5);
    EXPECT_NE(GameObject::Find("SaveNotice"), nullptr);
    Run(1);
    EXPECT_EQ(GameObject::Find("SaveNotice"), nullptr);
    Prefs::Get().Close();
    std::filesystem::remove(plain);
}

TEST_F(SaveNoticeTest, StaysAwayWhileTheStoreSaves) {
    ASSERT_TRUE(SceneManager::Get().LoadNow("Menu"));
    ASSERT_TRUE(Prefs::Get().cannotSaveWhy().empty());
    SaveNotice::ShowIfUnsaved();
    Frame();
    EXPECT_EQ(GameObject::Find("SaveNotice"), nullptr);
}

}  // namespace
}  // namespace rr::game::test
