#pragma once
// Settings of the configurable joint.
#include <nlohmann/json.hpp>

namespace engine {

enum class ConfigurableJointMotion { Locked, Limited, Free };
enum class JointProjectionMode { None, PositionAndRotation };
enum class RotationDriveMode { XYAndZ, Slerp };

NLOHMANN_JSON_SERIALIZE_ENUM(ConfigurableJointMotion, {{ConfigurableJointMotion::Locked, "Locked"},
                                                       {ConfigurableJointMotion::Limited, "Limited"},
                                                       {ConfigurableJointMotion::Free, "Free"}})
NLOHMANN_JSON_SERIALIZE_ENUM(JointProjectionMode,
                             {{JointProjectionMode::None, "None"},
                              {JointProjectionMode::PositionAndRotation, "PositionAndRotation"}})
NLOHMANN_JSON_SERIALIZE_ENUM(RotationDriveMode,
                             {{RotationDriveMode::XYAndZ, "XYAndZ"}, {RotationDriveMode::Slerp, "Slerp"}})

// A limit in degrees (angular) or metres (linear).
struct SoftJointLimit {
    float limit = 0;
    float bounciness = 0;
    bool operator==(const SoftJointLimit&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SoftJointLimit, limit, bounciness)

// A spring toward the target rotation: torque = spring × angle (radians) −
// damper × relative angular velocity, capped at maximumForce.
struct JointDrive {
    float positionSpring = 0;
    float positionDamper = 0;
    float maximumForce = 3.4e38f;
    bool operator==(const JointDrive&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(JointDrive, positionSpring, positionDamper, maximumForce)

}  // namespace engine
