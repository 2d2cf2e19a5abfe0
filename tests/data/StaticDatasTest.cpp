// Built-in values, the cyclic success list and applying a configuration.
#include <gtest/gtest.h>

#include <climits>

#include <nlohmann/json.hpp>

#include "DataTestSupport.h"
#include "platform/resources/NamedRoots.h"

// Covers how a GameConfig read from JSON reaches the static fields of StaticDatas. KeepInRange
// checks a record and puts the value in force back wherever a field is refused, and Apply copies
// the acceptable fields into the statics. The same limits are tried through the named root, so
// both ways in must agree. The success list adds a cursor that has to stay valid when its list is
// replaced.
class StaticDatasTest : public DataStateTest {};

TEST_F(StaticDatasTest, SuccessListIsReadCyclically) {
    std::vector<int> reads;
    // The built-in list is {1, 2}: the third read wraps back to the first element.
    for (int i = 0; i < 4; ++i) reads.push_back(StaticDatas::LevelSucceedVideo());
    EXPECT_EQ(reads, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(StaticDatasTest, ApplyingKeepsTheCursorInsideTheNewList) {
    GameConfig config;
    config._levelSucceedVideos = {4, 5, 6};
    StaticDatas::Apply(config);
    StaticDatas::LevelSucceedVideo();
    StaticDatas::LevelSucceedVideo();
    // Two reads move the cursor from 0 to 2, the last index of a list of three.
    EXPECT_EQ(StaticDatas::LevelSucceedVideoCursor(), 2);

    // The cursor stands at 2, outside a list of one, so Apply or the read has to bring it back
    // before an element is fetched.
    config._levelSucceedVideos = {9};
    StaticDatas::Apply(config);
    EXPECT_EQ(StaticDatas::LevelSucceedVideo(), 9);

    config._levelSucceedVideos = {};
    StaticDatas::Apply(config);
    EXPECT_EQ(StaticDatas::LevelSucceedVideo(), INT_MAX) << "an empty list is never read";
}

TEST_F(StaticDatasTest, ApplyCopiesCarriedFieldsOnly) {
    const GameConfig config =
        nlohmann::json::parse(R"({"IsUpdateNow":true,"MaxHealth":9,"AirDropAnchorIds":["215"],
                                                       "SomethingNew":1})");
    // Two defaults exist for this field: 0.3 in a parsed record without the key and 0.65 built in.
    // Applying such a record therefore changes the value even though the file did not mention it.
    EXPECT_FLOAT_EQ(config.LevelAirDropProb, 0.3f) << "a file without the key uses the file default";
    EXPECT_FLOAT_EQ(StaticDatas::LevelAirDropProb, 0.65f);
    StaticDatas::Apply(config);
    EXPECT_EQ(StaticDatas::MaxHealth, 9);
    EXPECT_EQ(StaticDatas::AirDropAnchorIds, std::vector<std::string>{"215"});
    EXPECT_FLOAT_EQ(StaticDatas::LevelAirDropProb, 0.3f);
    EXPECT_FLOAT_EQ(StaticDatas::RapidReloadSpeed, 5.f) << "not carried by the file";

    const nlohmann::json written = config;
    // Four keys went in and 37 come out, because writing a record lists its fields whether or not
    // the file carried them. A new field changes this count.
    EXPECT_EQ(written.size(), 37u) << "the cache holds every field";
    EXPECT_TRUE(written.contains("_levelSucceedVideos"));
}

TEST_F(StaticDatasTest, RecordsOfAnotherShapeAreRejected) {
    // The bodies are valid JSON, so the throw comes from the conversion: text for a number, text
    // for a list, then a list and a number where an object is needed.
    for (const char* body : {R"({"MaxHealth":"five"})", R"({"LevelDropTimes":"1,4"})", "[1,2]", "42"}) {
        EXPECT_ANY_THROW((void)nlohmann::json::parse(body).get<GameConfig>()) << body;
    }
}

// Each value at an end of its range is taken; one step past it keeps the value in force,
// both in the record that would be cached and through the driver.
TEST_F(StaticDatasTest, AValueAtItsRangeEndIsTakenAndOnePastItKeepsTheValueInForce) {
    struct Case {
        const char* field;
        // Held as JSON text so that numbers and lists fit in one table.
        const char* value;
        bool taken;
    };
    const Case cases[] = {
        {"EnemyDropCoinFactor", "0", false},
        {"EnemyDropCoinFactor", "0.1", true},
        {"EnemyDropCoinFactor", "-3", false},
        {"EnemyDropCoinFactor", "1000000", true},
        {"EnemyDropCoinFactor", "1000001", false},
        {"LevelAirDropProb", "0", true},
        {"LevelAirDropProb", "1", true},
        {"LevelAirDropProb", "1.01", false},
        {"LevelAirDropProb", "-0.01", false},
        {"LevelDiamondDropProb", "2", false},
        {"MaxHealth", "0", false},
        {"MaxHealth", "1", true},
        {"MaxHealth", "100", true},
        {"MaxHealth", "101", false},
        {"SubLevelCount", "-1", false},
        {"SubLevelCount", "8", true},
        {"SubLevelCount", "9", false},
        {"EarningCycleDuration", "0", false},
        {"EarningCycleDuration", "1", true},
        {"EarningMaxCycle", "-1", false},
        {"EarningCoinPerCycle", "1000001", false},
        {"BaseEnemyDropCoin", "-1", false},
        {"BossCoinRatio", "1001", false},
        {"MaxEnemyHPGrowLevel", "0", false},
        {"ReliveMaxTimesPerSubLevel", "-2147483648", true},
        {"ReliveMaxTimesPerSubLevel", "1000", true},
        {"ReliveMaxTimesPerSubLevel", "1001", false},
        {"LevelFailedVideo", "0", false},
        {"_levelSucceedVideos", "[]", true},
        {"_levelSucceedVideos", "[0]", false},
        {"_levelSucceedVideos", "[1000]", true},
        {"LevelDropTimes", "[1]", false},
        {"LevelDropTimes", "[1,4,5]", false},
        {"LevelDropTimes", "[0,1000]", true},
        {"LevelDropTimes", "[0,1001]", false},
        {"DiamondDropCountPerLevel", "[]", false},
        {"DiamondDropCountPerLevel", "[-1,5]", false},
        // Both are drawn from the first value up to, not including, the second: a pair that does
        // not rise draws from nothing.
        {"LevelDropTimes", "[4,1]", false},
        {"LevelDropTimes", "[3,3]", false},
        {"LevelDropTimes", "[3,4]", true},
        {"DiamondDropCountPerLevel", "[20,10]", false},
        {"DiamondDropCountPerLevel", "[10,11]", true},
        {"AirDropAnchorIds", "[]", false},
        {"AirDropAnchorIds", "[\"\"]", false},
        {"AirDropAnchorIds", "[\"215\"]", true},
        {"RateLevels", "[0]", false},
        {"RateDiamond", "100001", false},
        {"ShowRateTime", "86401", false},
    };
    StaticDatas::RegisterNamedRoot();
    const nlohmann::json inForce = StaticDatas::BuiltInConfig();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        // Without the reset, a value taken by the previous case would be the one in force, and the
        // comparison with the built-in record would fail.
        StaticDatas::ResetToDefaults();
        const nlohmann::json body = {{c.field, nlohmann::json::parse(c.value)}};
        // The expected value goes through GameConfig too. A float field holds 0.1 rounded to
        // float, which is not equal to the double 0.1 parsed from the text.
        const nlohmann::json asRead = body.get<GameConfig>();
        GameConfig checked = body.get<GameConfig>();
        // KeepInRange corrects the record in place and returns how many refusals it made. Fields
        // absent from the body have defaults that pass, so only the field under test can count.
        EXPECT_EQ(StaticDatas::KeepInRange(checked), c.taken ? 0 : 1);
        EXPECT_EQ(nlohmann::json(checked)[c.field], c.taken ? asRead[c.field] : inForce[c.field]);
        const nlohmann::json before = *engine::NamedRoots::Dump("StaticDatas");
        EXPECT_EQ(engine::NamedRoots::Apply("StaticDatas", body), c.taken);
        // The whole dump is compared, so a refused value may not disturb any other field either.
        // It also means that a value marked as taken must differ from the built-in one, or the
        // dump would not change.
        EXPECT_EQ(*engine::NamedRoots::Dump("StaticDatas") == before, !c.taken);
    }
    engine::NamedRoots::Unregister("StaticDatas");
}

