// Two headless bot runs with the same seed and settings give the same events in
// the same frames and the same saved game.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TempFolder.h"

namespace {
nlohmann::json PlayTwoLevels(const std::filesystem::path& folder, const std::string& seed) {
    const std::string dir = folder.string();
    std::filesystem::create_directories(folder);
    const std::string report = dir + "/report.json";
    const std::string cmd = std::string(PM_BINARY_DIR) +
                            "/pellmark --headless --autoplay --levels 1-2 --seconds 150" + " --seed " + seed +
                            " --data-dir " + dir + "/data --report " + report + " --log-level warn > " + dir +
                            "/log.txt 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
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
