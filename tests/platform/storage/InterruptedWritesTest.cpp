#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/storage/DataFolder.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using engine::DataFolder;

// What a write cut short by a kill leaves behind goes at start-up; everything else stays.
TEST(InterruptedWrites, OnlyTheTemporaryFilesOfGoneProcessesAreRemoved) {
    const TempFolder folder;
    const fs::path& dir = folder.path();
    DataFolder::SetOverride(dir.string());
    const std::string mine = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {"init_a20190628.dat.tmp-999999999-0", true},  // beyond any pid: that writer is gone
        {"prefs.json.tmp-999999998-12", true},
        {"init_a20190628.dat.tmp-" + mine + "-0", false},  // this process may still be writing it
        {"init_a20190628.dat", false},
        {"notes.tmp-abc-1", false},
        {"notes.tmp-", false},
        {"notes.tmp-12", false},
        {"notes.tmp-12-3-4", false},
    };
    for (const auto& c : cases) std::ofstream(dir / c.name) << "x";
    fs::create_directories(dir / "folder.tmp-999999999-0");

    EXPECT_EQ(DataFolder::RemoveInterruptedWrites(), 2);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(dir / "folder.tmp-999999999-0")) << "folders are never touched";
    DataFolder::SetOverride("");
}
