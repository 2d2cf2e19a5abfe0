/*
 * Turns a played run into one record per level, writes the records as JSON or CSV, and reads the
 * JSON back. Events add kills, gate hits and purchases, while Observe, called after each frame,
 * compares the game's state, coins and diamonds with what it saw the frame before. A record opens
 * when fighting starts and closes on a win or when the level is given up; the last entry of
 * records_ is the one being filled. Purchases made between levels wait in the pending fields for
 * the next record, whereas bonus currency goes to the one just closed.
 */
#include "bot/BalanceReport.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

#include "battle/Actor.h"
#include "battle/GameWorld.h"
#include "bot/WeaponValue.h"
#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "data/WeaponRules.h"
#include "progress/UserData.h"

namespace {
// Seconds keep two decimals, dps and health one: 83.456 becomes 8345.6, rounds to 8346 and is
// written as 83.46. RecordFrom reads the same keys, so a key renamed here must be renamed there
// too, or it loads as its default.
nlohmann::json RecordJson(const LevelRecord& r) {
    return {{"level", r.level},
            {"won", r.won},
            {"attempts", r.attempts},
            {"gameSeconds", std::round(r.gameSeconds * 100.0) / 100.0},
            {"kills", r.kills},
            {"headShots", r.headShots},
            {"gateHits", r.gateHits},
            {"coinsEarned", r.coinsEarned},
            {"diamondsEarned", r.diamondsEarned},
            {"continues", r.continues},
            {"slotWeapons", r.slotWeapons},
            {"bonusCoins", r.bonusCoins},
            {"bonusDiamonds", r.bonusDiamonds},
            {"coinsSpent", r.coinsSpent},
            {"diamondsSpent", r.diamondsSpent},
            {"bought", r.bought},
            {"heldDps", std::round(r.heldDps * 10.0) / 10.0},
            {"enemyHp", std::round(r.enemyHp * 10.0) / 10.0},
            {"nextPrice", r.nextPrice},
            {"bossSeconds", std::round(r.bossSeconds * 100.0) / 100.0},
            {"bossGateHits", r.bossGateHits}};
}

// A missing key falls back to the default given here, so a report without some of the fields still
// loads; a key holding the wrong type makes nlohmann::json throw.
LevelRecord RecordFrom(const nlohmann::json& j) {
    LevelRecord r;
    r.level = j.value("level", 0);
    r.won = j.value("won", false);
    r.attempts = j.value("attempts", 0);
    r.gameSeconds = j.value("gameSeconds", 0.0);
    r.kills = j.value("kills", 0);
    r.headShots = j.value("headShots", 0);
    r.gateHits = j.value("gateHits", 0);
    r.coinsEarned = j.value("coinsEarned", 0);
    r.diamondsEarned = j.value("diamondsEarned", 0);
    r.continues = j.value("continues", 0);
    r.slotWeapons = j.value("slotWeapons", std::vector<std::string>{});
    r.bonusCoins = j.value("bonusCoins", 0);
    r.bonusDiamonds = j.value("bonusDiamonds", 0);
    r.coinsSpent = j.value("coinsSpent", 0);
    r.diamondsSpent = j.value("diamondsSpent", 0);
    r.bought = j.value("bought", std::vector<std::string>{});
    r.heldDps = j.value("heldDps", 0.0);
    r.enemyHp = j.value("enemyHp", 0.0);
    r.nextPrice = j.value("nextPrice", 0);
    r.bossSeconds = j.value("bossSeconds", 0.0);
    r.bossGateHits = j.value("bossGateHits", 0);
    return r;
}
}  // namespace

BalanceReport::BalanceReport() {
    EventDispatcher::AddEventListener(Texts::EventOnKill, this, &BalanceReport::OnKill);
    EventDispatcher::AddEventListener(Texts::EventOnHPLost, this, &BalanceReport::OnHPLost);
    EventDispatcher::AddEventListener(Texts::EventOnWeaponUnlock, this, &BalanceReport::OnWeaponUnlock);
    EventDispatcher::AddEventListener(Texts::EventUpgradeWeapon, this, &BalanceReport::OnUpgradeWeapon);
}

