// Library weights, the draw that avoids recent layouts, and the sub-level list of a level.
#include <gtest/gtest.h>

#include <set>

#include "DataTestSupport.h"
#include "data/DataLoadError.h"
#include "data/GameDataLoader.h"
#include "data/SubLevelPlanner.h"
#include "platform/core/Random.h"

namespace {

// Collects the distinct libraries from 600 draws. The tests compare the whole set, so each
// possible library must turn up at least once; even one with a 1% chance would be missed in only
// about 0.2% of runs.
std::set<int> LibrariesDrawnAt(int level) {
    std::set<int> seen;
    for (int i = 0; i < 600; ++i) seen.insert(SubLevelPlanner::GetRandomLibraryIndex(level));
    return seen;
}

}  // namespace

// Seeds the generator with a fixed value so that random draws repeat from run to run. The two
// lists are the memory of recent picks that Plan updates; gtest builds a new fixture for each
// test, so they start empty.
class SubLevelPlannerTest : public DataStateTest {
protected:
    void SetUp() override {
        DataStateTest::SetUp();
        engine::Random::InitState(7);
    }

    void LoadTables(int bossCount) {
        GameDataLoader::LoadActors(kTwoActorsJson);
        // Layouts of 2, 7 and 10 first-wave entries in turn: every library has members.
        std::vector<std::string> levels;
        for (int i = 0; i < 12; ++i) levels.push_back(LayoutJson(i % 3 == 0 ? 2 : i % 3 == 1 ? 7 : 10));
        GameDataLoader::LoadLevels(JoinArray(levels));
        // Taken in turn, the totals belong to libraries 0, 1, 2, 0, 1, 2. At least three bosses
        // are therefore needed to leave no library empty, and four give library 0 the indexes 0
        // and 3.
        const int totals[] = {1, 5, 10, 2, 6, 12};
        std::vector<std::string> bosses;
        for (int i = 0; i < bossCount; ++i) {
            bosses.push_back(std::string(R"({"SpawnInfos":[[)") + SpawnJson("301", totals[i % 6]) + "]]}");
        }
        const std::string boss = JoinArray(bosses);
        GameDataLoader::LoadBoss(boss);
    }

    std::vector<int> lastLevels_;
    std::vector<int> lastBosses_;
};

TEST_F(SubLevelPlannerTest, LibraryWeightsWidenWithTheLevel) {
    // 15 and 16 lie on either side of the border where library 1 joins in. By 36 all three are
    // drawn, and 500 shows that the low ones never drop out.
    EXPECT_EQ(LibrariesDrawnAt(15), (std::set<int>{0}));
    EXPECT_EQ(LibrariesDrawnAt(16), (std::set<int>{0, 1}));
    EXPECT_EQ(LibrariesDrawnAt(36), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(LibrariesDrawnAt(500), (std::set<int>{0, 1, 2}));
}

TEST_F(SubLevelPlannerTest, RandomIdAvoidsRecentLayoutsWithinItsBudget) {
    std::vector<int> last{4, 9};
    // Each pick is added at the end and the oldest entry leaves: {4, 9}, {9, 5}, {5, 5}, {5, 5}.
    // The only candidate is already recent from the second call on, so the redraw budget of 1 is
    // what ends the search.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SubLevelPlanner::GetRandomId({5}, last, 1), 5);
    EXPECT_EQ(last, (std::vector<int>{5, 5})) << "one oldest entry leaves per call";

    std::vector<int> empty;
    const int pick = SubLevelPlanner::GetRandomId({1, 2, 3}, empty, 0);
    EXPECT_TRUE(pick >= 1 && pick <= 3);
    EXPECT_TRUE(empty.empty()) << "with no memory the pick is forgotten at once";

    // Three of four layouts are recent: up to three redraws find the fresh one about
    // 68% of the time, a single draw only 25%.
    int fresh = 0;
    for (int i = 0; i < 400; ++i) {
        // Built anew each round because GetRandomId changes the list it is given.
        std::vector<int> recent{10, 11, 12};
        fresh += SubLevelPlanner::GetRandomId({10, 11, 12, 13}, recent, 3) == 13 ? 1 : 0;
        EXPECT_EQ(recent.size(), 3u);
    }
    // About 273 of 400 are expected, as 1 - 0.75^4 is roughly 0.684. A single draw would give
    // about 100 and endless redraws 400, so the two bounds catch both mistakes.
    EXPECT_GT(fresh, 220);
    EXPECT_LT(fresh, 330);
}

TEST_F(SubLevelPlannerTest, EarlyLevelsPlayTheAuthoredLayoutsInOrder) {
    LoadTables(6);
    // Level 3 with one sub-level takes index 2 from each table, and the names carry that
    // zero-based index. Info points into the static tables, so a plan must not be used after they
    // are reloaded.
    const auto plan = SubLevelPlanner::Plan(3, lastLevels_, lastBosses_);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].Info, &GameDataManager::LevelInfos[2]);
    EXPECT_EQ(plan[0].Name, "2");
    EXPECT_EQ(plan[1].Info, &GameDataManager::BossInfos[2]);
    EXPECT_EQ(plan[1].Name, "BOSS_2");
    // Layouts played in order are not remembered; only drawn ones enter the lists.
    EXPECT_TRUE(lastLevels_.empty());

    StaticDatas::SubLevelCount = 2;
    // Level 1 would use layouts 0 and 1, so level 2 continues with 2 and 3. The boss always
    // follows as one extra entry.
    const auto two = SubLevelPlanner::Plan(2, lastLevels_, lastBosses_);
    ASSERT_EQ(two.size(), 3u);
    EXPECT_EQ(two[0].Index, 2);
    EXPECT_EQ(two[1].Index, 3);
    EXPECT_TRUE(two[2].IsBoss);
}

TEST_F(SubLevelPlannerTest, LaterLevelsDrawFromTheLibraries) {
    LoadTables(4);
    // Only 4 boss layouts: level 5 already draws its boss although BossLevelStartRandomLevel is 5.
    const auto five = SubLevelPlanner::Plan(5, lastLevels_, lastBosses_);
    EXPECT_EQ(five[0].Index, 4);
    // One remembered boss shows that it was drawn, not taken in order.
    EXPECT_EQ(lastBosses_.size(), 1u);
    const auto& lib0 = GameDataManager::RandomBossLevelLibrary[0];
    EXPECT_NE(std::find(lib0.begin(), lib0.end(), five[1].Index), lib0.end())
        << "level 5 draws from library 0";

    for (int i = 0; i < 20; ++i) {
        // At level 40 both parts are drawn, so the index cannot be foreseen; the checks only tie
        // each name to the index that came out.
        const auto plan = SubLevelPlanner::Plan(40, lastLevels_, lastBosses_);
        EXPECT_EQ(plan[0].Name, std::to_string(plan[0].Index));
        EXPECT_EQ(plan[1].Name, "BOSS_" + std::to_string(plan[1].Index));
    }
    EXPECT_FALSE(lastLevels_.empty());
}

TEST_F(SubLevelPlannerTest, ALevelPastTheAuthoredTableFailsNamingIt) {
    LoadTables(6);
    StaticDatas::StartRandomLevel = 20;  // 20 authored levels wanted, 12 present
    // Raising StartRandomLevel keeps level 15 in the ordered range, where it needs index 14, but
    // the table ends at 11. It must throw instead of reading past the end.
    EXPECT_THROW(SubLevelPlanner::Plan(15, lastLevels_, lastBosses_), DataLoadError);
}
