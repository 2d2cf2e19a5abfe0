/*
 * Checks the aiming settings: defaults derived from the screen width, stored values that override
 * them, and the conversion of a drag into a filtered delta, a limited angle or a turn. Each test
 * starts at 1080 by 1920 with an emptied store in a file named after the process. The settings are
 * shared static state, so SetUp puts the size, the defaults and the scoping flag back in place.
 * The size comes before ResetDefaults because the rates are worked out from the width.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "platform/input/Screen.h"
#include "platform/storage/KeyValueStore.h"
#include "player/SettingUtils.h"

using engine::Vector2;

class SettingUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        SettingUtils::ResetDefaults();
        SettingUtils::Instance().IsScoping = false;
        path_ =
            (std::filesystem::temp_directory_path() / ("pellmark-aim-" + std::to_string(::getpid()) + ".db"))
                .string();
        engine::KeyValueStore::Instance().Open(path_);
        engine::KeyValueStore::Instance().DeleteAll();
    }
    void TearDown() override {
        // The flag sits in the shared instance and outlives the test. The scoping test turns it
        // on, which would change the angles of whatever runs next in this process.
        SettingUtils::Instance().IsScoping = false;
        engine::KeyValueStore::Instance().Close();
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    std::string path_;
};

TEST_F(SettingUtilsTest, DefaultsFollowTheScreenWidthOfTheirMoment) {
    EXPECT_FLOAT_EQ(SettingUtils::GetDefaultPrefsValue("YawAngleRate"), 60.f / 1080.f);
    EXPECT_FLOAT_EQ(SettingUtils::GetDefaultPrefsValue("PitchAngleRate"), 60.f / 1080.f);
    EXPECT_FLOAT_EQ(SettingUtils::GetDefaultPrefsValue("YawAngleRateScoping"), 30.f / 540.f);
    EXPECT_FLOAT_EQ(SettingUtils::GetDefaultPrefsValue("PitchAngleLimit"), 90.f);
    EXPECT_FLOAT_EQ(SettingUtils::GetDefaultPrefsValue("FreePerspectiveY"), 50.f);
    // An unknown key gives 0 instead of an error, so a misspelt key shows up only as a rate or
    // limit of zero.
    EXPECT_FLOAT_EQ(SettingUtils::GetDefaultPrefsValue("NoSuchKey"), 0.f);
    // An odd width drops the remainder of its half for the scoping rates.
    engine::Screen::SetSize(1081, 1920);
    SettingUtils::ResetDefaults();
    EXPECT_FLOAT_EQ(SettingUtils::GetDefaultPrefsValue("PitchAngleRateScoping"), 30.f / 540.f);
    EXPECT_FLOAT_EQ(SettingUtils::GetDefaultPrefsValue("PitchAngleRate"), 60.f / 1081.f);
}

TEST_F(SettingUtilsTest, StoredValuesWinAndScalesAreRelativeToTheDefault) {
    EXPECT_FLOAT_EQ(SettingUtils::GetStoredValue("IgnoreDeltaXOnDrag"), 0.1f);
    // The number passed in is a scale, not the rate itself: 2 times the default 60/1080 is written
    // as 120/1080. GetStoredScale divides by the default again and returns 2, and a key that was
    // never written has scale 1.
    SettingUtils::SetStoredValue("YawAngleRate", 2.f);
    EXPECT_FLOAT_EQ(engine::KeyValueStore::Instance().GetFloat("YawAngleRate"), 120.f / 1080.f);
    EXPECT_FLOAT_EQ(SettingUtils::GetStoredValue("YawAngleRate"), 120.f / 1080.f);
    EXPECT_FLOAT_EQ(SettingUtils::GetStoredScale("YawAngleRate"), 2.f);
    EXPECT_FLOAT_EQ(SettingUtils::GetStoredScale("PitchAngleRate"), 1.f);
    // Written straight to the store, so 40 is the limit itself and not a scale. It spans both
    // directions, which leaves 20 to each side: 35 becomes 20, -35 becomes -20, and 7 passes
    // unchanged.
    engine::KeyValueStore::Instance().SetFloat("PitchAngleLimit", 40.f);
    EXPECT_FLOAT_EQ(SettingUtils::GetDragLimitAngle(35.f), 20.f);
    EXPECT_FLOAT_EQ(SettingUtils::GetDragLimitAngle(-35.f), -20.f);
    EXPECT_FLOAT_EQ(SettingUtils::GetDragLimitAngle(7.f), 7.f);
}

// Values are kept in memory between frames; every change to the store is seen at the next read.
TEST_F(SettingUtilsTest, ReadsFollowEveryChangeOfTheStore) {
    auto& store = engine::KeyValueStore::Instance();
    EXPECT_FLOAT_EQ(SettingUtils::GetStoredValue("FreePerspectiveX"), 50.f);
    store.SetFloat("FreePerspectiveX", 20.f);
    EXPECT_FLOAT_EQ(SettingUtils::GetStoredValue("FreePerspectiveX"), 20.f);
    {
        // A write inside an open batch is visible at once, and the rollback has to reach the
        // reader's memory too: 30 inside the batch, 20 again after it.
        engine::KeyValueStore::Batch batch;
        store.SetFloat("FreePerspectiveX", 30.f);
        EXPECT_FLOAT_EQ(SettingUtils::GetStoredValue("FreePerspectiveX"), 30.f);
        batch.Rollback();
    }
    EXPECT_FLOAT_EQ(SettingUtils::GetStoredValue("FreePerspectiveX"), 20.f);
    store.DeleteKey("FreePerspectiveX");
    EXPECT_FLOAT_EQ(SettingUtils::GetStoredValue("FreePerspectiveX"), 50.f);
    store.SetFloat("FreePerspectiveX", 10.f);
    EXPECT_FLOAT_EQ(SettingUtils::GetStoredValue("FreePerspectiveX"), 10.f);
    store.DeleteAll();
    EXPECT_FLOAT_EQ(SettingUtils::GetStoredValue("FreePerspectiveX"), 50.f);
    store.SetFloat("FreePerspectiveX", 10.f);
    store.Close();  // a closed store gives defaults
    EXPECT_FLOAT_EQ(SettingUtils::GetStoredValue("FreePerspectiveX"), 50.f);
    // The 10 written before Close comes back from the file. The reader must drop the default of 50
    // it gave while the store was closed.
    store.Open(path_);
    EXPECT_FLOAT_EQ(SettingUtils::GetStoredValue("FreePerspectiveX"), 10.f);
    engine::Screen::SetSize(540, 960);  // a key the store lacks follows new defaults
    SettingUtils::ResetDefaults();
    EXPECT_FLOAT_EQ(SettingUtils::GetStoredValue("YawAngleRate"), 60.f / 540.f);
    engine::Screen::SetSize(1080, 1920);
}

TEST_F(SettingUtilsTest, DragFilterDropsTheMinorPartOfAStraightDrag) {
    struct Case {
        Vector2 in, out;
    };
    // The filter compares sizes without signs and zeroes the smaller part when it is at most 0.1
    // of the larger. For {-30, 3} the share is 3/30 = 0.1, so y is lost; for {2, 10} it is 0.2, so
    // both parts stay.
    const Case cases[] = {
        {{1, 20}, {0, 20}},                          // mostly vertical: 1/20 <= 0.1 loses x
        {{1, 10}, {0, 10}},                          // exactly at the threshold
        {{2, 10}, {2, 10}},                          // 0.2 is above it: both stay
        {{20, -1}, {20, 0}},                         // mostly horizontal loses y, whatever the signs
        {{-30, 3}, {-30, 0}}, {{10, 10}, {10, 10}},  // diagonal drags pass
        {{0, 7}, {0, 7}},                            // a component that is already 0 leaves the filter out
        {{5, 0}, {5, 0}},     {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        const Vector2 got = SettingUtils::GetDragDelta(c.in);
        // The input is added to the message because the rows have no names; without it a failure
        // would not tell which drag went wrong.
        EXPECT_FLOAT_EQ(got.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_FLOAT_EQ(got.y, c.out.y) << c.in.x << "," << c.in.y;
    }
}

TEST_F(SettingUtilsTest, DeltaToAngleUsesTheScopingRatesWhileScoping) {
    // The axes swap: x of the result comes from y of the drag. On a 1080 wide screen 54 by 108
    // gives 6 degrees of pitch and 3 of yaw.
    const Vector2 step = SettingUtils::Instance().Delta2Angle({54, 108});
    EXPECT_FLOAT_EQ(step.x, 108 * 60.f / 1080.f);  // pitch from the vertical drag
    EXPECT_FLOAT_EQ(step.y, 54 * 60.f / 1080.f);   // yaw from the horizontal drag
    // The scoping rates equal the normal ones by default; slow the scoped yaw down to tell them apart.
    SettingUtils::SetStoredValue("YawAngleRateScoping", 0.5f);
    // IsScoping is still off here, so the halved scoping rate must leave the yaw at 3 degrees.
    EXPECT_FLOAT_EQ(SettingUtils::Instance().Delta2Angle({54, 108}).y, step.y);
    SettingUtils::Instance().IsScoping = true;
    // Only the yaw was slowed down, so the pitch stays at 6 degrees while the yaw drops from 3 to
    // 1.5.
    const Vector2 scoped = SettingUtils::Instance().Delta2Angle({54, 108});
    EXPECT_FLOAT_EQ(scoped.x, 108 * 30.f / 540.f);
    EXPECT_FLOAT_EQ(scoped.y, 54 * 0.5f * 30.f / 540.f);
}
