/*
 * Picks the layouts for a level: regular ones first, the boss last. Low levels map straight to a
 * table index, while higher ones draw a library by weight and then an index from it. The caller's
 * recent lists are updated by each draw, so they carry history from one plan to the next. The
 * results point into GameDataManager's tables, which must stay in place while a plan is in use.
 */
#include "data/SubLevelPlanner.h"

#include <stdexcept>

#include "data/DataLoadError.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "platform/core/Random.h"

namespace {

// Rejects a library number outside the table as well as an empty library, so the planners never
// draw from an empty list.
const std::vector<int>& Library(const std::vector<std::vector<int>>& libraries, int k, const char* table) {
    if (k < 0 || k >= static_cast<int>(libraries.size()) || libraries[static_cast<std::size_t>(k)].empty()) {
        throw DataLoadError(std::string(table) + ": library " + std::to_string(k) + " has no layout to draw");
    }
    return libraries[static_cast<std::size_t>(k)];
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Relies on the integer Range excluding its upper bound, as an index equal to size() would be past
// the end.
int DrawFrom(const std::vector<int>& list) {
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

std::vector<PlannedSubLevel> SubLevelPlanner::Plan(int level, std::vector<int>& lastLevelIds,
                                                   std::vector<int>& lastBossIds) {
    std::vector<PlannedSubLevel> plan;
    // The recent list is updated between iterations, so later draws also try to avoid layouts
    // picked earlier in this plan.
    for (int c = 0; c < StaticDatas::SubLevelCount; ++c) plan.push_back(PlanRegular(level, c, lastLevelIds));
    plan.push_back(PlanBoss(level, lastBossIds));
    return plan;
}

PlannedSubLevel SubLevelPlanner::PlanRegular(int level, int c, std::vector<int>& lastLevelIds) {
    const auto& levels = GameDataManager::LevelInfos;
    int index = 0;
    if (level <= StaticDatas::StartRandomLevel) {
        // With SubLevelCount 2, level 3 uses indices 4 and 5: 0 + 2 * 2 and 1 + 2 * 2.
        index = c + StaticDatas::SubLevelCount * (level - 1);
    } else {
        const auto& lib =
            Library(GameDataManager::RandomSubLevelLibrary, GetRandomLibraryIndex(level), "Datas/Levels");
        // A library of 6 with a limit of 20 gives 6, which bounds both the redraws and the
        // remembered ids.
        const int maxLast = std::min(StaticDatas::MaxLastLevelCount, static_cast<int>(lib.size()));
        index = GetRandomId(lib, lastLevelIds, maxLast);
    }
    // Covers authored indices beyond the table, library entries that point outside it, and the
    // negative index a level of 0 can give.
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        throw DataLoadError("Datas/Levels: level " + std::to_string(level) + " needs layout " +
                            std::to_string(index) + ", the table has " + std::to_string(levels.size()));
    }
    return {&levels[static_cast<std::size_t>(index)], false, index, std::to_string(index)};
}

PlannedSubLevel SubLevelPlanner::PlanBoss(int level, std::vector<int>& lastBossIds) {
    const auto& bosses = GameDataManager::BossInfos;
    int index = 0;
    // The table size also limits the authored range: with 3 bosses and a limit of 5, level 4 is
    // already drawn at random.
    if (level <= std::min(static_cast<int>(bosses.size()), StaticDatas::BossLevelStartRandomLevel)) {
        index = level - 1;
    } else {
        const auto& lib =
            Library(GameDataManager::RandomBossLevelLibrary, GetRandomLibraryIndex(level), "Datas/Boss");
        const int maxLast = std::min(StaticDatas::MaxLastBossCount, static_cast<int>(lib.size()));
        index = GetRandomId(lib, lastBossIds, maxLast);
    }
    if (index < 0 || index >= static_cast<int>(bosses.size())) {
        throw DataLoadError("Datas/Boss: level " + std::to_string(level) + " needs layout " +
                            std::to_string(index) + ", the table has " + std::to_string(bosses.size()));
    }
    return {&bosses[static_cast<std::size_t>(index)], true, index, "BOSS_" + std::to_string(index)};
}

int SubLevelPlanner::GetRandomLibraryIndex(int level) {
    const auto& dic = GameDataManager::RandomSubLevelDic;
    if (dic.empty()) return 0;
    // Takes the first row whose key reaches the level, so rows must be in ascending order. With
    // keys 10 and 20, level 12 uses row 20, and so does level 25 through the fallback below.
    auto row =
        std::find_if(dic.begin(), dic.end(), [level](const auto& entry) { return entry.first >= level; });
    if (row == dic.end()) row = std::prev(dic.end());
    float total = 0.f;
    for (const auto& [library, weight] : row->second) total += weight;
    // Weights need not add up to 1. With weights 1, 2, 1 the total is 4, and r = 2.5 passes the
    // first running sum, 1, and stops at the second, 3.
    const float r = engine::Random::Range(0.f, total);
    float running = 0.f;
    for (const auto& [library, weight] : row->second) {
        running += weight;
        if (r <= running) return library;
    }
    return 0;
}

int SubLevelPlanner::GetRandomId(const std::vector<int>& idnexList, std::vector<int>& lastIds,
                                 int maxLastCount) {
    if (idnexList.empty()) throw std::out_of_range("GetRandomId: the library is empty");
    int pick = DrawFrom(idnexList);
    if (!lastIds.empty() && maxLastCount > 0) {
        // The bound ends the loop even when every id is recent, in which case a repeat is
        // accepted. A limit of 3 means at most 4 draws.
        for (int redraws = 0; redraws < maxLastCount && Contains(lastIds, pick); ++redraws)
            pick = DrawFrom(idnexList);
    }
    lastIds.push_back(pick);
    // New ids go to the back, so the front is the oldest. A limit of 0 removes the pick just
    // added.
    if (static_cast<int>(lastIds.size()) > maxLastCount) lastIds.erase(lastIds.begin());
    return pick;
}
