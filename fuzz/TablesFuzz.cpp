// The six data tables: any text either loads or is refused with DataLoadError;
// nothing else may escape, crash or hang. The first byte picks the table; the
// tables a later one depends on are loaded from the shipped content first.
#include "FuzzSupport.h"
#include "data/DataLoadError.h"
#include "data/GameDataLoader.h"
#include "data/GameDataManager.h"
#include "platform/resources/Resources.h"

namespace {
using Loader = void (*)(std::string_view);
struct Table {
    Loader load;
    bool needsActors;
    bool needsWeapons;
};
const Table kTables[] = {
    {&GameDataLoader::LoadSceneData, false, false}, {&GameDataLoader::LoadActors, false, false},
    {&GameDataLoader::LoadLevels, true, false},     {&GameDataLoader::LoadBoss, true, false},
    {&GameDataLoader::LoadWeapons, false, false},   {&GameDataLoader::LoadWeaponLvUp, false, true},
};

void LoadShipped(std::string_view path, Loader load) {
    const auto text = engine::Resources::LoadText(std::string(path));
    if (text) load(*text);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLogs();
    if (size == 0) return 0;
    const Table& table = kTables[data[0] % std::size(kTables)];
    GameDataManager::ClearLoadedTables();
    if (table.needsActors) LoadShipped(GameDataLoader::ActorsPath, &GameDataLoader::LoadActors);
    if (table.needsWeapons) LoadShipped(GameDataLoader::WeaponsPath, &GameDataLoader::LoadWeapons);
    try {
        table.load(AsText(data + 1, size - 1));
    } catch (const DataLoadError&) {
    }
    return 0;
}
