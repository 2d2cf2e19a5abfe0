// The economy side of the flow controller: currencies, the run's reward counters,
// delayed credits, the reward wheel's super fire, collection rewards after a win,
// the rate prompt, the trial offer and the red dots.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "common/BoundedCount.h"
#include "common/EasyDiamondParameter.h"
#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "common/TimerDelay.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "data/WeaponRules.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "ui/flow/ButtonAction.h"
#include "ui/flow/CollectionRewardMenu.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/GameMenu.h"
#include "ui/flow/SpinWheel.h"
#include "ui/widgets/CounterRoll.h"

// A null text is ignored, so callers can pass the get() of an unbound reference. When the text's
// object carries a CounterRoll, that component receives the value and the early return skips the
// direct write, so the two don't both set the text. Without one, roll has no effect.
void GameMenu::ShowCount(engine::Text* text, int value, bool roll) {
    if (!text) return;
    if (auto* counter = text->GetComponent<CounterRoll>()) {
        roll ? counter->RollTo(value) : counter->Snap(value);
        return;
    }
    text->text = std::to_string(value);
}

void GameMenu::AddCoin(int n) {
    player.AddCoins(n);
    ShowCount(TextCoin.get(), player.Coin, true);
    UpdateRedDot();
}

void GameMenu::AddDiamond(int n) {
    player.AddDiamonds(n);
    ShowCount(TextDiamond.get(), player.Diamond, true);
    // Only a diamond change raises this event; AddCoin has no counterpart to it.
    EventDispatcher::TriggerEvent(Texts::EventUpdateBtnSlots);
    UpdateRedDot();
}

// A drop is entered twice, in the run's counters and in the balance through AddCoin. The head-kill
// flag matters only to the run's counters.
void GameMenu::AddLevelCacheCoin(int coin, bool isHeadKill) {
    player.CountCoinDrop(coin, isHeadKill);
    AddCoin(coin);
}

void GameMenu::AddLevelCacheDiamond(int n) {
    player.CountDiamondDrop(n);
    AddDiamond(n);
}

// Rewards announced by the wheel and other panels land after their fly-in, 1.4 s later.
void GameMenu::OnSpinRewardDiamond(const int& n) {
    auto weak = engine::Ref<GameMenu>(this);
    // The amount is copied because n is a reference that may no longer be valid when the delayed
    // callback runs. The controller may be gone by then too, so the callback tests the reference
    // and drops the credit if it is null.
    const int amount = n;
    TimerDelay::Schedule(1.4f, [weak, amount] {
        GameMenu* m = weak.get();
        if (!m) return;
        if (m->DiamondAnimation) {
            m->DiamondAnimation->Stop();
            m->DiamondAnimation->Play(Texts::AnimationDiamondScale);
        }
        m->AddDiamond(amount);
    });
}

void GameMenu::OnSpinRewardCoin(const int& n) {
    auto weak = engine::Ref<GameMenu>(this);
    const int amount = n;
    TimerDelay::Schedule(1.4f, [weak, amount] {
        GameMenu* m = weak.get();
        if (!m) return;
        if (m->CoinAnimation) {
            m->CoinAnimation->Stop();
            m->CoinAnimation->Play(Texts::AnimationDiamondScale);
        }
        m->AddCoin(amount);
    });
}

// The id and the flag are set before the event, so that listeners calling CurrentSuperFireInfo
// already get the rewarded super fire.
void GameMenu::OnSpinRewardSuperFire(const std::string& id) {
    AdditionalSuperFireId = id;
    IsSuperFireState = true;
    EventDispatcher::TriggerEvent(Texts::EventSuperFireReady, true);
    if (ImgSuperFireDisable) ImgSuperFireDisable->SetActive(true);
}

void GameMenu::OnShowCollectDailyEarnings() {
    if (!MultiplicityEarningPanelObject) return;
    MultiplicityEarningPanelObject->SetActive(true);
    ButtonAction::InvokeOn(MultiplicityEarningPanelObject.get(), "", "Init", nlohmann::json::array());
}

// A rewarded super fire takes precedence over the player's own and is looked up on each call,
// leaving the cache alone. Otherwise the record is looked up again only when the player's id
// changes or the last lookup gave null. The cache keeps a bare pointer, so it relies on the record
// staying in place while the id is the same.
const SuperFireInfo* GameMenu::CurrentSuperFireInfo() {
    if (!AdditionalSuperFireId.empty()) return GameDataManager::FindSuperFireInfo(AdditionalSuperFireId);
    if (!cachedSuperFireInfo_ || cachedSuperFireId_ != player.CurrentSuperFireId) {
        cachedSuperFireInfo_ = GameDataManager::FindSuperFireInfo(player.CurrentSuperFireId);
        cachedSuperFireId_ = player.CurrentSuperFireId;
    }
    return cachedSuperFireInfo_;
}

