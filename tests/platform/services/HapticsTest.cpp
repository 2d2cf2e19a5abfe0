/*
 * Fires haptic pulses and reads them back from a static recording, which the fixture empties
 * before each test so that indexes and sizes count from zero. The recorded times follow the
 * engine's clock, moved on here by RunSeconds.
 */
#include <gtest/gtest.h>

#include "platform/services/Haptics.h"
#include "support/EngineFixture.h"

using namespace engine;

class HapticsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Haptics::ClearRecording();
    }
};

TEST_F(HapticsTest, EveryPulseIsRecordedWithItsKindAndTime) {
    Haptics::Light();
    eng().RunSeconds(0.5);
    Haptics::Heavy();
    Haptics::Medium();
    const auto& rec = Haptics::recorded();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].pulse, HapticPulse::Light);
    EXPECT_FLOAT_EQ(rec[0].time, 0.f);
    EXPECT_EQ(rec[1].pulse, HapticPulse::Heavy);
    EXPECT_NEAR(rec[1].time, 0.5f, 1e-4f);
    EXPECT_EQ(rec[2].pulse, HapticPulse::Medium);
    EXPECT_FALSE(rec[2].rumbled);  // no controller in tests
}

TEST_F(HapticsTest, RecordingKeepsOnlyTheMostRecentPulses) {
    // With the Heavy pulse that follows, eleven more than the limit are sent. The marker must
    // still stand at the back, so a full recording makes room for new pulses instead of refusing
    // them.
    for (size_t i = 0; i < Haptics::kMaxRecorded + 10; ++i) Haptics::Light();
    Haptics::Heavy();
    EXPECT_EQ(Haptics::recorded().size(), Haptics::kMaxRecorded);
    EXPECT_EQ(Haptics::recorded().back().pulse, HapticPulse::Heavy);
}
