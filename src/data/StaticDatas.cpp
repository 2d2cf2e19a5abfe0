#include "data/StaticDatas.h"

#include <cstdint>
#include <limits>
#include <type_traits>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "data/GameDataManager.h"
#include "platform/core/Reflector.h"
#include "platform/resources/NamedRoots.h"

namespace {

// Numbers as written in a file ("0", "0.1"); lists and maps as their JSON.
template <class T>
std::string ValueText(const T& value) {
    if constexpr (std::is_arithmetic_v<T>)
        return fmt::format("{}", value);
    else
        return nlohmann::json(value).dump();
}

template <class T>
std::string OutOfRange(const char* name, const T& value, const TunableRange& range) {
    return fmt::format("{} {} is outside its range ({})", name, ValueText(value), range.Text<T>());
}

// The incoming value when it is in range; otherwise the value in force, with one line.
template <class T>
void KeepField(const char* name, T& incoming, const T& current, const TunableRange& range, int& refused) {
    if (range.Holds(incoming)) return;
    spdlog::warn("configuration: {}; keeping {}", OutOfRange(name, incoming, range), ValueText(current));
    incoming = current;
    ++refused;
}

// The driver's read and write of one tunable: a value out of range is refused like a
// value of the wrong type, so the script line that set it fails.
template <class T>
void TunableField(engine::Reflector& r, const char* name, T& value, const TunableRange& range) {
    if (!r.reading()) {
        r.Field(name, value);
        return;
    }
    T candidate = value;
    r.Field(name, candidate);
    if (range.Holds(candidate))
        value = std::move(candidate);
    else
        r.Refuse(name, OutOfRange(name, candidate, range));
}

}  // namespace

int StaticDatas::LevelSucceedVideo() {
    if (_levelSucceedVideos.empty()) return std::numeric_limits<int>::max();
    const int size = static_cast<int>(_levelSucceedVideos.size());
    if (lastLevelSucceedVideosIndex < 0 || lastLevelSucceedVideosIndex >= size)
        lastLevelSucceedVideosIndex = 0;
    const int value = _levelSucceedVideos[static_cast<std::size_t>(lastLevelSucceedVideosIndex)];
    lastLevelSucceedVideosIndex += 1;
    if (lastLevelSucceedVideosIndex >= size) lastLevelSucceedVideosIndex = 0;
    return value;
}

int StaticDatas::KeepInRange(GameConfig& config) {
    int refused = 0;
#define PM_KEEP_FIELD(name, type, value, range) KeepField(#name, config.name, name, range, refused);
    PM_CONFIG_TUNABLES(PM_KEEP_FIELD)
#undef PM_KEEP_FIELD
    // The levels up to StartRandomLevel play fixed layouts, SubLevelCount each: they must
    // all be in the loaded layout table, or the first level past its end could not start.
    const std::size_t layouts = GameDataManager::LevelInfos.size();
    const auto fixed = static_cast<std::int64_t>(config.SubLevelCount) * config.StartRandomLevel;
    if (layouts > 0 && fixed > static_cast<std::int64_t>(layouts)) {
        spdlog::warn(
            "configuration: SubLevelCount {} and StartRandomLevel {} need {} fixed layouts, the table has "
            "{}; "
            "keeping {} and {}",
            config.SubLevelCount, config.StartRandomLevel, fixed, layouts, SubLevelCount, StartRandomLevel);
        config.SubLevelCount = SubLevelCount;
        config.StartRandomLevel = StartRandomLevel;
        ++refused;
    }
    return refused;
}

void StaticDatas::Apply(const GameConfig& config) {
    GameConfig checked = config;
    KeepInRange(checked);
#define PM_APPLY_FIELD(name, type, value, range) name = checked.name;
    PM_CONFIG_TUNABLES(PM_APPLY_FIELD)
#undef PM_APPLY_FIELD
    // A shorter list would leave the cursor past its end.
    if (lastLevelSucceedVideosIndex >= static_cast<int>(_levelSucceedVideos.size())) {
        lastLevelSucceedVideosIndex = 0;
    }
}

GameConfig StaticDatas::InForce() {
    GameConfig config;
#define PM_IN_FORCE_FIELD(name, type, value, range) config.name = name;
    PM_CONFIG_TUNABLES(PM_IN_FORCE_FIELD)
#undef PM_IN_FORCE_FIELD
    return config;
}

GameConfig StaticDatas::BuiltInConfig() {
    GameConfig config;
#define PM_BUILT_IN_FIELD(name, type, value, range) config.name = value;
    PM_CONFIG_TUNABLES(PM_BUILT_IN_FIELD)
#undef PM_BUILT_IN_FIELD
    return config;
}

void StaticDatas::ResetToDefaults() {
#define PM_RESET_FIELD(name, type, value, range) name = value;
    PM_CONFIG_TUNABLES(PM_RESET_FIELD)
    PM_BUILT_IN_TUNABLES(PM_RESET_FIELD)
#undef PM_RESET_FIELD
    lastLevelSucceedVideosIndex = 0;
}

void StaticDatas::RegisterNamedRoot() {
    engine::NamedRoots::Register("StaticDatas", [](engine::Reflector& r) {
#define PM_DRIVER_FIELD(name, type, value, range) TunableField(r, #name, name, range);
        PM_CONFIG_TUNABLES(PM_DRIVER_FIELD)
        PM_BUILT_IN_TUNABLES(PM_DRIVER_FIELD)
#undef PM_DRIVER_FIELD
        // The tutorial's step table (built in, not a tunable).
        r.Field("GuideStaticDatas", GuideStaticDatas);
        r.Field("lastLevelSucceedVideosIndex", lastLevelSucceedVideosIndex);
    });
}
