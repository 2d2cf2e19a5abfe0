// A saved game in a folder that cannot be written is still read, and the run's changes are
// kept in memory. Root ignores file permissions, so the store is opened in a child process
// that drops to an ordinary user first.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "platform/storage/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::KeyValueStore;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// Runs `check` in a child without root's rights; its exit code is the number of failed checks.
int AsOrdinaryUser(const std::function<int()>& check) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(100);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

void MakeReadOnly(const std::string& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::permissions(entry.path(), fs::perms(0444));
    fs::permissions(folder, fs::perms(0555));
}

}  // namespace

class KeyValueStoreReadOnlyTest : public testing::Test {
protected:
    void TearDown() override { fs::permissions(temp_.Dir(), fs::perms(0755)); }
    TempFolder temp_;
};

TEST_F(KeyValueStoreReadOnlyTest, ASavedGameInAReadOnlyFolderIsReadAndChangesStayInMemory) {
    const std::string file = temp_.File("prefs.db");
    {
        KeyValueStore store(file);
        ASSERT_TRUE(store.SetInt("CurrentLevel", 14));
        ASSERT_TRUE(store.SetString("UnlockedSceneIds", "Scenes_01\nScenes_04"));
        ASSERT_TRUE(store.Flush());
    }
    MakeReadOnly(temp_.Dir());
    const int failures = AsOrdinaryUser([&] {
        LogCapture log;
        KeyValueStore store(file);
        int failed = 0;
        failed += !store.IsOpen();
        failed += !store.IsInMemoryOnly();
        failed += store.GetInt("CurrentLevel") != 14;
        failed += store.GetString("UnlockedSceneIds") != "Scenes_01\nScenes_04";
        failed += !store.SetInt("CurrentLevel", 15);
        failed += store.GetInt("CurrentLevel") != 15;
        {
            KeyValueStore::Batch batch(store);
            store.SetInt("PPKey_CoinCount", 7);
            failed += !batch.Commit();
        }
        failed += store.GetInt("PPKey_CoinCount") != 7;
        failed += !log.Contains("kept in memory only");
        return failed;
    });
    EXPECT_EQ(failures, 0);
    // Nothing on disk changed.
    fs::permissions(temp_.Dir(), fs::perms(0755));
    KeyValueStore store(file);
    EXPECT_FALSE(store.IsInMemoryOnly());
    EXPECT_EQ(store.GetInt("CurrentLevel"), 14);
    EXPECT_FALSE(store.HasKey("PPKey_CoinCount"));
}

TEST_F(KeyValueStoreReadOnlyTest, AFolderThatCannotBeWrittenStillGivesAWorkingStore) {
    MakeReadOnly(temp_.Dir());
    const int failures = AsOrdinaryUser([&] {
        KeyValueStore store(temp_.File("prefs.db"));
        int failed = !store.IsOpen() + !store.IsInMemoryOnly();
        failed += store.GetInt("CurrentLevel", 1) != 1;
        failed += !store.SetInt("CurrentLevel", 2) + (store.GetInt("CurrentLevel") != 2);
        return failed;
    });
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(fs::exists(temp_.File("prefs.db")));
}
