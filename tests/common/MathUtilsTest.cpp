/*
 * These tests pin down number abbreviation, random index drawing and the local clock in seconds.
 * The abbreviation cases build on one another: the digit count picks a group of three, the group
 * indexes the suffix table, and the formatted text combines both. The random tests seed the shared
 * engine generator first, so their draws can be repeated.
 */
#include "common/MathUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "platform/core/Random.h"

namespace {

TEST(MathUtilsTest, UnitStringHoldsTheMagnitudeSuffixes) {
    // The index is the power of one thousand. After the empty entry and K to T come three runs of
    // 26 letter pairs, starting at 5, 31 and 57, so the last index checked is 82.
    const auto& units = MathUtils::UnitString;
    EXPECT_EQ(units[0], "");
    EXPECT_EQ(units[1], "K");
    EXPECT_EQ(units[4], "T");
    EXPECT_EQ(units[5], "aa");
    EXPECT_EQ(units[30], "zz");
    EXPECT_EQ(units[31], "Aa");
    EXPECT_EQ(units[56], "Zz");
    EXPECT_EQ(units[57], "AA");
    EXPECT_EQ(units[82], "ZZ");
}

TEST(MathUtilsTest, GetNumberDigitCountsDigitsOrReadsTheExponent) {
    struct Case {
        double num;
        int digit;
    };
    // For positive numbers from 1 up, the result is the power of ten of the leading digit: 999
    // gives 2 and 1000 gives 3. Fractions below 1 give 0 and not a negative exponent.
    const Case cases[] = {
        {0, 0},
        {0.04, 0},
        {1, 0},
        {9.99, 0},
        {999, 2},
        {1000, 3},
        {999999999999999.0, 14},  // 15 digits, still written in full
        {1e15, 15},
        {2.5e20, 20},
        {-5, 1},  // the minus sign counts as a character
    };
    for (const Case& c : cases) EXPECT_EQ(MathUtils::GetNumberDigit(c.num), c.digit) << c.num;
}

TEST(MathUtilsTest, GetSpecialUnitNumberRoundsToOneDecimalWithASuffix) {
    struct Case {
        double num;
        const char* text;
    };
    // 1050: 1.05 is stored just above the half, 1150: 1.15 just below it; both round up as
    // their decimal text says. 999950: the suffix is chosen before rounding, so "1000K".
    const Case cases[] = {
        {999, "999"},      {1000, "1K"},      {1050, "1.1K"},    {1150, "1.2K"},
        {1500, "1.5K"},    {2340000, "2.3M"}, {1e15, "1aa"},     {0.04, "0"},
        {0.05, "0.1"},     {12, "12"},        {12.25, "12.3"},   {-1050, "-1.1K"},
        {999950, "1000K"}, {1.5e42, "1.5jj"}, {1.5e93, "1.5Aa"}, {2e246, "2ZZ"},
    };
    // For 1.5e42 the exponent 42 divided by 3 gives index 14, the tenth letter pair, "jj". 12.25
    // is exact in binary, so its "12.3" shows that a tie rounds up and not to the even digit.
    for (const Case& c : cases) EXPECT_EQ(MathUtils::GetSpecialUnitNumber(c.num), c.text) << c.num;
    // An exponent of 260 would need suffix index 86, past the end of the table.
    EXPECT_THROW(MathUtils::GetSpecialUnitNumber(1e260), std::out_of_range);
}

TEST(MathUtilsTest, GetRandomIndexsDrawsDistinctValues) {
    engine::Random::InitState(7);
    // Drawing 5 out of 5 leaves just a permutation, so the sorted result is known whatever the
    // seed.
    std::vector<int> all = MathUtils::GetRandomIndexs(5, 5);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4}));

    std::vector<int> some = MathUtils::GetRandomIndexs(50, 10);
    ASSERT_EQ(some.size(), 10u);
    std::sort(some.begin(), some.end());
    // Sorting puts equal values side by side, so finding no adjacent pair proves that the ten
    // values are distinct.
    EXPECT_EQ(std::adjacent_find(some.begin(), some.end()), some.end());
    EXPECT_GE(some.front(), 0);
    EXPECT_LT(some.back(), 50);

    EXPECT_TRUE(MathUtils::GetRandomIndexs(3, 0).empty());
    EXPECT_THROW(MathUtils::GetRandomIndexs(3, 4), std::invalid_argument);
}

TEST(MathUtilsTest, GetRandomIndexsFollowsTheSeed) {
    engine::Random::InitState(11);
    const std::vector<int> first = MathUtils::GetRandomIndexs(20, 8);
    // Seeding again must restart the sequence; the test compares two runs and does not fix
    // particular values.
    engine::Random::InitState(11);
    EXPECT_EQ(MathUtils::GetRandomIndexs(20, 8), first);
}

TEST(MathUtilsTest, GetCurrentTimeSecondCountsLocalSecondsFromYearOne) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Local midnight of today as a civil date, counted from 0001-01-01.
    const std::chrono::year_month_day today{std::chrono::year(local.tm_year + 1900),
                                            std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                            std::chrono::day(static_cast<unsigned>(local.tm_mday))};
    const std::chrono::year_month_day yearOne{std::chrono::year(1), std::chrono::January,
                                              std::chrono::day(1)};
    const double days = (std::chrono::sys_days(today) - std::chrono::sys_days(yearOne)).count();
    // Midnight of 0001-01-01 is zero, so 01:00 on the following day would be 86400 + 3600 = 90000.
    const double expected = days * 86400.0 + local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;

    // The clock is read once here and again inside the call, so a second may tick over in between.
    EXPECT_NEAR(MathUtils::GetCurrentTimeSecond(), expected, 2.0);
}

}  // namespace