BalanceReport::~BalanceReport() {
    EventDispatcher::RemoveEventListener(Texts::EventOnKill, this, &BalanceReport::OnKill);
    EventDispatcher::RemoveEventListener(Texts::EventOnHPLost, this, &BalanceReport::OnHPLost);
    EventDispatcher::RemoveEventListener(Texts::EventOnWeaponUnlock, this, &BalanceReport::OnWeaponUnlock);
    EventDispatcher::RemoveEventListener(Texts::EventUpgradeWeapon, this, &BalanceReport::OnUpgradeWeapon);
}

void BalanceReport::OnWeaponUnlock(std::string weaponId) {
    Bought("unlock " + weaponId);
}

void BalanceReport::OnUpgradeWeapon(std::string weaponId) {
    // The label is one above the stored level: 2 reads LV.3.
    Bought("upgrade " + weaponId + " to LV." + std::to_string(UserData::GetWeaponLevel(weaponId) + 1));
}

void BalanceReport::Bought(std::string what) {
    // The shop takes the price before it announces the purchase: the fall since the
    // last frame is this purchase's price.
    const GameFlow* flow = GameFlow::Instance;
    if (!flow) return;
    // With 500 coins before and 350 now, the entry ends in "(150 coins)"; a currency that did not
    // fall adds nothing to the text.
    const int coins = std::max(0, lastCoin_ - flow->player.Coin),
              diamonds = std::max(0, lastDiamond_ - flow->player.Diamond);
    std::string price;
    if (coins > 0) price = std::to_string(coins) + " coins";
    if (diamonds > 0) price += (price.empty() ? "" : " + ") + std::to_string(diamonds) + " diamonds";
    pendingBought_.push_back(price.empty() ? what : what + " (" + price + ")");
    pendingCoinsSpent_ += coins;
    pendingDiamondsSpent_ += diamonds;
    // Moving the baseline keeps TrackBetweenLevels and the next purchase from counting this fall
    // again.
    lastCoin_ = flow->player.Coin;
    lastDiamond_ = flow->player.Diamond;
}

void BalanceReport::OnKill() {
    if (inLevel_) ++records_.back().kills;
}

void BalanceReport::OnHPLost() {
    if (!inLevel_) return;
    ++records_.back().gateHits;
    if (InBossSubLevel()) ++records_.back().bossGateHits;
}

bool BalanceReport::InBossSubLevel() const {
    const GameWorld* world = GameWorld::Instance;
    // Searching at position 0 only makes rfind a prefix test: "BOSS_2" passes, "MINI_BOSS_2" does
    // not.
    return world && world->CurrentPrefabName.rfind("BOSS_", 0) == 0;
}

// Works by comparing with lastState_, so each path past the flow check must store the state before
// it returns. Time runs only in Playing and Win; a lose panel or a menu adds none to the record.
void BalanceReport::Observe(float dt, int continuesTaken) {
    GameFlow* flow = GameFlow::Instance;
    if (!flow) return;
    const GameState state = flow->state;
    const bool fighting = state == GameState::Playing || state == GameState::Win;
    // The first call sets the baseline, so coins, diamonds and slots the player already has are
    // not mistaken for earnings or purchases.
    if (!seenFlow_) {
        seenFlow_ = true;
        lastCoin_ = flow->player.Coin;
        lastDiamond_ = flow->player.Diamond;
        ownedSlots_ = PlayerState::Current().SlotOwnedList;
    }
    if (fighting && !inLevel_) StartLevel(flow->player.currentLevel, continuesTaken);
    if (!inLevel_) {
        TrackBetweenLevels();
        lastState_ = state;
        return;
    }
    // Fetched after StartLevel, whose push_back may move the records in memory.
    LevelRecord& r = records_.back();
    if (fighting) r.gameSeconds += dt;
    if (fighting && InBossSubLevel()) r.bossSeconds += dt;
    // Playing again after a loss, from the menu: a new attempt at the same level.
    if (fighting && lastState_ == GameState::Ready) ++r.attempts;
    // Lost can last many frames, so only the change into it counts. A loss followed by Playing
    // without a visit to Ready raises losses_ but not attempts.
    if (state == GameState::Lost && lastState_ != GameState::Lost) ++losses_;
    r.continues = continuesTaken - continuesAtStart_;
    CountHeadShots();
    MeetEnemies();
    TrackCurrencies();
    // Closing comes last, so head shots, enemies and currency seen in this same frame still reach
    // the record.
    if (state == GameState::LevelUp) EndLevel(true);
    lastState_ = state;
}

