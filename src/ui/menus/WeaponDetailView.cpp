/*
 * Works out everything the detail area shows for one weapon and returns it as plain values. For
 * picks the level, formats the stats of that level and the next, then settles on one of three
 * states in a fixed order: unlock for a weapon not owned, upgrade for one below its highest level,
 * and otherwise the maximum. A trial view skips the first two, so ownership and prices play no
 * part in it.
 */
#include "ui/menus/WeaponDetailView.h"

#include <algorithm>

#include "common/MathUtils.h"
#include "common/PlayerState.h"
#include "data/GameDataManager.h"
#include "data/WeaponRules.h"
#include "progress/UserData.h"

namespace {

struct Stats {
    std::string attack, ammo, reload;
    float attackFill, ammoFill, reloadFill;
};

// The shop shows what the weapon rules compute; it formats, it does not calculate.
Stats StatsOf(const WeaponInfo& w, const WeaponLevelInfo& l) {
    Stats s;
    s.attack = MathUtils::DefaultText(l.Attack);
    s.ammo = std::to_string(l.Ammo);
    s.reload = WeaponRules::ReloadTimeText(w, l);
    s.attackFill = static_cast<float>(WeaponRules::AttackBarFraction(w, l));
    s.ammoFill = WeaponRules::AmmoBarFraction(w, l);
    s.reloadFill = WeaponRules::ReloadBarFraction(w, l);
    return s;
}

bool Owned(const std::string& id) {
    return std::find(PlayerState::Current().WeaponOwnedList.begin(),
                     PlayerState::Current().WeaponOwnedList.end(),
                     id) != PlayerState::Current().WeaponOwnedList.end();
}

// One amount is shown: the coins when the price asks for any, else the diamonds.
void SetPrice(WeaponDetailView& v, const Price& price) {
    // A price of 300 coins and 5 diamonds shows only the 300 coins; when both are zero, neither
    // icon flag is set and the text stays empty.
    if (price.coins > 0) {
        v.priceIsCoin = true;
        v.priceText = WeaponDetailView::Wrap(WeaponDetailView::kCoin, std::to_string(price.coins));
    } else if (price.diamonds > 0) {
        v.priceIsDiamond = true;
        v.priceText = WeaponDetailView::Wrap(WeaponDetailView::kDiamond, std::to_string(price.diamonds));
    }
}

}  // namespace

WeaponDetailView WeaponDetailView::For(const std::string& id, bool trialView) {
    const WeaponInfo& weapon = GameDataManager::GetWeaponInfo(id);
    const auto& levels = GameDataManager::WeaponLevelInfos.at(id);
    WeaponDetailView v;
    v.trial = trialView;
    v.level = trialView ? static_cast<int>(levels.size()) - 1 : UserData::GetWeaponLevel(id);
    // A saved level of 7 with 5 records becomes 4. The weapon needs at least one record, since
    // clamp requires an upper bound no lower than 0.
    v.level = std::clamp(v.level, 0, static_cast<int>(levels.size()) - 1);
    const bool maxed = UserData::CheckWeaponMaxLevel(id, v.level);
    const WeaponLevelInfo& now = levels[static_cast<std::size_t>(v.level)];
    // At the highest level the next record is the current one, which keeps the index inside the
    // list and makes both sets of values equal.
    const WeaponLevelInfo& next = maxed ? now : levels[static_cast<std::size_t>(v.level + 1)];
    const Stats cur = StatsOf(weapon, now), nxt = StatsOf(weapon, next);
    // Level indices start at 0 and the label at 1, so index 0 reads "LV.1".
    v.TextLV = "LV." + std::to_string(v.level + 1);
    v.attackFill = cur.attackFill;
    v.ammoFill = cur.ammoFill;
    v.reloadFill = cur.reloadFill;
    v.attack = cur.attack;
    v.ammo = cur.ammo;
    v.reload = cur.reload;
    v.nextAttack = nxt.attack;
    v.nextAmmo = nxt.ammo;
    v.nextReload = nxt.reload;
    if (!trialView && !Owned(id)) {
        v.showUnlock = true;
        v.grayArrows = true;
        v.unlockLevelText = std::to_string(weapon.UnlockLevel);
        SetPrice(v, WeaponRules::UnlockPrice(weapon));
        v.actionInteractable = GameDataManager::CheckWeaponCanUnlock(id);
        v.actionText = v.actionInteractable ? "UNLOCK" : Wrap(kUnmet, "UNLOCK");
        // The loop goes over pointers so that the colour tags are written into v's own strings and
        // not into copies.
        for (std::string* s : {&v.attack, &v.ammo, &v.reload, &v.nextAttack, &v.nextAmmo, &v.nextReload})
            *s = Wrap(kNotOwned, *s);
        return v;
    }
    if (!trialView && !maxed) {
        v.showUpgrade = true;
        // The upgrade price comes from the record of the current level, not from the one being
        // bought.
        SetPrice(v, WeaponRules::UpgradePrice(now));
        v.actionInteractable = GameDataManager::CheckWeaponCanUpgrade(id, v.level);
        v.actionText = v.actionInteractable ? "UPGRADE" : Wrap(kUnmet, "UPGRADE");
        return v;
    }
    v.showMax = true;
    for (std::string* s : {&v.nextAttack, &v.nextAmmo, &v.nextReload}) *s = Wrap(kMaxed, *s);
    return v;
}
