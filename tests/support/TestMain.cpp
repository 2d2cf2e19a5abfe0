// Shared main of every test executable: quiet logs unless asked for.
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/AppIdentity.h"

int main(int argc, char** argv) {
    // Draw offscreen and mix into nothing unless the caller chose otherwise.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The saved game and every other data file go to a folder of this run, never the user's.
    std::string dataHome = (std::filesystem::temp_directory_path() / "pellmark-tests-XXXXXX").string();
    const bool haveDataHome = mkdtemp(dataHome.data()) != nullptr;
    if (haveDataHome) setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    // The game's own identity, as the program sets it at start-up.
    engine::AppIdentity::Set(
        {.name = "Pellmark", .folder = "pellmark", .dataFolder = "Data", .version = "0.1"});
    const char* level = std::getenv("PM_LOG_LEVEL");
    spdlog::set_level(level ? spdlog::level::from_str(level) : spdlog::level::err);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    if (haveDataHome) std::filesystem::remove_all(dataHome, ignored);
    return result;
}
