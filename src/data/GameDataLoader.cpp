/*
 * Turns the text of each JSON table into typed records, checks them, and only then replaces the
 * matching static holders in GameDataManager. The Load methods work in local containers first, so
 * a table that fails its checks leaves the old contents of its holders as they were. Later tables
 * lean on earlier ones: level and boss waves look up actor ids, and weapon level lists look up
 * weapon records, so the order in LoadAll matters. The prefab checks run last and read back what
 * was stored. The helpers report a fault through Fail, which puts the table path first in the
 * message.
 */
#include "data/GameDataLoader.h"

#include <string>

#include "data/DataLoadError.h"
#include "platform/resources/Resources.h"

namespace {

using nlohmann::json;

// Being noreturn lets callers such as Parse end on a call to it without a return value of their
// own.
[[noreturn]] void Fail(std::string_view path, const std::string& what) {
    throw DataLoadError(std::string(path) + ": " + what);
}

json Parse(std::string_view path, std::string_view text) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        Fail(path, std::string("malformed JSON: ") + e.what());
    }
}

// Converts one JSON value and rethrows a conversion error with the table and record added, for
// example "Datas/Levels: record 3: ...". T appears only in the return type, so callers must name
// it.
template <class T>
T ReadRecord(std::string_view path, const json& j, const std::string& record) {
    try {
        return j.get<T>();
    } catch (const std::exception& e) {
        Fail(path, "record " + record + ": " + e.what());
    }
}

// Stops at the first bad record, so the caller gets either the whole table or an exception. An
// empty array is accepted here; a holder filled from it stays empty, and LoadAll will read that
// table again on its next call.
template <class T>
std::vector<T> ReadArray(std::string_view path, std::string_view text) {
    const json root = Parse(path, text);
    if (!root.is_array()) Fail(path, "the table must be a JSON array");
    std::vector<T> records;
    records.reserve(root.size());
    // The zero-based position in the file serves as the record name in messages.
    for (std::size_t i = 0; i < root.size(); ++i)
        records.push_back(ReadRecord<T>(path, root[i], std::to_string(i)));
    return records;
}

// The result must be kept in a named variable while its items() are walked, because items() only
// refers to the object. An object holds each key once, so the ids taken from it are unique.
json ParseObject(std::string_view path, std::string_view text) {
    json root = Parse(path, text);
    if (!root.is_object()) Fail(path, "the table must be a JSON object keyed by id");
    return root;
}

// No level of a real game spawns this many enemies from one stream; more is a typing slip.
constexpr int kMaxStreamTotal = 1000;

// Needs ActorInfos to be loaded, since each entry's Actor is looked up there. A level without
// waves is refused, while a wave without entries passes. Wave and entry numbers in the messages
// count from 0.
void CheckActors(std::string_view path, const std::vector<LevelInfo>& levels) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].SpawnInfos.empty()) Fail(path, "record " + std::to_string(i) + ": has no waves");
        for (std::size_t w = 0; w < levels[i].SpawnInfos.size(); ++w) {
            for (std::size_t e = 0; e < levels[i].SpawnInfos[w].size(); ++e) {
                const SpawnInfo& entry = levels[i].SpawnInfos[w][e];
                const std::string where = "record " + std::to_string(i) + ", wave " + std::to_string(w) +
                                          ", entry " + std::to_string(e);
                if (entry.Total < 0) Fail(path, where + ": negative Total " + std::to_string(entry.Total));
                if (entry.Total > kMaxStreamTotal)
                    Fail(path, where + ": Total " + std::to_string(entry.Total) + " is more than " +
                                   std::to_string(kMaxStreamTotal) + " enemies in one stream");
                if (entry.Interval < 0.f)
                    Fail(path, where + ": negative Interval " + std::to_string(entry.Interval));
                // FileBossLibrary later looks up the same ids with at(), so an unknown one has to
                // be caught here, where the message can still name the wave and entry.
                if (GameDataManager::ActorInfos.count(entry.Actor) == 0)
                    Fail(path, where + ": unknown Actor \"" + entry.Actor + "\"");
            }
        }
    }
}

// A table needs at least one layout in each of the three size bands; an empty table already fails
// on library 0.
void CheckLibraries(std::string_view path, const std::vector<std::vector<int>>& library) {
    for (std::size_t k = 0; k < library.size(); ++k)
        if (library[k].empty()) Fail(path, "no layout falls into library " + std::to_string(k));
}

