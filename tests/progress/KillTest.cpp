// A game killed at any moment of a save point keeps the previous save point or the new one,
// whole: never a mix of the two, never neither.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "ProgressTestSupport.h"
#include "common/PlayerState.h"
#include "progress/PlayerDataStore.h"

using engine::KeyValueStore;

namespace {

constexpr int kKills = 200;

std::string SceneId(int n) {
    return (n < 10 ? "Scenes_0" : "Scenes_") + std::to_string(n);
}

// Every saved field of save point `g` is a function of g, so a mix of two save points shows.
void FillSavePoint(PlayerState& state, int g) {
    state.currentLevel = g;
    state.Coin = g * 3;
    state.Diamond = g * 5;
    state.CurrentSceneName = SceneId(g % 18 + 1);
    state.IsRandomScene = g % 2 == 0;
    state.UnlockedSceneIds = {"Scenes_01", SceneId(g % 17 + 2)};
    state.PrefabBreakTimesDic = {{std::to_string(g), g}};
    state.CollectionRewardedIndexsDic = {{"C_01", {g % 3}}};
    state.GrandTotalEarning = g * 7;
    state.LastEarningCycleTime = 63810000000.0 + g + 0.5;
    state.NewRatePanelShowTimes = g % 4;
    state.SlotOwnedList = {1, g % 3};
    state.WeaponLevelDic = {{"1001", g % 9}, {"1012", g}};
    state.SlotWeaponIdDic[0] = g % 2 == 0 ? "1022" : "1003";
}

// The save point the store holds, or -1 when its fields do not all come from one save point.
int StoredSavePoint(const PlayerState& stored) {
    const int g = stored.currentLevel;
    PlayerState expected;
    FillSavePoint(expected, g);
    const bool whole = stored.Coin == expected.Coin && stored.Diamond == expected.Diamond &&
                       stored.CurrentSceneName == expected.CurrentSceneName &&
                       stored.IsRandomScene == expected.IsRandomScene &&
                       stored.UnlockedSceneIds == expected.UnlockedSceneIds &&
                       stored.PrefabBreakTimesDic == expected.PrefabBreakTimesDic &&
                       stored.CollectionRewardedIndexsDic == expected.CollectionRewardedIndexsDic &&
                       stored.GrandTotalEarning == expected.GrandTotalEarning &&
                       stored.LastEarningCycleTime == expected.LastEarningCycleTime &&
                       stored.NewRatePanelShowTimes == expected.NewRatePanelShowTimes &&
                       stored.SlotOwnedList == expected.SlotOwnedList &&
                       stored.WeaponLevelDic == expected.WeaponLevelDic &&
                       stored.SlotWeaponIdDic.at(0) == expected.SlotWeaponIdDic.at(0);
    return whole ? g : -1;
}

// The child: save points first, first + 1, ... each acknowledged on the pipe once stored.
[[noreturn]] void WriteSavePoints(const std::string& file, int first, int ackFd) {
    KeyValueStore store(file);
    GameMenu menu;
    PlayerDataStore::Load(menu.player, store);
    const int ready = -1;
    if (::write(ackFd, &ready, sizeof ready) != sizeof ready) ::_exit(4);
    for (int g = first;; ++g) {
        FillSavePoint(menu.player, g);
        if (!PlayerDataStore::Save(menu.player, store)) ::_exit(3);
        if (::write(ackFd, &g, sizeof g) != sizeof g) ::_exit(4);
    }
}

// The last save point the child acknowledged before it died.
int LastAcknowledged(int readFd, int previous) {
    int last = previous, g = 0;
    while (::read(readFd, &g, sizeof g) == sizeof g) {
        if (g >= 0) last = g;
    }
    return last;
}

// Waits for the writer's ready mark, so the kill lands among its save points.
void WaitUntilReady(int readFd) {
    int mark = 0;
    while (::read(readFd, &mark, sizeof mark) == sizeof mark && mark >= 0) {
    }
}

}  // namespace

class KillTest : public ProgressTest {};

TEST_F(KillTest, ASavePointSurvivesAKillWholeOrNotAtAll) {
    const std::string file = File("prefs.db");
    store_.reset();
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayUs(0, 12000);
    int acknowledged = 0;  // save points 1, 2, ... ; 0 = none stored yet
    int mixed = 0, lost = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            WriteSavePoints(file, acknowledged + 1, fds[1]);
        }
        ::close(fds[1]);
        // Most kills land among the save points; every tenth one during start-up.
        if (kill % 10 != 0) WaitUntilReady(fds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with " << WEXITSTATUS(status);
        acknowledged = LastAcknowledged(fds[0], acknowledged);
        ::close(fds[0]);

        KeyValueStore store(file);
        ASSERT_TRUE(store.IsOpen()) << "after kill " << kill;
        PlayerState loaded;
        PlayerDataStore::Load(loaded, store);
        const int stored =
            acknowledged == 0 && !store.HasKey(Texts::CurrentLevel) ? 0 : StoredSavePoint(loaded);
        if (stored < 0) ++mixed;
        // Stored and acknowledged, or stored and killed before the acknowledgement went out.
        if (stored >= 0 && stored != acknowledged && stored != acknowledged + 1) ++lost;
        acknowledged = std::max(acknowledged, stored);
    }
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(acknowledged, kKills / 4) << "the writer was killed too early to test much";
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
}
