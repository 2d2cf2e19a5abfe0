// Built-in values, the cyclic success list and applying a configuration.
#include <gtest/gtest.h>

#include <climits>

#include <nlohmann/json.hpp>

#include "DataTestSupport.h"

// Follows configuration values from JSON into a GameConfig and, through Apply, into the static
// fields of StaticDatas. Parsing alone changes no static field; only Apply does. Reading the
// success list moves a cursor that is static too, so the order of reads and Apply calls decides
// the results.
class StaticDatasTest : public DataStateTest {};

TEST_F(StaticDatasTest, SuccessListIsReadCyclically) {
    std::vector<int> reads;
    // Four reads of the two-item default list pass its end once, which shows the step back to the
    // first item.
    for (int i = 0; i < 4; ++i) reads.push_back(StaticDatas::LevelSucceedVideo());
    EXPECT_EQ(reads, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(StaticDatasTest, ApplyingKeepsTheCursorInsideTheNewList) {
    GameConfig config;
    config._levelSucceedVideos = {4, 5, 6};
    StaticDatas::Apply(config);
    // Two reads bring the cursor to index 2, the last of three items and past the end of the
    // one-item list applied next.
    StaticDatas::LevelSucceedVideo();
    StaticDatas::LevelSucceedVideo();
    EXPECT_EQ(StaticDatas::LevelSucceedVideoCursor(), 2);

    config._levelSucceedVideos = {9};
    StaticDatas::Apply(config);
    EXPECT_EQ(StaticDatas::LevelSucceedVideo(), 9);

    config._levelSucceedVideos = {};
    StaticDatas::Apply(config);
    EXPECT_EQ(StaticDatas::LevelSucceedVideo(), INT_MAX) << "an empty list is never read";
}

TEST_F(StaticDatasTest, ApplyCopiesCarriedFieldsOnly) {
    // The same field has two defaults: 0.3 in GameConfig for a missing key and 0.65 built into
    // StaticDatas. Applying a file that never mentions the key therefore still changes 0.65 to
    // 0.3.
    const GameConfig config =
        nlohmann::json::parse(R"({"IsUpdateNow":true,"MaxHealth":9,"AirDropAnchorIds":["215"],
                                                       "SomethingNew":1})");
    EXPECT_FLOAT_EQ(config.LevelAirDropProb, 0.3f) << "a file without the key uses the file default";
    EXPECT_FLOAT_EQ(StaticDatas::LevelAirDropProb, 0.65f);
    StaticDatas::Apply(config);
    EXPECT_EQ(StaticDatas::MaxHealth, 9);
    EXPECT_EQ(StaticDatas::AirDropAnchorIds, std::vector<std::string>{"215"});
    EXPECT_FLOAT_EQ(StaticDatas::LevelAirDropProb, 0.3f);
    EXPECT_FLOAT_EQ(StaticDatas::RapidReloadSpeed, 5.f) << "not carried by the file";

    const nlohmann::json written = config;
    // A field added to or removed from the written form changes this count, so the number must be
    // updated with it.
    EXPECT_EQ(written.size(), 37u) << "the cache holds every field";
    EXPECT_TRUE(written.contains("_levelSucceedVideos"));
}

TEST_F(StaticDatasTest, ConfigurationsTheGameCannotRunOnAreRejected) {
    // Every body is valid JSON, so the exception has to come from the conversion to GameConfig:
    // lists that are too short or empty, a text number, or a value that is not an object.
    for (const char* body : {R"({"LevelDropTimes":[1]})", R"({"DiamondDropCountPerLevel":[]})",
                             R"({"AirDropAnchorIds":[]})", R"({"MaxHealth":"five"})", "[1,2]", "42"}) {
        EXPECT_ANY_THROW((void)nlohmann::json::parse(body).get<GameConfig>()) << body;
    }
}
