#pragma once
// What the weapon shop's detail area showed the bot for one weapon of one slot,
// and what it bought.
#include <string>

struct ShopOffer {
    enum class Kind { Unlock, Upgrade, Max };
    std::string weaponId;
    int slot = 0;
    Kind kind = Kind::Max;
    bool owned = false;
    double valueNow = 0;   // damage a second at the shown level
    double valueNext = 0;  // after the upgrade (the unlock keeps the shown level)
    int coins = 0, diamonds = 0;
    bool allowed = false;  // the unlock or upgrade button could be pressed
};

struct ShopPurchase {
    std::string weaponId;  // empty for a weapon slot
    int slot = 0;
    std::string what;  // "unlock", "upgrade to LV.3", "slot"
    int coins = 0, diamonds = 0;

    // "unlock 1008 (300 coins)", the way the report lists it.
    std::string Describe() const {
        std::string price;
        if (coins > 0) price = std::to_string(coins) + " coins";
        if (diamonds > 0) price += (price.empty() ? "" : " + ") + std::to_string(diamonds) + " diamonds";
        std::string out = weaponId.empty() ? what + " " + std::to_string(slot + 1) : what + " " + weaponId;
        return price.empty() ? out : out + " (" + price + ")";
    }
};
