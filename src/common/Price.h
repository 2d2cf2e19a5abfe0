#pragma once
// What an unlock or an upgrade costs. A price may ask for coins, diamonds or both;
// it is paid whole or not at all (GameFlow::Spend).
struct Price {
    int coins = 0;
    int diamonds = 0;

    bool IsFree() const { return coins <= 0 && diamonds <= 0; }
    bool AffordableWith(int haveCoins, int haveDiamonds) const {
        return haveCoins >= coins && haveDiamonds >= diamonds;
    }
};
