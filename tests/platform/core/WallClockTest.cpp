#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/core/WallClock.h"

using namespace engine;

namespace {
// Local time is UTC+2 without daylight saving in these tests.
class WallClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because setenv may invalidate the pointer from getenv.
        // hadTz_ tells an unset variable from an empty one.
        const char* tz = std::getenv("TZ");
        oldTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        // POSIX counts offsets west of Greenwich, so -2 means two hours ahead of UTC.
        setenv("TZ", "EET-2", 1);
        tzset();
    }
    void TearDown() override {
        WallClock::Release();
        if (hadTz_)
            setenv("TZ", oldTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string oldTz_;
    bool hadTz_ = false;
};
}  // namespace

TEST_F(WallClockTest, FollowsTheSystemClockUntilSetThenHoldsAndMoves) {
    const double before = WallClock::Now();
    EXPECT_NEAR(before, static_cast<double>(std::time(nullptr)), 2.0);
    WallClock::Advance(3600);
    EXPECT_NEAR(WallClock::Now(), before + 3600, 2.0);
    EXPECT_FALSE(WallClock::held());

    WallClock::Set(1'700'000'000.5);
    EXPECT_TRUE(WallClock::held());
    EXPECT_DOUBLE_EQ(WallClock::Now(), 1'700'000'000.5);
    EXPECT_EQ(WallClock::NowSeconds(), 1'700'000'000);
    WallClock::Advance(86400);
    WallClock::Advance(-0.5);
    // 1'700'000'000.5 + 86400 - 0.5 gives exactly 1'700'086'400.
    EXPECT_DOUBLE_EQ(WallClock::Now(), 1'700'086'400.0);

    WallClock::Release();
    // Neither the held value nor the hour added earlier survives the release.
    EXPECT_NEAR(WallClock::Now(), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST_F(WallClockTest, LocalDateTurnsAtLocalMidnight) {
    struct Case {
        double epoch;
        const char* date;
    };
    // 2024-02-28 21:59:59 UTC is 23:59:59 local; a second later it is the 29th (a leap day).
    const Case cases[] = {
        {1709157599, "2024-02-28"},
        {1709157600, "2024-02-29"},
        {1704060000, "2024-01-01"},  // 2023-12-31 22:00 UTC
        {1704059999, "2023-12-31"},
    };
    for (const auto& c : cases) {
        WallClock::Set(c.epoch);
        EXPECT_EQ(WallClock::LocalDate(), c.date) << c.epoch;
        EXPECT_EQ(WallClock::LocalOffsetSeconds(), 7200);
    }
}

TEST_F(WallClockTest, ATimeOutsideTheCalendarIsRefusedAndTheClockStays) {
    // A script, a settings file or a broken device may ask for any time; beyond the years
    // 1 to 9999 the game's tick arithmetic would overflow, so the clock does not go there.
    WallClock::Set(1'700'000'000);
    const double refused[] = {1e12, -1e12, 1e300, -1e300, std::nan(""), INFINITY};
    for (double epoch : refused) {
        EXPECT_FALSE(WallClock::Set(epoch)) << epoch;
        EXPECT_FALSE(WallClock::Advance(epoch)) << epoch;
        EXPECT_DOUBLE_EQ(WallClock::Now(), 1'700'000'000) << epoch;
    }
    EXPECT_FALSE(WallClock::Set(WallClock::kLatest + 1));
    EXPECT_FALSE(WallClock::Set(WallClock::kEarliest - 1));
    EXPECT_TRUE(WallClock::Set(WallClock::kLatest));
    EXPECT_EQ(WallClock::NowSeconds(), 253402300799);
    EXPECT_FALSE(WallClock::Advance(1));
    EXPECT_TRUE(WallClock::Set(WallClock::kEarliest));
    EXPECT_EQ(WallClock::NowSeconds(), -62135596800);
    EXPECT_FALSE(WallClock::Advance(-1));
}
