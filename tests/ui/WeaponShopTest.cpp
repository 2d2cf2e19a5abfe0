/*
 * Checks the weapon shop from price display to purchase: what the detail view shows for a locked,
 * owned or trial weapon, and what unlocking and upgrading take from the player. The fixture loads
 * the real data tables once, then gives every test an empty purse, no owned weapons and one sample
 * weapon with enough levels. Tests alter ownership, level, money or the weapon's table row, then
 * build a WeaponDetailView or click through a GroupWeaponList and compare the outcome. Since the
 * tables are shared across tests, an altered row has to be put back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/EventDispatcher.h"
#include "common/EventHandler.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/GameDataLoader.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "data/WeaponRules.h"
#include "progress/UserData.h"
#include "support/EngineFixture.h"
#include "ui/flow/GameMenu.h"
#include "ui/menus/GroupWeaponList.h"
#include "ui/menus/WeaponDetailView.h"

using namespace engine;

namespace {

// Holds the sample weapon and the menu whose player carries the money. Tests grant what they need
// on top of a start with nothing.
class WeaponShopTest : public EngineFixture {
protected:
    // Loading is done once for the suite; clearing first keeps tables left by an earlier suite out
    // of it.
    static void SetUpTestSuite() {
        GameDataManager::ClearLoadedTables();
        GameDataLoader::LoadAll();
    }
    void SetUp() override {
        EngineFixture::SetUp();
        StaticDatas::ResetToDefaults();
        PlayerState::Current().Reset();  // the state outlives a controller: each test starts fresh
        menu_ = GameObject::Create("GameMenu")->AddComponent<GameMenu>();
        menu_->player.currentLevel = 50;
        menu_->player.Coin = 0;
        menu_->player.Diamond = 0;
        // Cleared after the menu exists, so nothing its creation may have put in the state counts
        // as owned or levelled.
        PlayerState::Current().WeaponOwnedList.clear();
        PlayerState::Current().WeaponLevelDic.clear();
        // A weapon of slot 1 with at least four levels, for the level cases.
        for (const auto& w : GameDataManager::WeaponDicBySlot.at(1))
            if (GameDataManager::WeaponLevelInfos.at(w->ID).size() >= 4) {
                id_ = w->ID;
                break;
            }
        ASSERT_FALSE(id_.empty());
        // A copy, not a reference: tests edit the row in place, and TearDown writes this copy back
        // so that the next test sees the loaded values.
        saved_ = GameDataManager::GetWeaponInfo(id_);
    }
    void TearDown() override {
        GameDataManager::GetWeaponInfo(id_) = saved_;
        EngineFixture::TearDown();
    }
    bool Owned() const {
        const auto& owned = PlayerState::Current().WeaponOwnedList;
        return std::find(owned.begin(), owned.end(), id_) != owned.end();
    }
    // Rows are indexed from 0, while the labels count from 1: row 2 is shown as LV.3.
    const std::vector<WeaponLevelInfo>& Levels() const { return GameDataManager::WeaponLevelInfos.at(id_); }

    GameMenu* menu_ = nullptr;
    std::string id_;
    WeaponInfo saved_;
};

// The expected positions fit assigned / (count - 6), capped at 1: 1 of 8 gives 1/2, 1 of 10 gives
// 1/4, and 7 of 8 is capped. With six weapons or fewer the divisor would be zero or negative, and
// the position is 1.
TEST(WeaponListScrollTest, OpensWithTheSlotsWeaponInView) {
    struct Case {
        int assigned, count;
        float position;
    };
    for (const Case& c : {Case{1, 8, 0.5f}, Case{0, 8, 0.f}, Case{2, 8, 1.f}, Case{7, 8, 1.f},
                          Case{0, 6, 1.f}, Case{0, 3, 1.f}, Case{1, 10, 0.25f}})
        EXPECT_FLOAT_EQ(GroupWeaponList::InitialScroll(c.assigned, c.count), c.position)
            << c.assigned << " of " << c.count;
}

TEST_F(WeaponShopTest, LockedWeaponShowsItsPriceGreyStatsAndWhetherItCanBeBought) {
    // A reference into the shared table, so the price set here is the one the view reads.
    WeaponInfo& w = GameDataManager::GetWeaponInfo(id_);
    w.Coins = 500;
    w.Diamond = 0;
    w.UnlockLevel = 1;
    struct Case {
        int coins;
        bool interactable;
        const char* text;
    };
    // 400 is short of the price and 500 meets it exactly, which fixes that having just enough is
    // enough.
    for (const Case& c : {Case{400, false, "<color=#FF8170FF>UNLOCK</color>"}, Case{500, true, "UNLOCK"}}) {
        menu_->player.Coin = c.coins;
        const WeaponDetailView v = WeaponDetailView::For(id_, false);
        EXPECT_TRUE(v.showUnlock);
        EXPECT_FALSE(v.showUpgrade || v.showMax);
        EXPECT_TRUE(v.priceIsCoin);
        EXPECT_EQ(v.priceText, "<color=#FFBF65FF>500</color>");
        EXPECT_EQ(v.actionText, c.text);
        EXPECT_EQ(v.actionInteractable, c.interactable);
        EXPECT_TRUE(v.grayArrows);
        // Searching backwards from position 0 can match at the very start alone, so a result of 0
        // means the text begins with the grey tag.
        EXPECT_EQ(v.attack.rfind("<color=#676767>", 0), 0u) << "stats of a weapon not owned are grey";
    }
    // Moving the price from coins to diamonds changes both the icon and the colour of the figure.
    w.Coins = 0;
    w.Diamond = 30;
    const WeaponDetailView v = WeaponDetailView::For(id_, false);
    EXPECT_TRUE(v.priceIsDiamond);
    EXPECT_EQ(v.priceText, "<color=#3AD6E6FF>30</color>");
}

TEST_F(WeaponShopTest, OwnedWeaponShowsUpgradeOrTheHighestLevel) {
    PlayerState::Current().WeaponOwnedList.push_back(id_);
    PlayerState::Current().WeaponLevelDic[id_] = 2;
    menu_->player.Coin = 1'000'000;
    menu_->player.Diamond = 1'000'000;
    WeaponDetailView v = WeaponDetailView::For(id_, false);
    EXPECT_TRUE(v.showUpgrade);
    EXPECT_EQ(v.TextLV, "LV.3");
    // The price of an upgrade sits in the row of the level being left, not the one being reached,
    // while the preview of the new ammo comes from row 3.
    const WeaponLevelInfo& two = Levels()[2];
    EXPECT_EQ(v.priceIsCoin, two.Coins > 0) << "the price of going from level index 2 to 3";
    EXPECT_EQ(v.actionText, "UPGRADE");
    EXPECT_EQ(v.nextAmmo, std::to_string(Levels()[3].Ammo));

    // Last valid row, the highest level; there is no next row to preview, so the view repeats the
    // current value.
    const int top = static_cast<int>(Levels().size()) - 1;
    PlayerState::Current().WeaponLevelDic[id_] = top;
    v = WeaponDetailView::For(id_, false);
    EXPECT_TRUE(v.showMax);
    EXPECT_FALSE(v.showUpgrade);
    EXPECT_EQ(v.nextAmmo, "<color=#f32725>" + v.ammo + "</color>") << "next equals current, in red";
}

TEST_F(WeaponShopTest, TrialViewShowsTheHighestLevel) {
    PlayerState::Current().WeaponOwnedList.push_back(id_);
    // The stored level is the lowest on purpose: the trial flag has to override it. A weapon with
    // four rows shows LV.4.
    PlayerState::Current().WeaponLevelDic[id_] = 0;
    const WeaponDetailView v = WeaponDetailView::For(id_, true);
    EXPECT_TRUE(v.trial);
    EXPECT_TRUE(v.showMax);
    EXPECT_EQ(v.TextLV, "LV." + std::to_string(Levels().size()));
}

TEST_F(WeaponShopTest, UpgradePaysTheShownLevelsPrice) {
    PlayerState::Current().WeaponOwnedList.push_back(id_);
    PlayerState::Current().WeaponLevelDic[id_] = 2;
    menu_->player.Coin = 1'000'000;
    menu_->player.Diamond = 1'000'000;
    auto* list = GameObject::Create("GroupWeaponList")->AddComponent<GroupWeaponList>();
    // Selecting comes first, because the click handler takes no argument and works on the list's
    // current weapon.
    list->OnSelectedWeapon(id_);
    list->OnClickUpgrade();
    EXPECT_EQ(UserData::GetWeaponLevel(id_), 3);
    // Both currencies are charged from row 2, the level held before the click. A price of 0 in one
    // of them leaves that purse untouched.
    EXPECT_EQ(menu_->player.Coin, 1'000'000 - Levels()[2].Coins);
    EXPECT_EQ(menu_->player.Diamond, 1'000'000 - Levels()[2].Diamond);
    // The list's view has been rebuilt by the upgrade: level row 3 reads LV.4.
    EXPECT_EQ(list->view.TextLV, "LV.4");
}

TEST_F(WeaponShopTest, UnlockPaysTheWholePriceAndIsRefusedWithoutIt) {
    WeaponInfo& w = GameDataManager::GetWeaponInfo(id_);
    w.UnlockLevel = 1;
    w.Coins = 0;
    w.Diamond = 40;  // priced in diamonds only
    auto* list = GameObject::Create("GroupWeaponList")->AddComponent<GroupWeaponList>();
    list->OnSelectedWeapon(id_);
    // Plenty of coins and no diamonds: coins must neither stand in for the missing diamonds nor be
    // spent on the refused attempt.
    menu_->player.Coin = 5'000;
    list->OnClickUnlock();
    EXPECT_FALSE(Owned()) << "no diamonds: no weapon";
    EXPECT_EQ(menu_->player.Coin, 5'000);
    menu_->player.Diamond = 45;
    list->OnClickUnlock();
    EXPECT_TRUE(Owned());
    // 45 - 40 = 5, taken once; the earlier refusal left no charge behind.
    EXPECT_EQ(menu_->player.Diamond, 5);
    EXPECT_EQ(menu_->player.Coin, 5'000);
}

TEST_F(WeaponShopTest, TheDetailShowsWhatTheRulesCompute) {
    PlayerState::Current().WeaponOwnedList.push_back(id_);
    // Level row 1 has a row after it, so both the current values and the preview can be compared.
    PlayerState::Current().WeaponLevelDic[id_] = 1;
    const WeaponInfo& w = GameDataManager::GetWeaponInfo(id_);
    const WeaponDetailView v = WeaponDetailView::For(id_, false);
    EXPECT_EQ(v.reload, WeaponRules::ReloadTimeText(w, Levels()[1]));
    EXPECT_EQ(v.nextReload, WeaponRules::ReloadTimeText(w, Levels()[2]));
    EXPECT_FLOAT_EQ(v.reloadFill, WeaponRules::ReloadBarFraction(w, Levels()[1]));
    EXPECT_FLOAT_EQ(v.ammoFill, WeaponRules::AmmoBarFraction(w, Levels()[1]));
    // The rule's result is narrowed to float before comparing, to match the precision of the
    // view's field.
    EXPECT_FLOAT_EQ(v.attackFill, static_cast<float>(WeaponRules::AttackBarFraction(w, Levels()[1])));
}

}  // namespace
