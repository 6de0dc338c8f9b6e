// The start of a farm level: only the current level's items and map stay, the player goes to
// that level's marker.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/farm/PlayerPositionManager.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

class PlayerPositionManagerTest : public TrackSideTest {
protected:
    void TearDown() override {
        PlayerPositionManager::currentLevel = 0;
        TrackSideTest::TearDown();
    }
    /// Four levels of items, maps and markers (marker k at x = 10 k, turned 30 k degrees), and
    /// the player at (0, 5, 0); set up for `level` on the next frame.
    PlayerPositionManager* Level(int level) {
        PlayerPositionManager::currentLevel = level;
        GameObject* setup = GameObject::Create("LevelSetup");
        setup->SetActive(false);
        auto* m = setup->AddComponent<PlayerPositionManager>();
        for (int k = 0; k < 4; ++k) {
            GameObject* item = GameObject::Create("Items" + std::to_string(k));
            item->SetActive(false);
            m->levelItems.emplace_back(item);
            GameObject* map = GameObject::Create("Map" + std::to_string(k));
            m->maps.emplace_back(map);
            items.push_back(item->handle());
            maps.push_back(map->handle());
            GameObject* marker = GameObject::Create("Start" + std::to_string(k));
            marker->transform().SetPosition({10.0f * static_cast<float>(k), 0, 0});
            marker->transform().SetEulerAngles({0, 30.0f * static_cast<float>(k), 0});
            m->playerPositions.emplace_back(marker);
        }
        player = GameObject::Create("Dude");
        player->transform().SetPosition({0, 5, 0});
        m->playerHolder = player;
        setup->SetActive(true);
        Frame();
        Frame();  // removals take effect at the end of a frame
        return m;
    }
    /// The item (or map) of level k, or nullptr once it is gone.
    GameObject* Item(int k) const { return static_cast<GameObject*>(Object::Lookup(items[static_cast<size_t>(k)])); }
    GameObject* Map(int k) const { return static_cast<GameObject*>(Object::Lookup(maps[static_cast<size_t>(k)])); }
    GameObject* player = nullptr;
    std::vector<Handle> items, maps;
};

TEST_F(PlayerPositionManagerTest, LevelTwoKeepsOnlyItsItemsAndMapAndStartsOnItsMarker) {
    PlayerPositionManager* m = Level(2);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Item(k) != nullptr, k == 2);
        EXPECT_EQ(Map(k) != nullptr, k == 2);
        EXPECT_EQ(m->playerPositions[static_cast<size_t>(k)]->activeSelf(), k == 2);
    }
    EXPECT_TRUE(Item(2)->activeSelf()) << "the scene may leave a level's items hidden";
    GameObject* marker = m->playerPositions[2].get();
    EXPECT_EQ(player->transform().position(), marker->transform().position());
    EXPECT_NEAR(player->transform().eulerAngles().y, 60, 1e-3f);
    EXPECT_EQ(marker->transform().position(), glm::vec3(20, 0, 0)) << "the marker itself stays";
}

TEST_F(PlayerPositionManagerTest, ALevelPastTheListKeepsNothingAndLeavesThePlayerWhereHeIs) {
    PlayerPositionManager* m = Level(9);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Item(k), nullptr);
        EXPECT_EQ(Map(k), nullptr);
        EXPECT_FALSE(m->playerPositions[static_cast<size_t>(k)]->activeSelf());
    }
    EXPECT_EQ(player->transform().position(), glm::vec3(0, 5, 0));
}

}  // namespace
}  // namespace rr::game::test