// Both bounds belong to the middle library. With 6 and 8, a size of 5 gives 0, sizes 6 to 8 give
// 1, and 9 gives 2.
int LibraryOf(int size, int firstMiddle, int lastMiddle) {
    if (size < firstMiddle) return 0;
    return size <= lastMiddle ? 1 : 2;
}

// Checks one weapon and adds it to the three containers of the caller, which publishes them only
// after every record has passed.
void AddWeapon(std::string_view path, std::size_t index, const WeaponInfo& weapon,
               std::vector<std::string>& ids, std::map<std::string, WeaponInfoPtr>& infos,
               std::map<int, std::vector<WeaponInfoPtr>>& bySlot) {
    const std::string record = std::to_string(index);
    if (weapon.ID.empty()) Fail(path, "record " + record + ": missing ID");
    const std::string named = "record " + record + " (\"" + weapon.ID + "\")";
    if (weapon.ReloadDuration < 0.f) Fail(path, named + ": negative ReloadDuration");
    if (weapon.Coins < 0 || weapon.Diamond < 0) Fail(path, named + ": negative price");
    if (weapon.UnlockLevel < 0) Fail(path, named + ": negative UnlockLevel");
    if (weapon.FireCount < 0) Fail(path, named + ": negative FireCount");
    // The keys of DefaultWeaponBySlot define which slots exist, so a new slot must be added there
    // before a weapon can use it.
    for (int slot : weapon.SlotLimit) {
        if (GameDataManager::DefaultWeaponBySlot.count(slot) == 0)
            Fail(path, named + ": SlotLimit " + std::to_string(slot) + " is no weapon slot");
    }
    // One record is shared by the id map and the slot lists, so a later change to it shows in
    // both.
    auto ptr = std::make_shared<WeaponInfo>(weapon);
    // emplace keeps the first record and reports false when the id is already there, which is how
    // a repeated id is found.
    if (!infos.emplace(weapon.ID, ptr).second)
        Fail(path, "record " + record + ": repeated ID \"" + weapon.ID + "\"");
    // Keeps the file order, which the map loses by sorting on the id. CheckWeaponResources relies
    // on it to name the right record number.
    ids.push_back(weapon.ID);
    for (int slot : weapon.SlotLimit) bySlot[slot].push_back(ptr);
}

void CheckLevelList(std::string_view path, const std::string& id,
                    const std::vector<WeaponLevelInfo>& levels) {
    const auto weapon = GameDataManager::WeaponInfos.find(id);
    if (weapon == GameDataManager::WeaponInfos.end())
        Fail(path, "weapon \"" + id + "\": not in Datas/Weapons");
    if (levels.empty()) Fail(path, "weapon \"" + id + "\": has no levels");
    // Zero points means the weapon has no ReloadAnimationPercent, and then the magazine size is
    // not limited by it.
    const std::size_t points = weapon->second->ReloadAnimationPercent.size();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string record = "weapon \"" + id + "\", level " + std::to_string(i);
        // ComputeWeaponMaxima divides by Reload, so zero must never get through.
        if (!(levels[i].Reload > 0.f)) Fail(path, record + ": Reload must be above 0");
        if (levels[i].Ammo < 0)
            Fail(path, record + ": negative magazine of " + std::to_string(levels[i].Ammo));
        if (levels[i].Coins < 0 || levels[i].Diamond < 0) Fail(path, record + ": negative price");
        // A magazine may use at most one entry per round: with 8 entries, Ammo 8 passes and 9
        // fails.
        if (points > 0 && static_cast<std::size_t>(std::max(levels[i].Ammo, 0)) > points) {
            Fail(path, record + ": magazine of " + std::to_string(levels[i].Ammo) +
                           " rounds, but its ReloadAnimationPercent has only " + std::to_string(points) +
                           " entries");
        }
    }
}

