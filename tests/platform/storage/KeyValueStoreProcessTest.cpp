/*
 * Checks that saved values outlive the process that wrote them and can be seen by another one.
 * Each test forks a child that opens its own store on the shared file and kills itself; the parent
 * waits for that and then reads the file. A failed step in the child makes it skip Crash and exit
 * normally, which the parent sees as -1 instead of SIGKILL.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "platform/storage/KeyValueStore.h"
#include "support/TempFolder.h"

using engine::KeyValueStore;

namespace {

// Ends the child at once, as a crash would: no destructor, no close, no flush.
[[noreturn]] void Crash() {
    ::raise(SIGKILL);
    ::_exit(2);
}

// Runs `work` in a child process, which must end by calling Crash(); returns the
// child's signal number (or -1 if it ended otherwise).
int RunInChildAndKill(const std::function<void()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Returning from here means that Crash was not reached. The child then leaves by _exit, so
        // it neither runs on into the parent's tests nor flushes output buffers inherited from it.
        work();
        ::_exit(1);
    }
    if (pid < 0) return -1;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // WNOHANG gives 0 while the child still runs, so the parent can poll and end a stuck child
    // after 20 seconds.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // This kill is also a SIGKILL and would pass for the expected crash, so a timeout has
            // to answer -1.
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

class KeyValueStoreProcessTest : public testing::Test {
protected:
    TempFolder temp_;
    // Must stay below temp_: members are initialised in the order of their declaration.
    std::string file_ = temp_.File("prefs.db");
};

TEST_F(KeyValueStoreProcessTest, EachWriteIsReadByAnotherProcessAfterACrash) {
    const int signal = RunInChildAndKill([&] {
        KeyValueStore store(file_);
        if (store.SetInt("CurrentLevel", 12) && store.SetFloat("YawAngleRate", 0.75f) &&
            store.SetString("CurrentSceneName", "Scenes_07") && store.SetInt("Removed", 1) &&
            store.DeleteKey("Removed")) {
            Crash();
        }
    });
    ASSERT_EQ(signal, SIGKILL);

    KeyValueStore store(file_);
    EXPECT_EQ(store.GetInt("CurrentLevel"), 12);
    EXPECT_EQ(store.GetFloat("YawAngleRate"), 0.75f);
    EXPECT_EQ(store.GetString("CurrentSceneName"), "Scenes_07");
    EXPECT_FALSE(store.HasKey("Removed"));
}

TEST_F(KeyValueStoreProcessTest, CrashInsideABatchKeepsThePreviousSaveWhole) {
    {
        KeyValueStore store(file_);
        store.SetInt("PPKey_CoinCount", 100);
        store.SetInt("DiamondCount", 1);
    }
    const int signal = RunInChildAndKill([&] {
        KeyValueStore store(file_);
        KeyValueStore::Batch committed(store);
        store.SetInt("PPKey_CoinCount", 250);
        store.SetInt("DiamondCount", 2);
        if (!committed.Commit()) return;
        KeyValueStore::Batch interrupted(store);
        store.SetInt("PPKey_CoinCount", 999);
        store.SetInt("DiamondCount", 99);
        Crash();
    });
    ASSERT_EQ(signal, SIGKILL);

    KeyValueStore store(file_);
    // The second batch died uncommitted, so 999 and 99 are both gone. Finding 100 and 1 would mean
    // that the committed batch was lost too.
    EXPECT_EQ(store.GetInt("PPKey_CoinCount"), 250);
    EXPECT_EQ(store.GetInt("DiamondCount"), 2);
}

TEST_F(KeyValueStoreProcessTest, OpenStoreSeesWritesOfAnotherProcess) {
    KeyValueStore reader(file_);
    ASSERT_TRUE(reader.SetInt("CurrentLevel", 1));
    const int signal = RunInChildAndKill([&] {
        // The child opens its own store, because an SQLite connection must not be carried across a
        // fork.
        KeyValueStore writer(file_);
        if (writer.SetInt("CurrentLevel", 2)) Crash();
    });
    ASSERT_EQ(signal, SIGKILL);
    // The reader was open before the other process wrote, so it must not answer with the 1 it
    // stored itself.
    EXPECT_EQ(reader.GetInt("CurrentLevel"), 2);
}

}  // namespace
