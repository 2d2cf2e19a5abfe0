#include "player/SettingUtils.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/input/Screen.h"
#include "platform/storage/KeyValueStore.h"

using engine::KeyValueStore;
using engine::Vector2;

namespace {

using Table = std::map<std::string, float, std::less<>>;

// An empty optional means the table is not built yet, which delays reading the screen width until
// a default is first needed.
std::optional<Table>& Defaults() {
    static std::optional<Table> table;
    return table;
}

Table BuildDefaults() {
    // A width of zero or less is replaced by 1, so the divisions below stay valid.
    const int width = engine::Screen::width() > 0 ? engine::Screen::width() : 1;
    const int half = width / 2 > 0 ? width / 2 : 1;
    // The rates are degrees per pixel: at a width of 1920 the yaw rate is 60 / 1920 = 0.03125, so
    // a drag across the whole screen turns 60 degrees.
    return {
        {std::string(SettingUtils::YawAngleRate), 60.f / static_cast<float>(width)},
        {std::string(SettingUtils::PitchAngleRate), 60.f / static_cast<float>(width)},
        {std::string(SettingUtils::YawAngleRateScoping), 30.f / static_cast<float>(half)},
        {std::string(SettingUtils::PitchAngleRateScoping), 30.f / static_cast<float>(half)},
        {std::string(SettingUtils::PitchAngleLimit), 90.f},
        {std::string(SettingUtils::IgnoreDeltaXOnDrag), 0.1f},
        {std::string(SettingUtils::IgnoreDeltaYOnDrag), 0.1f},
        {std::string(SettingUtils::FreePerspectiveX), 50.f},
        {std::string(SettingUtils::FreePerspectiveY), 50.f},
    };
}

// What the store held for a key, and the store's change count when it was read.
struct Read {
    float value = 0.f;
    std::uint64_t changes = 0;
};

// The aim reads its rates every frame it turns; the store is asked again only after it changed.
std::map<std::string, Read, std::less<>>& ReadValues() {
    static std::map<std::string, Read, std::less<>> values;
    return values;
}

bool NearZero(float v) {
    return std::fabs(v) < 1e-6f;
}

}  // namespace

SettingUtils& SettingUtils::Instance() {
    static SettingUtils instance;
    return instance;
}

const std::map<std::string, float, std::less<>>& SettingUtils::DefaultPrefsValueDic() {
    if (!Defaults()) Defaults() = BuildDefaults();
    return *Defaults();
}

void SettingUtils::ResetDefaults() {
    Defaults() = BuildDefaults();
    ReadValues().clear();  // a key the store lacks read as the old default
}

float SettingUtils::GetDefaultPrefsValue(std::string_view key) {
    const auto& table = DefaultPrefsValueDic();
    const auto it = table.find(key);
    return it == table.end() ? 0.f : it->second;
}

float SettingUtils::GetStoredValue(std::string_view key) {
    KeyValueStore& store = KeyValueStore::Instance();
    auto& values = ReadValues();
    auto it = values.find(key);
    if (it != values.end() && it->second.changes == store.changes()) return it->second.value;
    const float def = GetDefaultPrefsValue(key);
    const float value = store.HasKey(key) ? store.GetFloat(key, def) : def;
    if (it == values.end()) it = values.emplace(std::string(key), Read{}).first;
    // Stamped after the reads: the store opening its file on first use counts as a change.
    it->second = {value, store.changes()};
    return value;
}

float SettingUtils::GetStoredScale(std::string_view key) {
    const float def = GetDefaultPrefsValue(key);
    // A key with a zero or unknown default has no meaningful scale and yields 0 instead of a
    // division by zero.
    return NearZero(def) ? 0.f : GetStoredValue(key) / def;
}

void SettingUtils::SetStoredValue(std::string_view key, float scale) {
    KeyValueStore::Instance().SetFloat(key, GetDefaultPrefsValue(key) * scale);  // read back on next use
}

float SettingUtils::GetDragLimitAngle(float pitch) {
    // The setting is the whole range, half of it on each side: with 90, a pitch of 60 becomes 45
    // and -60 becomes -45.
    const float half = GetStoredValue(PitchAngleLimit) / 2.f;
    return pitch < -half ? -half : (pitch > half ? half : pitch);
}

Vector2 SettingUtils::GetDragDelta(Vector2 delta) {
    const float dx = delta.x, dy = delta.y;
    // A drag already along one axis has nothing to drop, and returning here keeps the ratios below
    // from dividing by zero.
    if (dx * dx + dy * dy <= 0.f || NearZero(dx) || NearZero(dy)) return delta;
    const float tx = GetStoredValue(IgnoreDeltaXOnDrag);
    const float ty = GetStoredValue(IgnoreDeltaYOnDrag);
    // With thresholds of 0.1, a drag of (2, 40) has ratio 0.05 and becomes (0, 40), while (10, 10)
    // keeps both parts.
    if (std::fabs(delta.x) / std::fabs(delta.y) <= tx) delta.x = 0.f;
    // After x was dropped the ratio is infinite, so y stays.
    if (!NearZero(delta.x) && std::fabs(delta.y) / std::fabs(delta.x) <= ty) delta.y = 0.f;
    return delta;
}

Vector2 SettingUtils::Delta2Angle(Vector2 delta) const {
    const float yawRate = GetStoredValue(IsScoping ? YawAngleRateScoping : YawAngleRate);
    const float pitchRate = GetStoredValue(IsScoping ? PitchAngleRateScoping : PitchAngleRate);
    // The axes swap: vertical movement drives pitch and horizontal movement drives yaw. At 0.03125
    // degrees per pixel, a drag of (192, 96) gives pitch 3 and yaw 6.
    return {delta.y * pitchRate, delta.x * yawRate};
}
