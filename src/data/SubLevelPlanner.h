#pragma once
#include <string>
#include <vector>

#include "data/LevelInfo.h"

// One sub-level chosen for play: the layout, its table and index, and its name
// ("12" for level-table index 12, "BOSS_3" for boss-table index 3).
struct PlannedSubLevel {
    const LevelInfo* Info = nullptr;
    bool IsBoss = false;
    int Index = 0;
    std::string Name;
};

// Turns a level number into the sub-levels to play: the authored layouts first,
// then layouts drawn from the size libraries while avoiding recently played ones.
class SubLevelPlanner {
public:
    // SubLevelCount regular sub-levels and the boss sub-level of level `level` (1-based).
    // lastLevelIds and lastBossIds are the battle world's recently played lists.
    static std::vector<PlannedSubLevel> Plan(int level, std::vector<int>& lastLevelIds,
                                             std::vector<int>& lastBossIds);

    // Library 0, 1 or 2 for a level, drawn by the weights of GameDataManager::RandomSubLevelDic.
    static int GetRandomLibraryIndex(int level);
    // One index of the library, redrawn (at most maxLastCount times) while it is recent;
    // the pick is then remembered in lastIds, which keeps at most maxLastCount entries.
    static int GetRandomId(const std::vector<int>& idnexList, std::vector<int>& lastIds, int maxLastCount);

private:
    static PlannedSubLevel PlanRegular(int level, int c, std::vector<int>& lastLevelIds);
    static PlannedSubLevel PlanBoss(int level, std::vector<int>& lastBossIds);
};
