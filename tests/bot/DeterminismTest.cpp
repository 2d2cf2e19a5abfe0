// Two headless bot runs with the same seed and settings give the same events in
// the same frames and the same saved game; a run resumed from its saved game in a
// new process starts from exactly the progress the first one left.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TempFolder.h"

namespace {
nlohmann::json Play(const std::filesystem::path& folder, const std::string& dataDir,
                    const std::string& levels, const std::string& seed, const std::string& extra = "") {
    const std::string dir = folder.string();
    std::filesystem::create_directories(folder);
    const std::string report = dir + "/report.json";
    const std::string cmd = std::string(PM_BINARY_DIR) + "/pellmark --headless --autoplay --levels " +
                            levels + extra + " --seed " + seed + " --data-dir " + dataDir + " --report " +
                            report + " --log-level warn > " + dir + "/log.txt 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// A saved game with coins to spend, so the shop visits before each level buy something.
void SaveCoins(const std::filesystem::path& folder, const std::string& dataDir, int coins) {
    std::filesystem::create_directories(folder);
    const std::string script = (folder / "coins.pmscript").string();
    std::ofstream(script) << "frames 2\nset GameMenu.Coin " << coins
                          << "\ncall GameMenu.SetPlayerData\nframes 2\n";
    const std::string cmd = std::string(PM_BINARY_DIR) + "/pellmark --headless --data-dir " + dataDir +
                            " --script " + script + " --log-level warn > " + (folder / "coins.txt").string() +
                            " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

nlohmann::json PlayTwoLevels(const std::filesystem::path& folder, const std::string& seed) {
    return Play(folder, (folder / "data").string(), "1-2", seed, " --seconds 150");
}
}  // namespace

TEST(DeterminismTest, SameSeedSameEventsAndSavedGame) {
    TempFolder temp;
    const auto first = PlayTwoLevels(temp.path() / "a", "7");
    const auto second = PlayTwoLevels(temp.path() / "b", "7");
    ASSERT_TRUE(first.contains("determinism"));
    EXPECT_GT(first["determinism"]["events"].get<long>(), 0);
    EXPECT_EQ(first["determinism"], second["determinism"]);
    EXPECT_EQ(first["levels"], second["levels"]);
    const auto other = PlayTwoLevels(temp.path() / "c", "8");
    EXPECT_NE(first["determinism"]["eventHash"], other["determinism"]["eventHash"])
        << "another seed plays another game";
}

// Level 1, quit, start again on the same data folder, level 2; against both levels
// in one process. The saved game carries the progress (level, currencies, weapons,
// slots) but not the random source, so after the restart the shop visit before
// level 2 must be the same, while the fight itself is another draw of the same level.
TEST(DeterminismTest, ARunResumedAfterARestartGoesOnFromTheSameProgress) {
    TempFolder temp;
    const std::string wholeData = (temp.path() / "whole/data").string();
    const std::string data = (temp.path() / "resumed/data").string();
    SaveCoins(temp.path() / "whole", wholeData, 5000);
    SaveCoins(temp.path() / "resumed", data, 5000);
    const auto whole = Play(temp.path() / "whole", wholeData, "1-2", "1");
    const auto before = Play(temp.path() / "resumed/1", data, "1", "1");
    const auto after = Play(temp.path() / "resumed/2", data, "2", "1");

    EXPECT_EQ(before["progress"]["end"], after["progress"]["start"])
        << "the restart lost or changed progress";
    EXPECT_EQ(after["progress"]["start"]["level"], 2);
    ASSERT_EQ(whole["levels"].size(), 2u);
    ASSERT_EQ(before["levels"].size(), 1u);
    ASSERT_EQ(after["levels"].size(), 1u);
    EXPECT_EQ(whole["levels"][0], before["levels"][0]) << "the same seed plays level 1 the same way";
    const auto& level2 = whole["levels"][1];
    const auto& resumed2 = after["levels"][0];
    EXPECT_EQ(resumed2["level"], 2);
    EXPECT_FALSE(whole["levels"][0]["bought"].empty()) << "the saved coins buy upgrades before level 1";
    for (const char* key : {"bought", "coinsSpent", "diamondsSpent"})
        EXPECT_EQ(level2[key], resumed2[key]) << key << ": the shop visit before level 2 differs";
    EXPECT_TRUE(level2["won"].get<bool>());
    EXPECT_TRUE(resumed2["won"].get<bool>());
    EXPECT_EQ(whole["progress"]["end"]["level"], after["progress"]["end"]["level"]);
}
