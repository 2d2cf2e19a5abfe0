/*
 * Works out weapon numbers from the tables in GameDataManager and the current game level, and
 * keeps no state of its own. A stored level is first turned into a usable list index by
 * EffectiveLevel; ApplyLevelGrownAttack then takes that index, reads the level entry and adds the
 * growth term. Prices are read straight from the weapon or its level entry. The three stat bars
 * share one path: BestOfFamily scans the level tables again on each call, and the bar is the ratio
 * between the given entry and that best.
 */
#include "data/WeaponRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <spdlog/spdlog.h>

#include "common/GameFlow.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"

std::int64_t WeaponRules::LevelGrowthTerm(int gameLevel, int cap, int levelAttackGrow) {
    const std::int64_t c = std::min(gameLevel, cap);
    // The integer division makes the term grow in steps: it is 0 below level 20, and with a growth
    // of 3 level 45 gives 2 * 45 * 3 = 270. Dividing last would give other numbers.
    return (c / 20) * c * levelAttackGrow;
}

std::int64_t WeaponRules::LevelGrowthTerm(const WeaponInfo& weapon) {
    return LevelGrowthTerm(GameFlow::Current().player.currentLevel, StaticDatas::MaxEnemyHPGrowLevel,
                           weapon.LevelAttackGrow);
}

int WeaponRules::EffectiveLevel(const std::string& weaponId, int storedLevel) {
    const auto it = GameDataManager::WeaponLevelInfos.find(weaponId);
    // Without a list there is nothing to clamp against, so the stored level goes back unchanged,
    // even a negative one.
    if (it == GameDataManager::WeaponLevelInfos.end() || it->second.empty()) return storedLevel;
    const int last = static_cast<int>(it->second.size()) - 1;
    const GameFlow* menu = GameFlow::Instance;
    // Tested before the stored level is looked at, so a trial weapon gets its last level whatever
    // the player has stored.
    if (menu != nullptr && menu->IsChooseTrialWeapon && menu->ShowingWeaponCanTrialId == weaponId)
        return last;
    if (storedLevel > last) {
        spdlog::warn("EffectiveLevel: weapon {} is stored at level {}, its last level is {}", weaponId,
                     storedLevel, last);
        return last;
    }
    return std::max(storedLevel, 0);
}

void WeaponRules::ApplyLevelGrownAttack(WeaponInfo& weapon, int effectiveLevel) {
    const double term = static_cast<double>(LevelGrowthTerm(weapon));
    if (const WeaponLevelInfo* entry = GameDataManager::GetWeaponLevelInfo(weapon.ID, effectiveLevel)) {
        // The entry's attack replaces the old value, so a repeated call at the same game level
        // gives the same result. The branch without an entry adds to the old value, so there each
        // call counts.
        weapon.Attack = entry->Attack + term;
    } else {
        weapon.Attack += term;
    }
}

void WeaponRules::RaiseBlastRecord(WeaponInfo& record) {
    // The term does not depend on the attack already reached, so the raise is linear: with a term
    // of 270, two blasts add 540.
    record.Attack += static_cast<double>(LevelGrowthTerm(record));
}

Price WeaponRules::UnlockPrice(const WeaponInfo& weapon) {
    return {.coins = weapon.Coins, .diamonds = weapon.Diamond};
}

Price WeaponRules::UpgradePrice(const WeaponLevelInfo& level) {
    return {.coins = level.Coins, .diamonds = level.Diamond};
}

bool WeaponRules::CanUnlock(const WeaponInfo& weapon, int gameLevel, int coins, int diamonds) {
    return gameLevel >= weapon.UnlockLevel && UnlockPrice(weapon).AffordableWith(coins, diamonds);
}

std::optional<Price> WeaponRules::NextUpgradePrice(const std::string& weaponId, int storedLevel) {
    const auto it = GameDataManager::WeaponLevelInfos.find(weaponId);
    if (it == GameDataManager::WeaponLevelInfos.end()) return std::nullopt;
    const int level = std::max(storedLevel, 0);
    // The size is cast to int before 1 is taken off, so an empty list gives -1 and ends here
    // instead of wrapping round. With three entries, levels 0 and 1 have a price and level 2 has
    // none.
    if (level >= static_cast<int>(it->second.size()) - 1) return std::nullopt;
    return UpgradePrice(it->second[static_cast<std::size_t>(level)]);
}

bool WeaponRules::CanUpgrade(const std::string& weaponId, int storedLevel, int coins, int diamonds) {
    const std::optional<Price> price = NextUpgradePrice(weaponId, storedLevel);
    return price && price->AffordableWith(coins, diamonds);
}