TEST_F(StaticDatasTest, ThePlayedRulesNeverSeeARefusedValue) {
    GameConfig config;
    config.EnemyDropCoinFactor = 0;
    config.EarningCycleDuration = 0;
    config.LevelDropTimes = {1};
    config.MaxHealth = 9;
    StaticDatas::Apply(config);
    // Fields are judged one by one: the three refused here keep their built-in values while
    // MaxHealth from the same record goes through.
    EXPECT_FLOAT_EQ(StaticDatas::EnemyDropCoinFactor, 3.f);
    EXPECT_FLOAT_EQ(StaticDatas::EarningCycleDuration, 20.f);
    EXPECT_EQ(StaticDatas::LevelDropTimes, (std::vector<int>{1, 4}));
    EXPECT_EQ(StaticDatas::MaxHealth, 9) << "the fields in range are applied";

    // Fixed layouts beyond the loaded table: both fields that ask for them keep their values.
    GameDataManager::LevelInfos.resize(12);
    config.SubLevelCount = 3;
    config.StartRandomLevel = 5;
    // Apply left config itself untouched, so its three bad fields are counted again. The fourth
    // refusal is the layout demand: 3 x 5 = 15 exceeds the 12 loaded.
    EXPECT_EQ(StaticDatas::KeepInRange(config), 4);
    EXPECT_EQ(config.SubLevelCount, 1);
    EXPECT_EQ(config.StartRandomLevel, 5);
    config.SubLevelCount = 2;
    config.StartRandomLevel = 6;
    // The previous call repaired the three bad fields in config, and 2 x 6 = 12 is exactly the
    // number available, so nothing is left to refuse.
    EXPECT_EQ(StaticDatas::KeepInRange(config), 0) << "12 fixed layouts fit";
    EXPECT_EQ(Menu(7).player.currentLevel, 7);
    // The divisor 3 is the EnemyDropCoinFactor still in force; the refused 0 would have stood in
    // its place. 7 / 3 rounds up to 3, giving 6.
    EXPECT_EQ(GameDataManager::GetBaseEnemyDropCoinCount(), 2 * 3) << "2 x ceil(7 / 3)";
}
