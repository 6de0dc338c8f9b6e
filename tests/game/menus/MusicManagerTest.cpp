// The menu music object: kept across loads between build indices 0 and 1, removed by any other.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/menus/MusicManager.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

class MusicManagerTest : public TrackSideTest {
protected:
    /// A scene with (or without) its own music object playing the menu tune.
    static std::vector<GameObject*> Scene(const std::string& name, bool music) {
        std::vector<GameObject*> roots{new GameObject(name + " Ground")};
        if (music) {
            auto* m = new GameObject("Music");
            auto* s = m->AddComponent<AudioSource>();
            s->clip = Asset<AudioClip>("sounds/music_menu.wav");
            s->loop = true;
            m->AddComponent<MusicManager>();
            roots.push_back(m);
        }
        return roots;
    }
    void SetUp() override {
        TrackSideTest::SetUp();
        scenes.Add("MainMenu_Zadored", [] { return Scene("Menu", true); });
        scenes.Add("Showroom", [] { return Scene("Showroom", true); });
        scenes.Add("GamePlay Waypoint 1", [] { return Scene("Drive", false); });
        scenes.Add("Farm", [] { return Scene("Farm", true); });
        SceneManager::Get().SetBuildList({"MainMenu_Zadored", "Showroom", "GamePlay Waypoint 1", "Farm"});
    }
    static void Load(const std::string& name) {
        SceneManager::Get().LoadScene(name);
        Frame();  // the swap, at the frame's end
        Frame();  // the new scene's first frame
    }
    /// The music objects in the world, and how many of their sources play.
    static std::vector<GameObject*> MusicObjects() {
        std::vector<GameObject*> out;
        for (GameObject* r : World::Get().roots())
            if (r->name() == "Music" && !r->destroying()) out.push_back(r);
        return out;
    }
    static int Playing() {
        int n = 0;
        for (GameObject* m : MusicObjects()) n += m->GetComponent<AudioSource>()->isPlaying() ? 1 : 0;
        return n;
    }
};

TEST_F(MusicManagerTest, OneMusicObjectLivesBetweenTheFirstTwoScenesAndGoesWithAnyOther) {
    Load("MainMenu_Zadored");
    auto music = MusicObjects();
    ASSERT_EQ(music.size(), 1u);
    const Handle first = music[0]->handle();
    EXPECT_EQ(MusicManager::instance.get(), music[0]->GetComponent<MusicManager>());
    EXPECT_TRUE(music[0]->persistent());
    EXPECT_EQ(Playing(), 1);

    // The second scene brings a duplicate, which removes itself on its first frame.
    Load("Showroom");
    music = MusicObjects();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]->handle(), first);
    EXPECT_EQ(Playing(), 1);
    Load("MainMenu_Zadored");
    ASSERT_EQ(MusicObjects().size(), 1u);
    EXPECT_EQ(MusicObjects()[0]->handle(), first) << "the same tune plays on, not restarted";

    // The drive is at index 2: the music goes on its first frame.
    Load("GamePlay Waypoint 1");
    EXPECT_TRUE(MusicObjects().empty());
    EXPECT_EQ(Object::Lookup(first), nullptr);
    EXPECT_EQ(MusicManager::instance.get(), nullptr);

    // Back at the menu, its own music object takes over afresh.
    Load("MainMenu_Zadored");
    music = MusicObjects();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_NE(music[0]->handle(), first);
    EXPECT_EQ(MusicManager::instance.get(), music[0]->GetComponent<MusicManager>());
    EXPECT_EQ(Playing(), 1);
}

TEST_F(MusicManagerTest, AMusicObjectInALaterSceneRemovesItself) {
    Load("Farm");
    EXPECT_TRUE(MusicObjects().empty());
    Load("Showroom");
    EXPECT_EQ(MusicObjects().size(), 1u);
}

}  // namespace
}  // namespace rr::game::test