void BalanceReport::GiveUp() {
    if (inLevel_) EndLevel(false);
}

// The slots come first because Bought names the price and moves the baseline. If coins fall from
// 1000 to 700 as slot index 1 appears, the entry reads "slot 2 (300 coins)", and the comparison
// below then finds no change left to add.
void BalanceReport::TrackBetweenLevels() {
    const GameFlow& flow = *GameFlow::Instance;
    // Slots are bought with a tap on the slot itself; no event names them.
    for (int slot : PlayerState::Current().SlotOwnedList)
        if (std::find(ownedSlots_.begin(), ownedSlots_.end(), slot) == ownedSlots_.end()) {
            ownedSlots_.push_back(slot);
            Bought("slot " + std::to_string(slot + 1));
        }
    // Rises after a win are that level's bonus (the reward wheel); falls are the shop's.
    const int coins = flow.player.Coin - lastCoin_, diamonds = flow.player.Diamond - lastDiamond_;
    if (!records_.empty()) {
        records_.back().bonusCoins += std::max(0, coins);
        records_.back().bonusDiamonds += std::max(0, diamonds);
    }
    pendingCoinsSpent_ += std::max(0, -coins);
    pendingDiamondsSpent_ += std::max(0, -diamonds);
    lastCoin_ = flow.player.Coin;
    lastDiamond_ = flow.player.Diamond;
}

// Purchases and spending gathered before this level become part of its record. A retry after a
// loss keeps the open record and does not come through here, so the counters reset below span all
// attempts at the level.
void BalanceReport::StartLevel(int level, int continuesTaken) {
    LevelRecord r;
    r.level = level;
    r.attempts = 1;
    r.coinsSpent = pendingCoinsSpent_;
    r.diamondsSpent = pendingDiamondsSpent_;
    r.bought = std::move(pendingBought_);
    pendingBought_.clear();
    pendingCoinsSpent_ = pendingDiamondsSpent_ = 0;
    records_.push_back(std::move(r));
    inLevel_ = true;
    losses_ = 0;
    headShotIds_.clear();
    metIds_.clear();
    metHealth_ = 0;
    // Storing the current state keeps Observe from taking the step out of Ready for a second
    // attempt: attempts stays at 1.
    lastState_ = GameFlow::Instance->state;
    lastCoin_ = GameFlow::Instance->player.Coin;
    lastDiamond_ = GameFlow::Instance->player.Diamond;
    continuesAtStart_ = continuesTaken;
}

// Only inLevel_ marks the record as closed; it stays last in records_, where TrackBetweenLevels
// adds the bonus.
void BalanceReport::EndLevel(bool won) {
    LevelRecord& r = records_.back();
    r.won = won;
    // MeasureWeapons goes through this list, so it must be filled first.
    r.slotWeapons = SlotWeapons();
    // Mean health at first sight: enemies met with 100, 100 and 160 give 120, and a level where
    // none was met gives 0 instead of dividing by zero.
    r.enemyHp = metIds_.empty() ? 0.0 : metHealth_ / static_cast<double>(metIds_.size());
    MeasureWeapons(r);
    inLevel_ = false;
    spdlog::info("bot: level {} {} after {} attempt(s), {:.1f} s, {} kills ({} head shots), {} gate hits",
                 r.level, won ? "won" : "lost", r.attempts, r.gameSeconds, r.kills, r.headShots, r.gateHits);
}

