#pragma once
// One row of the balance report: how one level went for the bot.
#include <string>
#include <vector>

struct LevelRecord {
    int level = 0;
    bool won = false;
    int attempts = 0;        // level starts from the menu (1 when won at the first go)
    double gameSeconds = 0;  // game time spent fighting it, over every attempt
    int kills = 0;
    int headShots = 0;
    int gateHits = 0;  // enemies that reached the gate
    int coinsEarned = 0;
    int diamondsEarned = 0;
    int continues = 0;                     // rewarded-video continues after a loss
    std::vector<std::string> slotWeapons;  // weapon ids in the slots when the level ended
    // Paid out after the level was won, before the next one (the reward wheel).
    int bonusCoins = 0;
    int bonusDiamonds = 0;
    // The shop visit before this level: what it cost and what was bought
    // ("unlock 1002 (1200 coins)", "upgrade 1022 to LV.3 (700 coins)", "slot 3 (200 diamonds)").
    int coinsSpent = 0;
    int diamondsSpent = 0;
    std::vector<std::string> bought;
    // The economy against the enemies, when the level ended: the damage a second of the
    // strongest weapon in the slots (grown with the level), the mean body health of the
    // normal enemies met (at their arrival), and the coin price of that weapon's next level
    // (0 at its last level).
    double heldDps = 0;
    double enemyHp = 0;
    int nextPrice = 0;
    // The boss sub-level's share of the fight: its time and the enemies that reached the gate in it.
    double bossSeconds = 0;
    int bossGateHits = 0;
};
