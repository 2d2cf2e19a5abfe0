/*
 * Checks the consent answers of OrvaneSDKHelper as the region setting and the stored consent
 * change, then its quest type names and its list of region codes.
 */
#include "monetization/OrvaneSDKHelper.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Settings.h"

// The fixed answers hold unless the region setting says "EU"; there, consent is what the
// player last gave, none at first.
TEST(OrvaneSDKHelperTest, ConsentAnswersFollowTheRegionSetting) {
    engine::Settings::Set("consentRegion", nlohmann::json(""));
    // Refusing first shows that outside the EU the stored answer is ignored, and leaves a known
    // refusal for the EU half below.
    OrvaneSDKHelper::SetPersonalizedAdAgree(false);
    EXPECT_FALSE(OrvaneSDKHelper::IsEurope());
    EXPECT_TRUE(OrvaneSDKHelper::IsPersonalizedAdAgree());
    EXPECT_FALSE(OrvaneSDKHelper::gdprMember());

    engine::Settings::Set("consentRegion", nlohmann::json("EU"));
    EXPECT_TRUE(OrvaneSDKHelper::IsEurope());
    EXPECT_FALSE(OrvaneSDKHelper::IsPersonalizedAdAgree());
    OrvaneSDKHelper::SetPersonalizedAdAgree(true);
    EXPECT_TRUE(OrvaneSDKHelper::IsPersonalizedAdAgree());
    // Settings outlive this test, so the region is put back for whatever runs next.
    engine::Settings::Set("consentRegion", nlohmann::json(""));

    EXPECT_EQ(OrvaneSDKHelper::VerifyQuestType(QuestType::MAIN), "main");
    EXPECT_EQ(OrvaneSDKHelper::VerifyQuestType(static_cast<QuestType>(7)), "");
    EXPECT_EQ(OrvaneSDKHelper::gdprlst.size(), 28u);
    // The entries are C strings, so they are compared by content, not by pointer.
    EXPECT_STREQ(OrvaneSDKHelper::gdprlst.back(), "gb");
}