void BalanceReport::CountHeadShots() {
    GameWorld* world = GameWorld::Instance;
    if (!world) return;
    for (const auto& [id, ref] : world->currentEnemies) {
        const Actor* actor = ref.get();
        // insert tells whether the id is new, so a body seen over several frames counts once. It
        // runs last, so an id is stored only when the other tests have passed.
        if (actor && !actor->IsAliving() && actor->DeadByHead && headShotIds_.insert(id).second)
            ++records_.back().headShots;
    }
}

void BalanceReport::MeetEnemies() {
    GameWorld* world = GameWorld::Instance;
    if (!world) return;
    for (const auto& [id, ref] : world->currentEnemies) {
        const Actor* actor = ref.get();
        // Leaving bosses out keeps the mean to ordinary enemies. An enemy skipped because its Info
        // is not set is not stored either, so it can still be met in a later frame.
        if (!actor || !actor->IsAliving() || !actor->Info || actor->Info->IsBoss) continue;
        // Health is read once per id, so later damage does not lower the figure.
        if (metIds_.insert(id).second) metHealth_ += actor->Health();
    }
}

void BalanceReport::MeasureWeapons(LevelRecord& r) const {
    // The level just played: after a win the flow has moved on to the next one.
    const int gameLevel = r.level;
    // Starting below zero lets a weapon with 0 dps be chosen. With 12, 30.5 and 30.5 the second
    // wins, as a tie keeps the earlier slot.
    double best = -1;
    for (const std::string& id : r.slotWeapons) {
        const auto info = GameDataManager::WeaponInfos.find(id);
        const int level = UserData::GetWeaponLevel(id);
        const WeaponLevelInfo* entry = GameDataManager::GetWeaponLevelInfo(id, level);
        if (info == GameDataManager::WeaponInfos.end() || !entry) continue;
        const WeaponStats stats{
            entry->Attack + static_cast<double>(WeaponRules::LevelGrowthTerm(
                                gameLevel, StaticDatas::MaxEnemyHPGrowLevel, info->second->LevelAttackGrow)),
            entry->Ammo, WeaponRules::ReloadTime(*info->second, *entry)};
        const double dps = WeaponValue::DamagePerSecond(stats, WeaponValue::TraitsOf(id));
        if (dps <= best) continue;
        best = dps;
        r.heldDps = dps;
        const std::optional<Price> next = WeaponRules::NextUpgradePrice(id, level);
        // 0 stands for no further upgrade as well as for one that costs no coins.
        r.nextPrice = next ? next->coins : 0;
    }
}

void BalanceReport::TrackCurrencies() {
    // Only rises count: the credit of the run's earnings arrives with a delay, and
    // what the bot spends in the shop is not a loss of the level.
    const GameFlow& flow = *GameFlow::Instance;
    LevelRecord& r = records_.back();
    // The baseline follows falls too: a balance going 100, 130, 90, 110 earns 30 + 20 = 50.
    if (flow.player.Coin > lastCoin_) r.coinsEarned += flow.player.Coin - lastCoin_;
    if (flow.player.Diamond > lastDiamond_) r.diamondsEarned += flow.player.Diamond - lastDiamond_;
    lastCoin_ = flow.player.Coin;
    lastDiamond_ = flow.player.Diamond;
}

std::vector<std::string> BalanceReport::SlotWeapons() {
    // The weapons of the weapon slots (0, 1, 2) the player owns.
    std::vector<std::string> out;
    for (int slot = 0; slot <= 2; ++slot) {
        const auto& owned = PlayerState::Current().SlotOwnedList;
        if (std::find(owned.begin(), owned.end(), slot) == owned.end()) continue;
        // An owned slot with no weapon entry adds nothing, so positions in the result are not slot
        // numbers.
        const auto it = PlayerState::Current().SlotWeaponIdDic.find(slot);
        if (it != PlayerState::Current().SlotWeaponIdDic.end()) out.push_back(it->second);
    }
    return out;
}

