/*
 * Computes weapon values from the game level, the weapon's level table and the catalogue maxima.
 * EffectiveLevel() settles which entry applies, and ApplyLevelGrownAttack() then writes the grown
 * attack into the caller's record.
 */
#include "data/WeaponRules.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "common/GameFlow.h"

std::int64_t WeaponRules::LevelGrowthTerm(int gameLevel, int cap, int levelAttackGrow) {
    const std::int64_t c = std::min(gameLevel, cap);
    // The integer division makes the growth step every 20 levels: c = 19 gives 0, and c = 45 with
    // a growth of 3 gives 2 * 45 * 3 = 270.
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
    // The trial check precedes the clamp, so a trial weapon gets its last level whatever is
    // stored.
    const GameFlow* menu = GameFlow::Instance;
    if (menu != nullptr && menu->IsChooseTrialWeapon && menu->ShowingWeaponCanTrialId == weaponId)
        return last;
    if (storedLevel > last) {
        spdlog::warn("EffectiveLevel: weapon {} is stored at level {}, its last level is {}", weaponId,
                     storedLevel, last);
        return last;
    }
    // Negative stored levels become 0, the first entry.
    return std::max(storedLevel, 0);
}

void WeaponRules::ApplyLevelGrownAttack(WeaponInfo& weapon, int effectiveLevel) {
    const double term = static_cast<double>(LevelGrowthTerm(weapon));
    if (const WeaponLevelInfo* entry = GameDataManager::GetWeaponLevelInfo(weapon.ID, effectiveLevel)) {
        // Assigning makes repeated calls harmless at an unchanged game level, whereas the branch
        // below adds the term on every call.
        weapon.Attack = entry->Attack + term;
    } else {
        weapon.Attack += term;
    }
}

void WeaponRules::RaiseBlastRecord(WeaponInfo& record) {
    record.Attack += static_cast<double>(LevelGrowthTerm(record));
}

float WeaponRules::ReloadTime(const WeaponInfo& weapon, const WeaponLevelInfo& level) {
    // A duration of 2.5 with a factor of 2 gives 1.25.
    return weapon.ReloadDuration / level.Reload;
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
    return level.Attack / GameDataManager::WeaponMaxAttack;
}

float WeaponRules::AmmoBarFraction(const WeaponLevelInfo& level) {
    return static_cast<float>(level.Ammo) / static_cast<float>(GameDataManager::WeaponMaxAmmo);
}

float WeaponRules::ReloadBarFraction(const WeaponInfo& weapon, const WeaponLevelInfo& level) {
    // Inverted so that faster reloads fill more of the bar: 1 against a maximum of 4 gives 0.75.
    return 1.f - ReloadTime(weapon, level) / GameDataManager::WeaponMaxReload;
}