// Reads the stored tables, so both must be in place. at() finds each id because CheckLevelList has
// refused level lists of unknown weapons.
void ComputeWeaponMaxima() {
    int maxAmmo = 0;
    double maxAttack = 0.0;
    float maxReload = 0.f;
    for (const auto& [id, levels] : GameDataManager::WeaponLevelInfos) {
        const float duration = GameDataManager::WeaponInfos.at(id)->ReloadDuration;
        for (const WeaponLevelInfo& level : levels) {
            maxAmmo = std::max(maxAmmo, level.Ammo);
            maxAttack = std::max(maxAttack, level.Attack);
            // Reload divides the duration, so a smaller value means a longer reload: a duration of
            // 2 with Reload 0.5 gives 4, and with Reload 2 gives 1.
            maxReload = std::max(maxReload, duration / level.Reload);
        }
    }
    GameDataManager::WeaponMaxAmmo = maxAmmo;
    GameDataManager::WeaponMaxAttack = maxAttack;
    GameDataManager::WeaponMaxReload = maxReload;
}

// Only a missing resource fails here; an empty one goes on to Parse, which rejects it as malformed
// JSON.
std::string LoadResource(std::string_view path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) Fail(path, "resource is missing");
    return std::move(*text);
}

// Joins prefix and name into the content path, so "Weapons/" and "Gun" look for
// Weapons/Gun.prefab. An empty name passes, so a caller that needs one must check for it first.
void RequirePrefab(std::string_view table, const std::string& record, std::string_view what,
                   const std::string& prefix, const std::string& name) {
    if (name.empty()) return;
    const std::string path = prefix + name;
    if (!engine::Resources::Resolve(path, ".prefab"))
        Fail(table, record + ": the " + std::string(what) + " " + path + ".prefab is missing");
}

}  // namespace

void GameDataLoader::LoadAll() {
    // Noted before loading, because afterwards the holder is no longer empty and could not tell
    // whether this call read the table.
    const bool scenes = GameDataManager::SceneInfos.empty();
    if (scenes) LoadSceneData(LoadResource(SceneDataPath));
    if (GameDataManager::ActorInfos.empty()) LoadActors(LoadResource(ActorsPath));
    if (GameDataManager::LevelInfos.empty()) LoadLevels(LoadResource(LevelsPath));
    if (GameDataManager::BossInfos.empty()) LoadBoss(LoadResource(BossPath));
    const bool weapons = GameDataManager::WeaponInfos.empty();
    if (weapons) LoadWeapons(LoadResource(WeaponsPath));
    if (GameDataManager::WeaponLevelInfos.empty()) LoadWeaponLvUp(LoadResource(WeaponLvUpPath));
    // Only tables read by this call are checked against the content; one that was already filled
    // is left alone.
    if (scenes) CheckSceneResources();
    if (weapons) CheckWeaponResources();
}

void GameDataLoader::CheckWeaponResources() {
    const auto& ids = GameDataManager::WeaponIds;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const WeaponInfo& weapon = *GameDataManager::WeaponInfos.at(ids[i]);
        const std::string record = "record " + std::to_string(i) + " (\"" + weapon.ID + "\")";
        RequirePrefab(WeaponsPath, record, "model", "Weapons/", weapon.PrefabName);
        RequirePrefab(WeaponsPath, record, "crosshair", "UIPrefab/CrossHair/", weapon.CrossHair);
    }
}

void GameDataLoader::CheckSceneResources() {
    const auto& scenes = GameDataManager::SceneInfos;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string record = "record " + std::to_string(i) + " (\"" + scenes[i].ScenePrefabPath + "\")";
        // RequirePrefab would let an empty name pass, but a scene cannot do without its path.
        if (scenes[i].ScenePrefabPath.empty()) Fail(SceneDataPath, record + ": missing ScenePrefabPath");
        RequirePrefab(SceneDataPath, record, "scene", "", scenes[i].ScenePrefabPath);
    }
}

void GameDataLoader::LoadSceneData(std::string_view text) {
    GameDataManager::SceneInfos = ReadArray<SceneInfo>(SceneDataPath, text);
}

void GameDataLoader::LoadActors(std::string_view text) {
    const json root = ParseObject(ActorsPath, text);
    std::map<std::string, ActorInfo> actors;
    for (const auto& [id, value] : root.items())
        actors.emplace(id, ReadRecord<ActorInfo>(ActorsPath, value, "\"" + id + "\""));
    GameDataManager::ActorInfos = std::move(actors);
}