nlohmann::json BalanceReport::Progress() {
    const GameFlow* flow = GameFlow::Instance;
    // Made an object up front, so an empty set of slots is written as {} and not null. Slot
    // numbers become text because JSON keys are strings.
    nlohmann::json slots = nlohmann::json::object();
    for (const auto& [slot, weapon] : PlayerState::Current().SlotWeaponIdDic)
        slots[std::to_string(slot)] = weapon;
    return {{"level", flow ? flow->player.currentLevel : 0},
            {"coins", flow ? flow->player.Coin : 0},
            {"diamonds", flow ? flow->player.Diamond : 0},
            {"weaponsOwned", PlayerState::Current().WeaponOwnedList},
            {"weaponLevels", PlayerState::Current().WeaponLevelDic},
            {"slotsOwned", PlayerState::Current().SlotOwnedList},
            {"slotWeapons", slots}};
}

std::string BalanceReport::ToJson(const std::vector<LevelRecord>& records, double wallSeconds,
                                  const RunDigest* digest, const nlohmann::json* progress) {
    nlohmann::json levels = nlohmann::json::array();
    int won = 0, kills = 0, continues = 0, coinsSpent = 0;
    double gameSeconds = 0;
    for (const LevelRecord& r : records) {
        levels.push_back(RecordJson(r));
        won += r.won ? 1 : 0;
        kills += r.kills;
        continues += r.continues;
        coinsSpent += r.coinsSpent;
        // Adds unrounded seconds and rounds once at the end, so the total can differ from the sum
        // of the printed levels: three of 0.004 s each print 0, yet total 0.01.
        gameSeconds += r.gameSeconds;
    }
    const nlohmann::json totals = {{"levels", records.size()},
                                   {"won", won},
                                   {"kills", kills},
                                   {"continues", continues},
                                   {"coinsSpent", coinsSpent},
                                   {"gameSeconds", std::round(gameSeconds * 100.0) / 100.0},
                                   {"wallSeconds", std::round(wallSeconds * 100.0) / 100.0}};
    nlohmann::json out{{"levels", levels}, {"totals", totals}};
    if (progress) out["progress"] = *progress;
    if (digest)
        out["determinism"] = {
            {"events", digest->events}, {"eventHash", digest->EventHash()}, {"saveHash", digest->saveHash}};
    return out.dump(2) + "\n";
}

std::string BalanceReport::ToCsv(const std::vector<LevelRecord>& records) {
    std::ostringstream out;
    // Header and rows are matched by position alone: a new column must go to the same place in
    // both.
    out << "level,won,attempts,game_seconds,kills,head_shots,gate_hits,coins_earned,diamonds_earned,"
           "continues,slot_weapons,bonus_coins,bonus_diamonds,coins_spent,diamonds_spent,bought,held_dps,"
           "enemy_hp,next_price,boss_seconds,boss_gate_hits\n";
    auto joined = [](const std::vector<std::string>& items, const char* sep) {
        std::string s;
        for (const std::string& i : items) s += (s.empty() ? "" : sep) + i;
        return s;
    };
    for (const LevelRecord& r : records) {
        // The purchases hold spaces and commas of their own: one quoted field.
        out << r.level << ',' << (r.won ? 1 : 0) << ',' << r.attempts << ','
            << std::round(r.gameSeconds * 100.0) / 100.0 << ',' << r.kills << ',' << r.headShots << ','
            << r.gateHits << ',' << r.coinsEarned << ',' << r.diamondsEarned << ',' << r.continues << ','
            << joined(r.slotWeapons, " ") << ',' << r.bonusCoins << ',' << r.bonusDiamonds << ','
            << r.coinsSpent << ',' << r.diamondsSpent << ",\"" << joined(r.bought, "; ") << "\","
            << std::round(r.heldDps * 10.0) / 10.0 << ',' << std::round(r.enemyHp * 10.0) / 10.0 << ','
            << r.nextPrice << ',' << std::round(r.bossSeconds * 100.0) / 100.0 << ',' << r.bossGateHits
            << '\n';
    }
    return out.str();
}

// Reads back only the levels; totals, progress and determinism are ignored. Text that is not JSON,
// or has no "levels" key, throws.
std::vector<LevelRecord> BalanceReport::FromJson(const std::string& text) {
    std::vector<LevelRecord> out;
    const auto j = nlohmann::json::parse(text);
    for (const auto& level : j.at("levels")) out.push_back(RecordFrom(level));
    return out;
}
