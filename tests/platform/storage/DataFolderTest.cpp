/*
 * Checks where the data folder lies and how files are written, read and created. An override wins
 * over XDG_DATA_HOME, which wins over HOME, and asking for the path also creates the folder. The
 * environment and the override belong to the whole process, so ScopedEnv puts back the one and
 * TearDown clears the other.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

using engine::DataFolder;
namespace fs = std::filesystem;

namespace {

// Sets (or unsets, for none) an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied before the change, because the pointer from getenv may not stay
    // valid after it. A variable that was not set leaves old_ without a value, which tells the
    // destructor to unset it again.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, perhaps over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object, as a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

class DataFolderTest : public testing::Test {
protected:
    void TearDown() override { DataFolder::SetOverride(""); }
    TempFolder temp_;
};

TEST_F(DataFolderTest, PathFollowsXdgThenHomeAndIsCreated) {
    // HOME stays set through all three cases, so the first one shows that XDG_DATA_HOME wins over
    // it.
    ScopedEnv home("HOME", temp_.Dir() + "home");
    {
        ScopedEnv xdg("XDG_DATA_HOME", temp_.Dir() + "xdg");
        EXPECT_EQ(DataFolder::Path(), temp_.Dir() + "xdg/pellmark/Data/");
        EXPECT_TRUE(fs::is_directory(temp_.Dir() + "xdg/pellmark/Data"));
    }
    const std::string fallback = temp_.Dir() + "home/.local/share/pellmark/Data/";
    {
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(DataFolder::Path(), fallback);
    }
    {
        // A relative XDG_DATA_HOME is invalid and must be ignored.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/dir");
        EXPECT_EQ(DataFolder::Path(), fallback);
    }
    EXPECT_TRUE(fs::is_directory(fallback));
}

TEST_F(DataFolderTest, OverrideWinsGainsTrailingSlashAndCanBeCleared) {
    ScopedEnv xdg("XDG_DATA_HOME", temp_.Dir() + "xdg");
    DataFolder::SetOverride(temp_.Dir() + "custom/nested");
    EXPECT_EQ(DataFolder::Path(), temp_.Dir() + "custom/nested/");
    EXPECT_TRUE(fs::is_directory(temp_.Dir() + "custom/nested"));
    DataFolder::SetOverride("");
    EXPECT_EQ(DataFolder::Path(), temp_.Dir() + "xdg/pellmark/Data/");
}

TEST_F(DataFolderTest, WriteReplacesWholeFileAndLeavesNoTemporaryFile) {
    const std::string file = temp_.File("config.dat");
    ASSERT_TRUE(DataFolder::WriteAllText(file, "a much longer first version of the file"));
    // The length keeps the zero byte, where the text would otherwise end: 5 + 1 + 5 + 1 = 12.
    // Being shorter than the first version, it also shows that no old tail is left.
    const std::string binary("short\0bytes\n", 12);
    ASSERT_TRUE(DataFolder::WriteAllText(file, binary));
    EXPECT_EQ(DataFolder::ReadAllText(file), binary);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(temp_.Dir())) ++entries;
    // Counting every entry catches a leftover temporary file whatever its name.
    EXPECT_EQ(entries, 1);
}

TEST_F(DataFolderTest, WriteIntoMissingFolderFailsWithoutTrace) {
    const std::string file = temp_.File("missing/config.dat");
    EXPECT_FALSE(DataFolder::WriteAllText(file, "x"));
    EXPECT_FALSE(DataFolder::Exists(file));
    EXPECT_TRUE(DataFolder::CreateFolder(temp_.File("missing")));
    // The same write works once the folder is there, so the earlier failure came from the missing
    // parent, which a write does not create.
    EXPECT_TRUE(DataFolder::WriteAllText(file, "x"));
    EXPECT_EQ(DataFolder::ReadAllText(file), "x");
}

TEST_F(DataFolderTest, ReadOfMissingFileOrFolderGivesNone) {
    EXPECT_FALSE(DataFolder::Exists(temp_.File("absent")));
    EXPECT_EQ(DataFolder::ReadAllText(temp_.File("absent")), std::nullopt);
    EXPECT_TRUE(DataFolder::Exists(temp_.Dir()));
    // A folder exists but cannot be read as text, so a true Exists does not promise a readable
    // file.
    EXPECT_EQ(DataFolder::ReadAllText(temp_.Dir()), std::nullopt);
    ASSERT_TRUE(DataFolder::WriteAllText(temp_.File("empty"), ""));
    EXPECT_EQ(DataFolder::ReadAllText(temp_.File("empty")), "");
}

TEST_F(DataFolderTest, CreateFolderOverAFileFails) {
    ASSERT_TRUE(DataFolder::WriteAllText(temp_.File("plain"), "x"));
    EXPECT_FALSE(DataFolder::CreateFolder(temp_.File("plain")));
    EXPECT_TRUE(DataFolder::CreateFolder(temp_.File("a/b/c")));
    // Creating a folder that is already there counts as success.
    EXPECT_TRUE(DataFolder::CreateFolder(temp_.File("a/b/c")));
}

}  // namespace
