/*
 * Checks how small records are kept in the data folder: written as Base64 over JSON, read back
 * from that form or from plain JSON. The fixture points the data folder at a temporary place, so
 * paths, reads and writes all meet there. An absent file gives an empty optional, while a damaged
 * one throws. The last test needs no files and covers the JSON text and the search helper.
 */
#include "common/GameHelper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/storage/Base64.h"
#include "platform/storage/DataFolder.h"

namespace {

struct CachedConfig {
    int MaxHealth = 0;
    std::string ShopUrl;
    std::vector<int> SlotIds;
};
// Reading through this macro needs every listed key to be present; a missing one throws. It must
// stand in the same namespace as the struct for the JSON library to find it.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CachedConfig, MaxHealth, ShopUrl, SlotIds)

// Points the data folder at a fresh temporary folder for each test.
class UserDataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("pm-userdata-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left files here.
        std::filesystem::remove_all(folder);
        engine::DataFolder::SetOverride(folder.string());
    }
    void TearDown() override {
        // The override is global to the process, so it is taken back before the folder goes.
        engine::DataFolder::SetOverride("");
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(UserDataFileTest, DataPathIsTheDataFolderWithATrailingSlash) {
    EXPECT_EQ(GameHelper::DataPath(), folder.string() + "/");
}

TEST_F(UserDataFileTest, RecordRoundTripsThroughABase64File) {
    const CachedConfig written{3, "market://details?id=x", {1, 2}};
    GameHelper::WriteUserDataServiceRequest("cache/init.dat", written);  // the subfolder is created

    // Reads the raw file, past the reader under test, to pin the stored form itself.
    const auto raw = engine::DataFolder::ReadAllText(GameHelper::DataPath() + "cache/init.dat");
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(Base64::Decode(*raw), GameHelper::ToJson(written));

    const std::optional<CachedConfig> read =
        GameHelper::ReadUserDataServiceRequest<CachedConfig>("cache/init.dat");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->MaxHealth, 3);
    EXPECT_EQ(read->ShopUrl, "market://details?id=x");
    EXPECT_EQ(read->SlotIds, (std::vector<int>{1, 2}));
}

TEST_F(UserDataFileTest, FileHoldingPlainJsonIsStillRead) {
    ASSERT_TRUE(engine::DataFolder::WriteAllText(
        GameHelper::DataPath() + "plain.dat", "{\"MaxHealth\": 4, \"ShopUrl\": \"s\", \"SlotIds\": [7]}\n"));
    const auto read = GameHelper::ReadUserDataServiceRequest<CachedConfig>("plain.dat");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->MaxHealth, 4);
    EXPECT_EQ(read->SlotIds, (std::vector<int>{7}));
}

TEST_F(UserDataFileTest, MissingFileReadsAsNoValueAndMalformedJsonRaises) {
    EXPECT_FALSE(GameHelper::ReadUserDataServiceRequest<CachedConfig>("absent.dat").has_value());

    ASSERT_TRUE(
        engine::DataFolder::WriteAllText(GameHelper::DataPath() + "broken.dat", "{\"MaxHealth\": 4,"));
    // The text stops after a comma, so parsing fails before any field is looked at.
    EXPECT_THROW(GameHelper::ReadUserDataServiceRequest<CachedConfig>("broken.dat"),
                 nlohmann::json::parse_error);

    // Valid JSON of the wrong shape is the parser's error too.
    ASSERT_TRUE(engine::DataFolder::WriteAllText(GameHelper::DataPath() + "shape.dat", "[1,2]"));
    EXPECT_THROW(GameHelper::ReadUserDataServiceRequest<CachedConfig>("shape.dat"),
                 nlohmann::json::exception);
}

TEST(GameHelperTest, ToJsonIsCompactAndContainsSearchesByEquality) {
    EXPECT_EQ(GameHelper::ToJson(std::map<std::string, int>{{"1001", 3}}), "{\"1001\":3}");
    const std::vector<std::string> owned{"1022", "1001"};
    EXPECT_TRUE(GameHelper::Contains(owned, "1001"));
    EXPECT_FALSE(GameHelper::Contains(owned, "1012"));
    const int slots[] = {1, 2};
    EXPECT_TRUE(GameHelper::Contains(slots, 2));
}

}  // namespace
