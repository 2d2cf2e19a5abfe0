#pragma once
// The aim tuning: named float settings kept in the key-value store with their
// defaults, the drag filter and the conversion of a drag into aim angles.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/MathTypes.h"

class SettingUtils {
public:
    static constexpr std::string_view YawAngleRate = "YawAngleRate";
    static constexpr std::string_view PitchAngleRate = "PitchAngleRate";
    static constexpr std::string_view YawAngleRateScoping = "YawAngleRateScoping";
    static constexpr std::string_view PitchAngleRateScoping = "PitchAngleRateScoping";
    static constexpr std::string_view PitchAngleLimit = "PitchAngleLimit";
    static constexpr std::string_view IgnoreDeltaXOnDrag = "IgnoreDeltaXOnDrag";
    static constexpr std::string_view IgnoreDeltaYOnDrag = "IgnoreDeltaYOnDrag";
    static constexpr std::string_view FreePerspectiveX = "FreePerspectiveX";
    static constexpr std::string_view FreePerspectiveY = "FreePerspectiveY";

    static SettingUtils& Instance();

    // Nothing in the game turns scoping on; while it is on the scoping rates apply.
    bool IsScoping = false;

    // The defaults, filled on first use from the screen width of that moment.
    static const std::map<std::string, float, std::less<>>& DefaultPrefsValueDic();
    // Refills the defaults from the current screen width (tests, a resized window).
    static void ResetDefaults();

    static float GetDefaultPrefsValue(std::string_view key);        // 0 for a key not in the table
    static float GetStoredValue(std::string_view key);              // the store's float, else the default
    static float GetStoredScale(std::string_view key);              // stored value / default
    static void SetStoredValue(std::string_view key, float scale);  // stores default * scale

    // Clamps a pitch to +-(PitchAngleLimit / 2).
    static float GetDragLimitAngle(float pitch);
    // Drops the minor component of a mostly straight drag.
    static engine::Vector2 GetDragDelta(engine::Vector2 delta);
    // Degrees of (pitch, yaw) for a drag of `delta` pixels at the current rates.
    engine::Vector2 Delta2Angle(engine::Vector2 delta) const;

private:
    SettingUtils() = default;
};