int WeaponRules::TrialWeight(const WeaponInfo& weapon) {
    const auto& slots = weapon.SlotLimit;
    const bool slot1 = std::find(slots.begin(), slots.end(), 1) != slots.end();
    // Slot 1 counts wherever it stands in the list. An unlock level of 7 gives 3.5, rounded up to
    // 4.
    return slot1 ? static_cast<int>(std::ceil(weapon.UnlockLevel * 0.5)) : weapon.UnlockLevel;
}

float WeaponRules::ReloadTime(const WeaponInfo& weapon, const WeaponLevelInfo& level) {
    // The test also keeps a zero factor out of the division. A duration of 2 s with a factor of
    // 1.6 gives 1.25 s.
    return level.Reload > 0.f ? weapon.ReloadDuration / level.Reload : weapon.ReloadDuration;
}

std::string WeaponRules::ReloadTimeText(const WeaponInfo& weapon, const WeaponLevelInfo& level) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(ReloadTime(weapon, level)));
    // snprintf follows the C locale's decimal point; the game always shows ".".
    for (char& ch : text)
        if (ch == ',') ch = '.';
    return text;
}

namespace {

// Where `level` stands in the weapon's own list; an entry from elsewhere counts as the last.
std::size_t LevelIndex(const WeaponInfo& weapon, const WeaponLevelInfo& level) {
    const auto it = GameDataManager::WeaponLevelInfos.find(weapon.ID);
    // The largest index makes BestOfFamily take the last entry of each list it compares.
    if (it == GameDataManager::WeaponLevelInfos.end() || it->second.empty()) return SIZE_MAX;
    const std::vector<WeaponLevelInfo>& list = it->second;
    // Entries are matched by address, not by value, so a copy of an entry is not found and counts
    // as the last.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (&list[i] == &level) return i;
    return list.size() - 1;
}

// A weapon's family: the weapons that fire the same way (TypeId) and go into the same first slot,
// such as slot 1's pistols and revolvers. TypeId alone put them with slot 0's sniper, whose attack
// made their bars slivers.
struct Family {
    int type = 0;
    int slot = -1;  // none: fits no slot
    bool operator==(const Family&) const = default;
};

Family FamilyOf(const WeaponInfo& weapon) {
    return {weapon.TypeId, weapon.SlotLimit.empty() ? -1 : weapon.SlotLimit.front()};
}

// The best of each stat over `weapon`'s family, each taken at the same level entry (or its last,
// for a shorter list): a first level measured against a fully upgraded one would be a sliver.
struct FamilyBest {
    double attack = 0.0;
    int ammo = 0;
    float reload = 0.f;  // the shortest reload time; 0 when no entry reloads
};

FamilyBest BestOfFamily(const WeaponInfo& weapon, const WeaponLevelInfo& level) {
    const std::size_t index = LevelIndex(weapon, level);
    const Family family = FamilyOf(weapon);
    FamilyBest best;
    for (const auto& [id, levels] : GameDataManager::WeaponLevelInfos) {
        const auto info = GameDataManager::WeaponInfos.find(id);
        if (levels.empty() || info == GameDataManager::WeaponInfos.end() || FamilyOf(*info->second) != family)
            continue;
        // Empty lists were skipped above, so the subtraction cannot wrap. Index 5 in a list of
        // three reads entry 2.
        const WeaponLevelInfo& entry = levels[std::min(index, levels.size() - 1)];
        best.attack = std::max(best.attack, entry.Attack);
        best.ammo = std::max(best.ammo, entry.Ammo);
        const float time = WeaponRules::ReloadTime(*info->second, entry);
        // Zero stands for no time found yet, so the first positive time is taken and later ones
        // must be shorter.
        if (time > 0.f && (best.reload == 0.f || time < best.reload)) best.reload = time;
    }
    return best;
}

}  // namespace

double WeaponRules::AttackBarFraction(const WeaponInfo& weapon, const WeaponLevelInfo& level) {
    const double best = BestOfFamily(weapon, level).attack;
    // The clamp matters when the given entry is not among those compared, since its attack may
    // then exceed the best.
    return best > 0.0 ? std::clamp(level.Attack / best, 0.0, 1.0) : 0.0;
}

float WeaponRules::AmmoBarFraction(const WeaponInfo& weapon, const WeaponLevelInfo& level) {
    const int best = BestOfFamily(weapon, level).ammo;
    return best > 0 ? std::clamp(static_cast<float>(level.Ammo) / static_cast<float>(best), 0.f, 1.f) : 0.f;
}

float WeaponRules::ReloadBarFraction(const WeaponInfo& weapon, const WeaponLevelInfo& level) {
    const float best = BestOfFamily(weapon, level).reload;
    const float time = ReloadTime(weapon, level);
    // The ratio is turned round because a shorter time is better: a best of 1 s against 1.25 s
    // fills 0.8 of the bar.
    return best > 0.f && time > 0.f ? std::clamp(best / time, 0.f, 1.f) : 0.f;
}
