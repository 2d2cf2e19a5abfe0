/*
 * Checks how the super fire and scene shops show and sell their entries. Items are built by hand
 * with the child widgets they write to, then given an index, an id and an owning menu. What they
 * show depends on the player's level, diamonds and unlocked ids, which the tests set on the
 * GameMenu's player. A click either changes that player data or, for a locked choice, shakes the
 * menu and leaves the data as it was.
 */
#include <gtest/gtest.h>

#include "common/PlayerState.h"
#include "data/GameDataLoader.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/flow/GameMenu.h"
#include "ui/menus/SceneItem.h"
#include "ui/menus/SceneMenu.h"
#include "ui/menus/SuperFireItem.h"
#include "ui/menus/SuperFireMenu.h"

using namespace engine;

namespace {

// Makes a child object that carries one component and returns a reference to it, ready to be
// assigned to an item's field.
template <class T>
Ref<T> Child(GameObject* parent, const char* name) {
    return Ref<T>(GameObject::Create(name, parent->transform())->AddComponent<T>());
}

class ShopMenusTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticDatas::ResetToDefaults();
        PlayerState::Current().Reset();  // the state outlives a controller: each test starts fresh
        menu_ = GameObject::Create("GameMenu")->AddComponent<GameMenu>();
        // The owned lists are set by hand so that each test knows exactly what is unlocked.
        menu_->player.UnlockedSuperFireIds = {"SF_01"};
        menu_->player.UnlockedSceneIds = {"Scenes_01"};
    }
    SuperFireItem* MakeSuperFire(int index, SuperFireMenu* owner) {
        GameObject* go = GameObject::Create("Item");
        auto* item = go->AddComponent<SuperFireItem>();
        item->TextDiamond = Child<Text>(go, "TextDiamond");
        item->ImgGet = Child<Image>(go, "ImgGet");
        item->ImgLockedFG = Child<Image>(go, "ImgLockedFG");
        item->TextLevel = Child<Text>(go, "TextLevel");
        item->TextReachLevel = Child<Text>(go, "TextReachLevel");
        // Init comes last because it writes to the widgets assigned above. The index counts from
        // zero, so 1 stands for SF_02.
        item->Init(index, GameDataManager::SuperFireIds[static_cast<std::size_t>(index)], owner);
        return item;
    }
    GameMenu* menu_ = nullptr;
};

TEST_F(ShopMenusTest, SuperFireAffordableOnlyWithEnoughDiamonds) {
    auto* owner = GameObject::Create("SuperFirePanel")->AddComponent<SuperFireMenu>();
    // Level 12 already meets the required level 10, so only the diamonds decide in this test.
    menu_->player.currentLevel = 12;
    menu_->player.Diamond = 1000;
    SuperFireItem* shotgun = MakeSuperFire(1, owner);  // SF_02: level 10, 1500 diamonds
    ASSERT_EQ(shotgun->UnlockInfo.UnlockDiamond, 1500);
    EXPECT_TRUE(shotgun->ImgGet->gameObject()->activeSelf());
    // The button stays visible but grey, with a red price: the level is reached and only the money
    // is missing.
    EXPECT_EQ(shotgun->ImgGet->color, SuperFireItem::kGrey);
    EXPECT_EQ(shotgun->TextDiamond->color, SuperFireItem::kRed);
    shotgun->OnClick();
    EXPECT_TRUE(owner->shake.isShaking) << "a locked choice shakes the menu";
    EXPECT_EQ(menu_->player.Diamond, 1000);

    menu_->player.Diamond = 1600;
    // The colours are refreshed by hand after the balance changes.
    shotgun->RefreshPriceColour();
    EXPECT_EQ(shotgun->TextDiamond->color, SuperFireItem::kWhite);
    shotgun->OnClick();  // no interstitial is shown: the purchase completes at once
    // 1600 - 1500 leaves 100. The same click also adds the id to the owned list and selects it.
    EXPECT_EQ(menu_->player.Diamond, 100);
    EXPECT_EQ(menu_->player.UnlockedSuperFireIds, (std::vector<std::string>{"SF_01", "SF_02"}));
    EXPECT_EQ(menu_->player.CurrentSuperFireId, "SF_02");
    EXPECT_FALSE(shotgun->ImgGet->gameObject()->activeSelf());
}

TEST_F(ShopMenusTest, SceneBelowItsLevelShowsProgressToIt) {
    menu_->player.currentLevel = 3;
    // Looks for the first scene that needs more than level 3, so the test does not rely on a fixed
    // entry of the table. The assertion after the loop guards the indexing in case none does.
    std::size_t i = 0;
    while (i < GameDataManager::SceneBGUnlockInfoDatas.size() &&
           GameDataManager::SceneBGUnlockInfoDatas[i].UnlockLevel <= 3)
        ++i;
    ASSERT_LT(i, GameDataManager::SceneBGUnlockInfoDatas.size());
    const int need = GameDataManager::SceneBGUnlockInfoDatas[i].UnlockLevel;
    GameObject* go = GameObject::Create("SceneItem");
    auto* item = go->AddComponent<SceneItem>();
    item->ImgLockedFG = Child<Image>(go, "ImgLockedFG");
    item->ImgGet = Child<Image>(go, "ImgGet");
    item->TextLevel = Child<Text>(go, "TextLevel");
    item->TextReachLevel = Child<Text>(go, "TextReachLevel");
    // Item 0 in the scene menu is the random choice, so the scene at table position i is item i +
    // 1.
    item->Init(static_cast<int>(i) + 1, GameDataManager::SceneBGs[i], nullptr);
    EXPECT_FALSE(item->unlocked);
    EXPECT_EQ(item->TextLevel->text, "3/" + std::to_string(need));
    EXPECT_EQ(item->TextReachLevel->text, "reach level " + std::to_string(need));
    // The cover shows the part still missing. If the scene needed level 10, level 3 would leave 1
    // - 3/10 = 0.7 of it covered.
    EXPECT_NEAR(item->ImgLockedFG->fillAmount, 1.f - 3.f / static_cast<float>(need), 1e-6f);
    EXPECT_FALSE(item->ImgGet->gameObject()->activeSelf());
}

TEST_F(ShopMenusTest, SceneMenuChoosesRandomOrAnOwnedScene) {
    menu_->player.UnlockedSceneIds = {"Scenes_01", "Scenes_03", "Scenes_05", "Scenes_07"};
    GameObject* root = GameObject::Create("ScenePanel");
    // The object is inactive while it is put together, so the menu does not start up before its
    // text is assigned.
    root->SetActive(false);
    auto* scenes = root->AddComponent<SceneMenu>();
    scenes->TextProgress = Child<Text>(root, "TextProgress");
    root->SetActive(true);
    Frames(1);
    // Four owned scenes, as set above, out of 18 in all.
    EXPECT_EQ(scenes->TextProgress->text, "4/18");
    scenes->OnSelectedItem(3);  // Scenes_03
    EXPECT_FALSE(menu_->player.IsRandomScene);
    EXPECT_EQ(menu_->player.CurrentSceneName, "Scenes_03");
    scenes->OnSelectedItem(2);  // Scenes_02, locked
    EXPECT_TRUE(scenes->shake.isShaking);
    // The refused choice leaves the earlier one in place.
    EXPECT_EQ(menu_->player.CurrentSceneName, "Scenes_03");
    scenes->OnSelectedItem(0);
    EXPECT_TRUE(menu_->player.IsRandomScene);
    EXPECT_EQ(scenes->selectedIndex, 0);
}

}  // namespace