void GameMenu::OnClickBtnSpinWheel() {
    LogLevelEvent(Texts::StatisticsEventSpinPanelShow);
    auto weak = engine::Ref<GameMenu>(this);
    auto back = [weak] {
        if (GameMenu* m = weak.get()) m->Retry();
    };
    const int coins = player.RunCoins();
    // The search passes true to include inactive objects, since the panel is only switched on
    // further down.
    SpinWheel* wheel = SpinWheelPanel ? SpinWheelPanel->GetComponentInChildren<SpinWheel>(true) : nullptr;
    if (wheel)
        wheel->Init(coins, player.LevelCacheDiamond, back, SpinOrigin::LevelWin);
    else
        FlowPorts::Get().wheel().Open(coins, player.LevelCacheDiamond, back);
    // The wheel gets its amounts and its way back before the panel appears. The win panel is
    // hidden in either case, and the callback leads on from there through Retry.
    if (SpinWheelPanel) SpinWheelPanel->SetActive(true);
    if (winPanel) winPanel->SetActive(false);
}

std::string GameMenu::CollectionLevelKey(const std::string& levelName) {
    // Collections name boss layouts "Boss4"; the spawner names the same layout "BOSS_4".
    constexpr std::string_view kBoss = "Boss";
    // The size test keeps a bare "Boss" unchanged: all_of is true for an empty range, so the name
    // would otherwise become "BOSS_". "Boss12" gives "BOSS_12", while "Boss4a" fails the digit
    // test and is returned as it is.
    if (levelName.size() > kBoss.size() && levelName.compare(0, kBoss.size(), kBoss) == 0 &&
        std::all_of(levelName.begin() + kBoss.size(), levelName.end(),
                    [](unsigned char c) { return std::isdigit(c); }))
        return "BOSS_" + levelName.substr(kBoss.size());
    return levelName;
}

// Grants at most one reward per call. With rewards at 2 and 4 won levels and 4 levels won, the
// first call grants index 0 and returns, and the next call skips it and grants index 1.
void GameMenu::UpdateNewCollectionReward() {
    for (const CollectionInfo& collection : GameDataManager::CollectionInfoDatas) {
        int won = 0;
        for (const std::string& level : collection.Levels) {
            auto it = player.PrefabBreakTimesDic.find(CollectionLevelKey(level));
            if (it != player.PrefabBreakTimesDic.end() && it->second > 0) ++won;
        }
        // The index operator creates an empty list for a collection not seen before. Rewards are
        // remembered by their position, so reordering a collection's Rewards changes which ones
        // count as granted.
        auto& granted = player.CollectionRewardedIndexsDic[collection.Id];
        for (size_t j = 0; j < collection.Rewards.size(); ++j) {
            const CollectionRewardInfo& reward = collection.Rewards[j];
            if (std::find(granted.begin(), granted.end(), static_cast<int>(j)) != granted.end()) continue;
            if (won < reward.CollectionCount) continue;
            if (reward.Type == RewardType::Diamond) {
                const engine::Vector3 to =
                    ImgDiamond ? ImgDiamond->transform()->position() : engine::Vector3{};
                EventDispatcher::TriggerEvent(
                    Texts::EventSpawnUIDiamonds,
                    EasyDiamondParameter(transform()->position(), to, DiamondSpawnerType::Diamond, 0));
                // The diamond amount travels in this event, separately from the fly-in above.
                // Other reward types raise only the collection event below.
                EventDispatcher::TriggerEvent(Texts::EventSpinRewardDiamond, reward.Count);
            }
            EventDispatcher::TriggerEvent(Texts::EventShowCollectionReward, reward);
            granted.push_back(static_cast<int>(j));
            // The win panel makes way for the pop-up only when the pop-up is there: otherwise
            // the player would face an empty screen with no way on.
            if (CollectionRewardMenu::IsShowing() && winPanel) winPanel->SetActive(false);
            return;
        }
    }
}

void GameMenu::CheckRateShown() {
    if (!StaticDatas::OpenRate || FlowPorts::Get().savedGame().IsNewRateShown()) return;
    if (!CommentPanelObject) return;
    CommentPanelObject->SetActive(true);
    ButtonAction::InvokeOn(CommentPanelObject.get(), "", "Init", nlohmann::json::array());
}

