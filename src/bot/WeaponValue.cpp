/*
 * Estimates a weapon's sustained damage from its stats and from traits read out of its prefab.
 * TraitsOf finds the weapon's record, loads the prefab it names and searches that node tree for
 * the arm component, caching the result per id for the life of the process. DamagePerSecond
 * combines such traits with the stats.
 */
#include "bot/WeaponValue.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "data/GameDataManager.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace {
// Depth first, a node's own components before its children. The result points into the given tree,
// so it is valid only as long as that tree.
const nlohmann::json* FindArm(const nlohmann::json& node) {
    if (const auto c = node.find("components"); c != node.end() && c->is_array())
        for (const auto& comp : *c)
            if (comp.value("type", "") == "ArmControllerScript") return &comp;
    if (const auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (const auto& kid : *kids)
            if (const auto* found = FindArm(kid)) return found;
    return nullptr;
}
}  // namespace

double WeaponValue::DamagePerSecond(const WeaponStats& s, const WeaponTraits& t) {
    // The floor keeps the division by rate finite.
    const double rate = std::max(0.1f, t.fireRate);
    const double perShot = s.attack * std::max(1, t.pellets);
    if (t.melee || s.ammo <= 0) return perShot * rate;
    // Attack 10, one pellet, 30 rounds, rate 5 and a 2 s reload: 300 damage over 6 + 2 seconds is
    // 37.5.
    const double magazine = s.ammo / rate;
    return perShot * s.ammo / (magazine + std::max(0.0, s.reloadSeconds));
}

WeaponTraits WeaponValue::TraitsOf(const std::string& weaponId) {
    static std::map<std::string, WeaponTraits> known;
    if (const auto it = known.find(weaponId); it != known.end()) return it->second;
    WeaponTraits t;
    const auto record = GameDataManager::WeaponInfos.find(weaponId);
    const auto prefab = record == GameDataManager::WeaponInfos.end()
                            ? nullptr
                            : engine::Resources::LoadPrefab("Weapons/" + record->second->PrefabName);
    if (const nlohmann::json* arm = prefab ? FindArm(prefab->root()) : nullptr) {
        t.fireRate = arm->value("fireRate", t.fireRate);
        t.melee = arm->value("isMeleeWeapon", false);
        if (arm->value("useShotgunSpread", false)) t.pellets = arm->value("pellets", 1);
    } else {
        spdlog::debug("bot: no firing traits for weapon {}", weaponId);
    }
    // Defaults are stored too, so an id without a record or arm is not looked up again.
    known.emplace(weaponId, t);
    return t;
}
