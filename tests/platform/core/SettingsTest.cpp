// Settings read as numbers: a value that does not fit the type asked for gives the
// default instead of an undefined conversion or a wrapped number.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Settings.h"

using engine::Settings;

namespace {
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Settings::All(); }
    void TearDown() override {
        Settings::Clear();
        Settings::MergeJson(saved_);
    }
    nlohmann::json saved_;
};
}  // namespace

TEST_F(SettingsTest, NumbersThatDoNotFitGiveTheDefault) {
    const struct {
        const char* json;
        int asInt;
        float asFloat;
    } cases[] = {
        {"42", 42, 42.f},
        {"-7", -7, -7.f},
        {"8.0", 8, 8.f},
        {"8.9", -1, 8.9f},
        {"2147483647", 2147483647, 2147483647.f},
        {"2147483648", -1, 2147483648.f},
        {"-2147483649", -1, -2147483649.f},
        {"99999999999", -1, 99999999999.f},
        {"18446744073709551615", -1, 18446744073709551615.f},
        {"1e30", -1, 1e30f},
        {"1e39", -1, -2.f},
        {"-1e300", -1, -2.f},
        {"\"12\"", -1, -2.f},
        {"true", -1, -2.f},
    };
    for (const auto& c : cases) {
        Settings::Set("test.value", nlohmann::json::parse(c.json));
        EXPECT_EQ(Settings::GetInt("test.value", -1), c.asInt) << c.json;
        EXPECT_FLOAT_EQ(Settings::GetFloat("test.value", -2.f), c.asFloat) << c.json;
    }
    EXPECT_EQ(Settings::GetInt("test.missing", 5), 5);
}

TEST_F(SettingsTest, FlatDottedKeysReadAsTheNestedOnes) {
    Settings::MergeJson(nlohmann::json::parse(R"({"bot.skill": "expert", "bot": {"aimGain": 2.5},
        "ads": {"house.fillRate": 0.25}, "a.b.c": 3, "x..y": 1, ".z": 2, "w.": 4})"));
    EXPECT_EQ(Settings::GetString("bot.skill"), "expert");
    EXPECT_FLOAT_EQ(Settings::GetFloat("bot.aimGain"), 2.5f);  // the nested sibling is kept
    EXPECT_FLOAT_EQ(Settings::GetFloat("ads.house.fillRate"), 0.25f);
    EXPECT_EQ(Settings::GetInt("a.b.c"), 3);
    // Keys with an empty part are dropped, not stored where nothing reads them.
    EXPECT_FALSE(Settings::All().contains("x..y"));
    EXPECT_FALSE(Settings::All().contains("x"));
    EXPECT_FALSE(Settings::All().contains(".z"));
    EXPECT_FALSE(Settings::All().contains("w."));
    // A later file's flat key overrides an earlier nested one, and the other way round.
    Settings::MergeJson(nlohmann::json::parse(R"({"bot": {"skill": "novice"}})"));
    EXPECT_EQ(Settings::GetString("bot.skill"), "novice");
    Settings::MergeJson(nlohmann::json::parse(R"({"bot.skill": "default"})"));
    EXPECT_EQ(Settings::GetString("bot.skill"), "default");
    EXPECT_FLOAT_EQ(Settings::GetFloat("bot.aimGain"), 2.5f);
}
