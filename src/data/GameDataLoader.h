#pragma once
#include <string_view>
#include <vector>

#include "data/GameDataManager.h"

// The table loading step: reads the six data tables into GameDataManager once per
// process and builds the derived libraries, slot lists and maxima. Every fault
// (missing resource, malformed JSON, unknown actor, repeated weapon id, a short
// reload table, an empty library, a model, crosshair or scene missing from the
// content) throws DataLoadError naming the file and record.
class GameDataLoader {
public:
    static constexpr std::string_view SceneDataPath = "Datas/SceneData";
    static constexpr std::string_view ActorsPath = "Datas/Actors";
    static constexpr std::string_view LevelsPath = "Datas/Levels";
    static constexpr std::string_view BossPath = "Datas/Boss";
    static constexpr std::string_view WeaponsPath = "Datas/Weapons";
    static constexpr std::string_view WeaponLvUpPath = "Datas/WeaponLvUp";

    // Loads each table whose holder is still empty, in dependency order.
    static void LoadAll();

    // One table from its text; used by LoadAll and by tests with small fixtures.
    static void LoadSceneData(std::string_view text);
    static void LoadActors(std::string_view text);  // before Levels and Boss
    static void LoadLevels(std::string_view text);
    static void LoadBoss(std::string_view text);
    static void LoadWeapons(std::string_view text);
    static void LoadWeaponLvUp(std::string_view text);  // after Weapons

    // Every model, crosshair and battle scene the loaded weapon and scene tables name must
    // be a prefab in the content; an empty name (a blast record) names nothing. LoadAll
    // runs these on the tables it read; throws DataLoadError naming the table, the record
    // and the missing file.
    static void CheckWeaponResources();
    static void CheckSceneResources();

    // Library of each entry by the size of its first wave: <6, 6..8, >=9.
    static std::vector<std::vector<int>> FileLevelLibrary(const std::vector<LevelInfo>& levels);
    // Library of each entry by the total of its boss enemies: <4, 4..8, >=9.
    static std::vector<std::vector<int>> FileBossLibrary(const std::vector<LevelInfo>& bosses);
};
