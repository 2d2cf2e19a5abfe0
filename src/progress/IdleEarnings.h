#pragma once
// The idle coin bank: it fills by whole cycles of real time, also while the game is
// closed, up to a cap of about a day. Times are seconds on the wall clock of the
// saved game (since 0001-01-01, local time).

class IdleEarnings {
public:
    // Coins per cycle grow every ten levels: 5 at levels 1-9, 10 at 10-19, ... (defaults).
    static int CoinPerCycle(int level);
    static int MaxCoin(int level);
    // A bank this large is collected through the panel that offers a multiple.
    static bool NeedsMultiplyPanel(int bank, int level);

    // Adds the whole cycles since `lastCycleTime` to `bank` (capped) and moves `lastCycleTime`
    // to the end of the last counted cycle, keeping the running part. Returns the fraction of
    // the running cycle in [0, 1). A clock behind the stored time counts nothing and changes
    // nothing until it passes it again.
    static float Accrue(double now, int level, double& lastCycleTime, int& bank);
};