void GameDataLoader::LoadLevels(std::string_view text) {
    std::vector<LevelInfo> levels = ReadArray<LevelInfo>(LevelsPath, text);
    CheckActors(LevelsPath, levels);
    // The library holds indexes into levels, so it is built before the vector is moved away, and
    // the two are stored together to keep the indexes matching.
    std::vector<std::vector<int>> library = FileLevelLibrary(levels);
    CheckLibraries(LevelsPath, library);
    GameDataManager::LevelInfos = std::move(levels);
    GameDataManager::RandomSubLevelLibrary = std::move(library);
}

void GameDataLoader::LoadBoss(std::string_view text) {
    std::vector<LevelInfo> bosses = ReadArray<LevelInfo>(BossPath, text);
    // Must come before FileBossLibrary, which takes every actor id as known.
    CheckActors(BossPath, bosses);
    std::vector<std::vector<int>> library = FileBossLibrary(bosses);
    CheckLibraries(BossPath, library);
    GameDataManager::BossInfos = std::move(bosses);
    GameDataManager::RandomBossLevelLibrary = std::move(library);
}

void GameDataLoader::LoadWeapons(std::string_view text) {
    const std::vector<WeaponInfo> records = ReadArray<WeaponInfo>(WeaponsPath, text);
    std::vector<std::string> ids;
    std::map<std::string, WeaponInfoPtr> infos;
    std::map<int, std::vector<WeaponInfoPtr>> bySlot;
    for (std::size_t i = 0; i < records.size(); ++i)
        AddWeapon(WeaponsPath, i, records[i], ids, infos, bySlot);
    for (auto& [slot, list] : bySlot) {
        // The stable sort keeps file order among equal levels: UnlockLevel 5, 1, 5 becomes 1, 5, 5
        // with the earlier 5 still ahead.
        std::stable_sort(list.begin(), list.end(), [](const WeaponInfoPtr& a, const WeaponInfoPtr& b) {
            return a->UnlockLevel < b->UnlockLevel;
        });
    }
    GameDataManager::WeaponIds = std::move(ids);
    GameDataManager::WeaponInfos = std::move(infos);
    GameDataManager::WeaponDicBySlot = std::move(bySlot);
}

void GameDataLoader::LoadWeaponLvUp(std::string_view text) {
    const json root = ParseObject(WeaponLvUpPath, text);
    std::map<std::string, std::vector<WeaponLevelInfo>> lists;
    for (const auto& [id, value] : root.items()) {
        auto levels =
            ReadRecord<std::vector<WeaponLevelInfo>>(WeaponLvUpPath, value, "weapon \"" + id + "\"");
        CheckLevelList(WeaponLvUpPath, id, levels);
        lists.emplace(id, std::move(levels));
    }
    // Stored first, because ComputeWeaponMaxima works from the holder and not from the local map.
    GameDataManager::WeaponLevelInfos = std::move(lists);
    ComputeWeaponMaxima();
}

std::vector<std::vector<int>> GameDataLoader::FileLevelLibrary(const std::vector<LevelInfo>& levels) {
    std::vector<std::vector<int>> library(3);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Counts the entries of the first wave, not the enemies they spawn: 7 entries go to
        // library 1 whatever their Total. The test for no waves keeps a direct call from indexing
        // an empty list.
        const int n = levels[i].SpawnInfos.empty() ? 0 : static_cast<int>(levels[i].SpawnInfos[0].size());
        library[static_cast<std::size_t>(LibraryOf(n, 6, 8))].push_back(static_cast<int>(i));
    }
    return library;
}

std::vector<std::vector<int>> GameDataLoader::FileBossLibrary(const std::vector<LevelInfo>& bosses) {
    std::vector<std::vector<int>> library(3);
    for (std::size_t i = 0; i < bosses.size(); ++i) {
        // Sums over all waves and skips actors that are not bosses. Boss entries with Total 2 and
        // 3 in different waves make 5, which is library 1.
        int total = 0;
        for (const auto& wave : bosses[i].SpawnInfos)
            for (const SpawnInfo& entry : wave)
                if (GameDataManager::ActorInfos.at(entry.Actor).IsBoss) total += entry.Total;
        library[static_cast<std::size_t>(LibraryOf(total, 4, 8))].push_back(static_cast<int>(i));
    }
    return library;
}
