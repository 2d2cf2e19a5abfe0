#pragma once
// What the weapon shop's detail area shows for one weapon: the level, the three
// stat bars with current and next values, and which of the unlock, upgrade and
// highest-level areas is shown with its price. Computed from the records and the
// saved progress; the shop only copies it into its widgets.
#include <string>

struct WeaponDetailView {
    int level = 0;  // level index shown
    std::string TextLV;
    float attackFill = 0, ammoFill = 0, reloadFill = 0;
    std::string attack, ammo, reload, nextAttack, nextAmmo, nextReload;
    bool trial = false;       // ImgTrial
    bool grayArrows = false;  // arrows in the grey material
    bool showUnlock = false, showUpgrade = false, showMax = false;
    // The price of the shown action: coin or diamond icon, the coloured amount.
    bool priceIsCoin = false, priceIsDiamond = false;
    std::string priceText;
    std::string unlockLevelText;
    std::string actionText;  // "UNLOCK" or "UPGRADE", coloured when not affordable
    bool actionInteractable = false;

    static constexpr const char* kUnmet = "<color=#FF8170FF>";
    static constexpr const char* kCoin = "<color=#FFBF65FF>";
    static constexpr const char* kDiamond = "<color=#3AD6E6FF>";
    static constexpr const char* kNotOwned = "<color=#676767>";
    static constexpr const char* kMaxed = "<color=#f32725>";
    static std::string Wrap(const char* colour, const std::string& text) {
        return colour + text + "</color>";
    }

    // `trialView`: the offered trial weapon, shown at its highest level.
    static WeaponDetailView For(const std::string& weaponId, bool trialView);
};
