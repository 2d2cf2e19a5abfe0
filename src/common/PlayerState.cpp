/*
 * Changes the counts of the one shared player state. Additions go through BoundedCount, which is
 * given the field's name along with its value. A coin drop raises both the coins and the count of
 * its kind of kill, but leaves the wallet alone, so the caller credits it separately.
 */
#include "common/PlayerState.h"

#include "common/BoundedCount.h"

PlayerState& PlayerState::Current() {
    // Built on the first call and kept until the process exits, so references to it outlive every
    // scene.
    static PlayerState state;
    return state;
}

void PlayerState::AddCoins(int n) {
    Coin = BoundedCount::Add("Coin", Coin, n);
}

void PlayerState::AddDiamonds(int n) {
    Diamond = BoundedCount::Add("Diamond", Diamond, n);
}

void PlayerState::CountCoinDrop(int coin, bool isHeadKill) {
    if (isHeadKill) {
        LevelCacheHeadKillCoin = BoundedCount::Add("LevelCacheHeadKillCoin", LevelCacheHeadKillCoin, coin);
        LevelCacheHeadKillCount = BoundedCount::Add("LevelCacheHeadKillCount", LevelCacheHeadKillCount, 1);
    } else {
        LevelCacheNormalKillCoin =
            BoundedCount::Add("LevelCacheNormalKillCoin", LevelCacheNormalKillCoin, coin);
        LevelCacheNormalKillCount =
            BoundedCount::Add("LevelCacheNormalKillCount", LevelCacheNormalKillCount, 1);
    }
}

void PlayerState::CountDiamondDrop(int count) {
    LevelCacheDiamond = BoundedCount::Add("LevelCacheDiamond", LevelCacheDiamond, count);
}

void PlayerState::ClearRunCounters() {
    LevelCacheNormalKillCount = LevelCacheHeadKillCount = 0;
    LevelCacheNormalKillCoin = LevelCacheHeadKillCoin = 0;
    LevelCacheDiamond = 0;
}

int PlayerState::RunCoins() const {
    // Widened to 64 bits before adding, since two large counters could overflow an int before
    // Clamp sees the sum.
    return BoundedCount::Clamp(static_cast<std::int64_t>(LevelCacheNormalKillCoin) + LevelCacheHeadKillCoin);
}