// Outside the tutorial each call advances the counter, and reaching the interval makes an offer
// and resets it. With an interval of 3, two calls only count and the third offers. The closing
// event is raised on every call, offer or not.
void GameMenu::TriggerWeaponMaxLevelFreeTrial() {
    if (!FlowPorts::Get().tutorial().IsGuiding()) {
        GameDataManager::CurrentWeaponMaxLevelTrailInterval = BoundedCount::Add(
            "CurrentWeaponMaxLevelTrailInterval", GameDataManager::CurrentWeaponMaxLevelTrailInterval, 1);
        if (GameDataManager::CurrentWeaponMaxLevelTrailInterval >=
            StaticDatas::WeaponMaxLevelTrialIntervial) {
            LogLevelEvent(Texts::StatisticsEventShowTrialWeapon);
            GameDataManager::CurrentWeaponMaxLevelTrailInterval = 0;
            IsShowingWeaponCanTrial = true;
            int slot = 0;
            // The call fills slot through its reference parameter, so it has to come before slot
            // is stored.
            ShowingWeaponCanTrialId = GetTrialWeaponId(slot);
            ShowingWeaponCanTrialSlotId = slot;
        }
    }
    EventDispatcher::TriggerEvent(Texts::EventUpdateWeaponTrial);
}

namespace {
bool FitsRegularSlot(const std::vector<int>& slots) {
    return std::any_of(slots.begin(), slots.end(), [](int s) { return s >= 0 && s <= 2; });
}
}  // namespace

std::string GameMenu::GetTrialWeaponId(int& slotId) const {
    const FlowSavedGame& saved = FlowPorts::Get().savedGame();
    // The emptiness test must come first, as front() on an empty vector is undefined. The first
    // listed slot has to be owned, and it is the one handed back in slotId.
    auto eligible = [&](const WeaponInfo& w) {
        return !w.SlotLimit.empty() && saved.SlotOwned(w.SlotLimit.front()) && FitsRegularSlot(w.SlotLimit);
    };
    int total = 0;
    for (const std::string& id : GameDataManager::WeaponIds) {
        auto it = GameDataManager::WeaponInfos.find(id);
        if (it != GameDataManager::WeaponInfos.end() && it->second && eligible(*it->second))
            total += WeaponRules::TrialWeight(*it->second);
    }
    if (total > 0) {
        const int r = engine::Random::Range(0, total);
        int running = 0;
        // This pass must use the same order and filter as the one that summed the weights, or the
        // draw would no longer match the total.
        for (const std::string& id : GameDataManager::WeaponIds) {
            auto it = GameDataManager::WeaponInfos.find(id);
            if (it == GameDataManager::WeaponInfos.end() || !it->second || !eligible(*it->second)) continue;
            running += WeaponRules::TrialWeight(*it->second);
            // The strict comparison gives each weapon as many values of r as its weight. With
            // weights 3, 1 and 2, r from 0 to 2 picks the first, 3 the second, and 4 or 5 the
            // third; a weight of 0 is never picked.
            if (running > r) {
                slotId = it->second->SlotLimit.front();
                return id;
            }
        }
    }
    // Reached when no weapon is eligible or the weights sum to nothing. The result is slot 0's
    // default weapon, or an empty id if there is none.
    slotId = 0;
    auto def = GameDataManager::DefaultWeaponBySlot.find(0);
    return def != GameDataManager::DefaultWeaponBySlot.end() ? def->second : std::string();
}

void GameMenu::UpdateRedDot() {
    const FlowSavedGame& saved = FlowPorts::Get().savedGame();
    for (const auto& [slot, weapons] : GameDataManager::WeaponDicBySlot) {
        // Slot flags are cleared before the weapons are scanned, because the loop only ever raises
        // them and an old true would otherwise stay.
        SlotNewWeaponDic[slot] = false;
        SlotUpgradeDic[slot] = false;
        const bool slotOwned = saved.SlotOwned(slot);
        for (const auto& w : weapons) {
            if (!w) continue;
            const bool owned = saved.WeaponOwned(w->ID);
            // Unlocking needs an unowned weapon and upgrading an owned one, so both can't be true
            // together.
            const bool canUnlock = !owned && GameDataManager::CheckWeaponCanUnlock(w->ID);
            const bool canUpgrade =
                owned && GameDataManager::CheckWeaponCanUpgrade(w->ID, saved.WeaponLevel(w->ID));
            WeaponCanUnlockDic[w->ID] = canUnlock;
            WeaponCanUpgradeDic[w->ID] = canUpgrade;
            WeaponRedDotDic[w->ID] = canUnlock || canUpgrade;
            // A slot's flag also needs the slot to be owned, unlike the weapon flags above. An
            // unlockable weapon in an unowned slot therefore marks the weapon but not the slot.
            if (slotOwned && canUnlock) SlotNewWeaponDic[slot] = true;
            if (slotOwned && canUpgrade) SlotUpgradeDic[slot] = true;
        }
    }
    // Raised once, after all the maps are filled, so listeners don't read a half-updated set.
    EventDispatcher::TriggerEvent(Texts::EventUpdateRedDot);
}
