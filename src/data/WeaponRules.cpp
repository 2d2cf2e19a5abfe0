#include "data/WeaponRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <spdlog/spdlog.h>

#include "common/GameFlow.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"

std::int64_t WeaponRules::LevelGrowthTerm(int gameLevel, int cap, int levelAttackGrow) {
    const std::int64_t c = std::min(gameLevel, cap);
    return (c / 20) * c * levelAttackGrow;
}

std::int64_t WeaponRules::LevelGrowthTerm(const WeaponInfo& weapon) {
    return LevelGrowthTerm(GameFlow::Current().currentLevel, StaticDatas::MaxEnemyHPGrowLevel,
                           weapon.LevelAttackGrow);
}

int WeaponRules::EffectiveLevel(const std::string& weaponId, int storedLevel) {
    const auto it = GameDataManager::WeaponLevelInfos.find(weaponId);
    if (it == GameDataManager::WeaponLevelInfos.end() || it->second.empty()) return storedLevel;
    const int last = static_cast<int>(it->second.size()) - 1;
    const GameFlow* menu = GameFlow::Instance;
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
        weapon.Attack = entry->Attack + term;
    } else {
        weapon.Attack += term;
    }
}

void WeaponRules::RaiseBlastRecord(WeaponInfo& record) {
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

bool WeaponRules::CanUpgrade(const std::string& weaponId, int storedLevel, int coins, int diamonds) {
    const WeaponLevelInfo* entry = GameDataManager::GetWeaponLevelInfo(weaponId, storedLevel);
    if (entry == nullptr) return false;
    const auto& levels = GameDataManager::WeaponLevelInfos.at(weaponId);
    if (storedLevel >= static_cast<int>(levels.size()) - 1) return false;
    return UpgradePrice(*entry).AffordableWith(coins, diamonds);
}

int WeaponRules::TrialWeight(const WeaponInfo& weapon) {
    const auto& slots = weapon.SlotLimit;
    const bool slot1 = std::find(slots.begin(), slots.end(), 1) != slots.end();
    return slot1 ? static_cast<int>(std::ceil(weapon.UnlockLevel * 0.5)) : weapon.UnlockLevel;
}

float WeaponRules::ReloadTime(const WeaponInfo& weapon, const WeaponLevelInfo& level) {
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

double WeaponRules::AttackBarFraction(const WeaponLevelInfo& level) {
    const double max = GameDataManager::WeaponMaxAttack;
    return max > 0.0 ? level.Attack / max : 0.0;
}

float WeaponRules::AmmoBarFraction(const WeaponLevelInfo& level) {
    const int max = GameDataManager::WeaponMaxAmmo;
    return max > 0 ? static_cast<float>(level.Ammo) / static_cast<float>(max) : 0.f;
}

float WeaponRules::ReloadBarFraction(const WeaponInfo& weapon, const WeaponLevelInfo& level) {
    const float max = GameDataManager::WeaponMaxReload;
    return max > 0.f ? 1.f - ReloadTime(weapon, level) / max : 0.f;
}
