/*
 * Fixes the arithmetic of idle income: pay per cycle, the cap, what Accrue does with elapsed time,
 * and when the multiply panel is due. Times are passed in as seconds, so no real clock is
 * involved. Accrue updates the caller's stored time and bank in place and returns the finished
 * share of the running cycle.
 */
#include <gtest/gtest.h>

#include "data/StaticDatas.h"
#include "progress/IdleEarnings.h"

namespace {

class IdleEarningsTest : public ::testing::Test {
protected:
    void SetUp() override { StaticDatas::ResetToDefaults(); }
    void TearDown() override { StaticDatas::ResetToDefaults(); }
};

TEST_F(IdleEarningsTest, PerCycleAndCapGrowEveryTenLevels) {
    struct Case {
        int level, perCycle, cap;
    };
    // The levels sit on both sides of a step and fit 5 * (level / 10 + 1) in whole numbers: 9
    // gives 5, 10 gives 10, 25 gives 15. The cap is 4320 cycles of that pay.
    for (const Case& c : {Case{1, 5, 4320 * 5}, Case{9, 5, 4320 * 5}, Case{10, 10, 4320 * 10},
                          Case{19, 10, 4320 * 10}, Case{25, 15, 4320 * 15}}) {
        EXPECT_EQ(IdleEarnings::CoinPerCycle(c.level), c.perCycle) << c.level;
        EXPECT_EQ(IdleEarnings::MaxCoin(c.level), c.cap) << c.level;
    }
}

TEST_F(IdleEarningsTest, WholeCyclesPayAndThePartCarriesOver) {
    const double start = 63'900'000'000.0;
    double last = start;
    int bank = 0;
    // 65 s hold three 20 s cycles at 5 coins, so 15 are paid. The stored time moves by 60, not 65,
    // and the other 5 s return as 5 / 20 = 0.25.
    float frac = IdleEarnings::Accrue(start + 65.0, 1, last, bank);
    EXPECT_EQ(bank, 15);
    EXPECT_NEAR(last, start + 60.0, 1e-3);
    EXPECT_NEAR(frac, 0.25f, 1e-3f);

    // Within the running cycle nothing is paid and the stored time stays.
    frac = IdleEarnings::Accrue(start + 75.0, 1, last, bank);
    EXPECT_EQ(bank, 15);
    EXPECT_NEAR(last, start + 60.0, 1e-3);
    EXPECT_NEAR(frac, 0.75f, 1e-3f);
}

TEST_F(IdleEarningsTest, CapAndBackwardClock) {
    struct Case {
        const char* name;
        double elapsed;
        int level, bankBefore, bankAfter;
        bool timeMoves;
    };
    // Two days are 8640 cycles, or 43200 coins, cut to 21600. The 7 coins already banked count
    // towards the cap. At 6e10 s the uncapped pay is 1.5e10, beyond an int, so the limit must
    // apply before narrowing.
    const Case cases[] = {
        {"two days fill only to the cap", 2 * 86400.0, 1, 0, 4320 * 5, true},
        {"level 10 pays 10 a cycle", 40.0, 10, 0, 20, true},
        {"level 10 cap", 3 * 86400.0, 10, 7, 4320 * 10, true},
        {"clock moved back an hour", -3600.0, 1, 120, 120, false},
        {"a stored time centuries old", 6e10, 1, 0, 4320 * 5, true},
    };
    for (const Case& c : cases) {
        const double start = 63'900'000'000.0;
        double last = start;
        int bank = c.bankBefore;
        float frac = IdleEarnings::Accrue(start + c.elapsed, c.level, last, bank);
        EXPECT_EQ(bank, c.bankAfter) << c.name;
        EXPECT_EQ(last != start, c.timeMoves) << c.name;
        EXPECT_GE(frac, 0.f) << c.name;
        EXPECT_LT(frac, 1.f) << c.name;
    }
}

TEST_F(IdleEarningsTest, PanelThresholdAtEightyEightCycles) {
    // 88 cycles are 440 coins at level 1 and 880 at level 10; the refused amounts are 86 and 87
    // cycles.
    EXPECT_FALSE(IdleEarnings::NeedsMultiplyPanel(430, 1));
    EXPECT_TRUE(IdleEarnings::NeedsMultiplyPanel(440, 1));
    EXPECT_FALSE(IdleEarnings::NeedsMultiplyPanel(870, 10));
    EXPECT_TRUE(IdleEarnings::NeedsMultiplyPanel(880, 10));
}

}  // namespace
