// The cargo goes on by itself half a second into the drive, once, and fills the counter.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/gameplay/LevelInfoRickShaw.h"
#include "game/gameplay/StartLoader.h"
#include "tests/game/gameplay/CargoFixture.h"

namespace rr::game::test {
namespace {

class StartLoaderTest : public CargoFixture {
protected:
    void SetUp() override {
        CargoFixture::SetUp();
        // A vehicle whose cargo holder has two sets, the second with four loads; the task's
        // record picks the second.
        GameObject* vehicle = GameObject::Create("RickShaw1");
        holder = GameObject::Create("CargoHolder");
        holder->SetParent(vehicle, false);
        for (int s = 0; s < 2; ++s) {
            GameObject* set = GameObject::Create("Set" + std::to_string(s));
            set->SetParent(holder, false);
            set->SetActive(false);
            for (int i = 0; i < 2 + 2 * s; ++i) GameObject::Create("Load" + std::to_string(i))->SetParent(set, false);
            GameObject* icon = GameObject::Create("Icon" + std::to_string(s));
            icon->SetActive(false);
            gameplay->assetsIcon.push_back(icon);
        }
        auto* record = GameObject::Create("Level07")->AddComponent<LevelInfoRickShaw>();
        record->selectedAssetsIndex = 1;
        gameplay->SelectedRickShaw = vehicle;
        gameplay->SelectedLevelInfo = record;
        gameplay->isCargoAuto = true;
        gameplay->maxtarget = gameplay->currenttarget = 0;
        gameplay->TargetText->SetText("0 / 0");
        loader = gameplay->gameObject()->AddComponent<StartLoader>();
    }
    StartLoader* loader = nullptr;
    GameObject* holder = nullptr;
};

TEST_F(StartLoaderTest, LoadsHalfASecondIntoTheDrive) {
    Run(0.45);
    EXPECT_FALSE(loader->loaded());
    EXPECT_EQ(gameplay->TargetText->text(), "0 / 0");
    Run(0.1);
    EXPECT_TRUE(loader->loaded());
    EXPECT_EQ(gameplay->TargetText->text(), "4 / 4");
    EXPECT_EQ(gameplay->currenttarget, 4);
    EXPECT_TRUE(holder->GetChild(1)->activeSelf());
    EXPECT_FALSE(holder->GetChild(0)->activeSelf());
}

TEST_F(StartLoaderTest, LoadsOnlyOnce) {
    // A second load would refill the counter and forgive a load already lost.
    Run(1.0);
    gameplay->ResetTarget();
    loader->LoadCargo();
    Run(2.0);
    EXPECT_EQ(gameplay->TargetText->text(), "3 / 4");
    EXPECT_EQ(gameplay->currenttarget, 3);
}

TEST_F(StartLoaderTest, NoControllerIsQuiet) {
    GameObject* other = GameObject::Create("Elsewhere");
    auto* stray = other->AddComponent<StartLoader>();
    gameplay->gameObject()->SetName("Renamed");
    Run(1.0);
    EXPECT_FALSE(stray->loaded());
}

}  // namespace
}  // namespace rr::game::test
