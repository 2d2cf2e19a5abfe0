// Stored values of every key of the saved game, in every encoding the store can hold
// (int, float, text; the texts read as flags, lists, JSON and decimals): loading them
// never crashes, and what a load makes of them is a fixed point: saving it, loading
// that and saving again stores the very same values. A decimal text that parses
// formats back to the same number.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "common/Texts.h"
#include "data/GameDataLoader.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/PlayerDataStore.h"
#include "progress/StoredValues.h"
#include "ui/flow/GameMenu.h"

namespace {

using engine::KeyValueStore;

const std::string_view kKeys[] = {
    Texts::CurrentLevel,
    Texts::DiamondCount,
    Texts::PPKey_CoinCount,
    Texts::CurrentAvatarId,
    Texts::IsRandomScene,
    Texts::CurrentSceneName,
    Texts::CurrentSuperFireId,
    Texts::IsEnableVoice,
    Texts::IsEnableShake,
    Texts::IsGDPRAgreed,
    Texts::UnlockedAvatarIds,
    Texts::UnlockedSceneIds,
    Texts::UnlockedSuperFireIds,
    Texts::PrefabBreakTimes,
    Texts::CollectionRewardedTimes,
    Texts::PPKey_CurrentSelectedSlotId,
    Texts::PPKey_LastEarningCycleTime,
    Texts::PPKey_GrandTotalEarning,
    Texts::PPKey_IsAUTOFire,
    Texts::PPKey_HasChangedAUTOFire,
    Texts::PPKey_SlotWeaponIdDic,
    Texts::PPKey_SlotOwnedList,
    Texts::PPKey_WeaponOwnedList,
    Texts::PPKey_WeaponLevelDic,
    Texts::PPKey_GuideInfoDic,
    Texts::IsNewRateShown,
    Texts::NewRatePanelShowTimes,
};

KeyValueStore& Store() {
    static KeyValueStore* store = [] {
        const auto dir =
            std::filesystem::temp_directory_path() / ("pm_fuzz_store_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        auto* s = new KeyValueStore((dir / "prefs.db").string());
        return s;
    }();
    return *store;
}

// Pieces split at NUL bytes; piece i goes to key i. Its first byte picks how it is stored.
void WriteInput(KeyValueStore& store, std::string_view text) {
    KeyValueStore::Batch batch(store);
    store.DeleteAll();
    std::size_t key = 0;
    while (key < std::size(kKeys) && !text.empty()) {
        const std::size_t end = std::min(text.find('\0'), text.size());
        const std::string_view piece = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (piece.empty()) {
            ++key;
            continue;
        }
        const std::string value(piece.substr(1));
        switch (static_cast<unsigned char>(piece[0]) % 4) {
            case 0:
                store.SetInt(kKeys[key], static_cast<int>(std::strtoll(value.c_str(), nullptr, 10)));
                break;
            case 1:
                store.SetFloat(kKeys[key], std::strtof(value.c_str(), nullptr));
                break;
            case 2:
                store.SetString(kKeys[key], value);
                break;
            default:
                break;  // missing
        }
        ++key;
    }
}

// Every key's type and value as the store holds it now.
std::vector<std::string> Snapshot(KeyValueStore& store) {
    std::vector<std::string> values;
    for (std::string_view key : kKeys) {
        switch (store.TypeOf(key)) {
            case KeyValueStore::ValueType::Int:
                values.push_back("i" + std::to_string(store.GetInt(key)));
                break;
            case KeyValueStore::ValueType::Float:
                values.push_back("f" + std::to_string(store.GetFloat(key)));
                break;
            case KeyValueStore::ValueType::String:
                values.push_back("s" + store.GetString(key));
                break;
            case KeyValueStore::ValueType::None:
                values.push_back("-");
                break;
        }
        values.push_back("b" + store.GetString(StoredValues::BackupKey(key), "<none>"));
    }
    return values;
}

std::vector<std::string> LoadAndSave(KeyValueStore& store) {
    GameMenu flow;
    PlayerDataStore::Load(flow, store);
    if (!PlayerDataStore::Save(flow, store)) std::abort();
    return Snapshot(store);
}

void CheckDecimal(std::string_view text) {
    const auto value = StoredValues::ParseDecimal(text);
    if (!value) return;
    if (!std::isfinite(*value)) std::abort();
    const auto again = StoredValues::ParseDecimal(StoredValues::FormatDecimal(*value));
    if (!again) std::abort();
    // Fifteen significant digits keep every value the store writes; a longer text may round.
    const std::string reformatted = StoredValues::FormatDecimal(*again);
    if (reformatted != StoredValues::FormatDecimal(*value)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLogs();
    static const bool tables = [] {
        GameDataLoader::LoadAll();
        return true;
    }();
    (void)tables;
    const std::string_view text = AsText(data, size);
    CheckDecimal(text);
    KeyValueStore& store = Store();
    WriteInput(store, text);
    const std::vector<std::string> first = LoadAndSave(store);
    const std::vector<std::string> second = LoadAndSave(store);
    if (first != second) {
        // Snapshot holds two entries a key: its value, then its backup.
        for (std::size_t i = 0; i < first.size(); ++i)
            if (first[i] != second[i])
                std::fprintf(stderr, "%.*s%s: first save \"%s\", second save \"%s\"\n",
                             static_cast<int>(kKeys[i / 2].size()), kKeys[i / 2].data(),
                             i % 2 ? " (backup)" : "", first[i].c_str(), second[i].c_str());
        std::abort();
    }
    return 0;
}
