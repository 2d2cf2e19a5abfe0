#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/Price.h"
#include "data/WeaponInfo.h"
#include "data/WeaponLevelInfo.h"

// The weapon numbers that depend on the game level and on the weapon's level:
// the level growth term, the attack a weapon carries into battle, the blast
// records' raise and the values the weapon shop shows.
class WeaponRules {
public:
    // (c div 20) * c * levelAttackGrow with c = min(gameLevel, cap), in 64-bit arithmetic.
    static std::int64_t LevelGrowthTerm(int gameLevel, int cap, int levelAttackGrow);
    // The same for the current game level and StaticDatas::MaxEnemyHPGrowLevel.
    static std::int64_t LevelGrowthTerm(const WeaponInfo& weapon);

    // The level the player's weapon is set up with: the last level for the offered
    // trial weapon while it is chosen, else the stored level. A stored level past
    // the end of the list is logged and clamped to the last level.
    static int EffectiveLevel(const std::string& weaponId, int storedLevel);
    // Attack := Attack of the level entry + growth term (a weapon without levels
    // keeps its attack and gains the term).
    static void ApplyLevelGrownAttack(WeaponInfo& weapon, int effectiveLevel);
    // A blast record's attack grows by one growth term per blast; nothing resets it.
    static void RaiseBlastRecord(WeaponInfo& record);

    // What unlocking the weapon costs, and what leaving level entry `level` for the next costs.
    static Price UnlockPrice(const WeaponInfo& weapon);
    static Price UpgradePrice(const WeaponLevelInfo& level);
    // The weapon unlocks from its unlock level on, for its whole price.
    static bool CanUnlock(const WeaponInfo& weapon, int gameLevel, int coins, int diamonds);
    // What the next upgrade from stored level `storedLevel` costs; none at the last level or for a
    // weapon without levels (asked as a question, so the last level is no fault to report).
    static std::optional<Price> NextUpgradePrice(const std::string& weaponId, int storedLevel);
    // Level entry `storedLevel` has a next entry and its price is affordable.
    static bool CanUpgrade(const std::string& weaponId, int storedLevel, int coins, int diamonds);

    // The weapon's weight in the draw of the trial offer: its unlock level, halved (rounded up)
    // for a weapon of slot 1.
    static int TrialWeight(const WeaponInfo& weapon);

    // Weapon shop values of level entry `level` of `weapon`. A level entry without a reload
    // factor keeps the weapon's own reload time.
    static float ReloadTime(const WeaponInfo& weapon, const WeaponLevelInfo& level);
    static std::string ReloadTimeText(const WeaponInfo& weapon, const WeaponLevelInfo& level);  // "1.25"
    // The stat bars, in [0, 1], measure against the strongest weapon of the family (the weapons that
    // fire the same way and go into the same first slot) at the same level entry: the most attack,
    // the most rounds, the fastest reload fill the bar. Against the whole catalogue's top
    // entries a first-level pistol was a sliver.
    // A family without that stat shows an empty bar.
    static double AttackBarFraction(const WeaponInfo& weapon, const WeaponLevelInfo& level);
    static float AmmoBarFraction(const WeaponInfo& weapon, const WeaponLevelInfo& level);
    static float ReloadBarFraction(const WeaponInfo& weapon, const WeaponLevelInfo& level);
};
