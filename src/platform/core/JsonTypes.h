#pragma once
// JSON forms of the engine's value types: vectors as arrays, colours as
// [r, g, b, a] or "#RRGGBB[AA]", quaternions as [x, y, z, w].
#include <nlohmann/json.hpp>

#include "platform/core/MathTypes.h"

namespace engine {
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
// Rounds a float for readable, stable dumps (6 significant digits).
double CleanFloat(double v);
}  // namespace engine

namespace nlohmann {
template <>
struct adl_serializer<glm::vec2> {
    static void to_json(json& j, const glm::vec2& v);
    static void from_json(const json& j, glm::vec2& v);
};
template <>
struct adl_serializer<glm::vec3> {
    static void to_json(json& j, const glm::vec3& v);
    static void from_json(const json& j, glm::vec3& v);
};
template <>
struct adl_serializer<glm::vec4> {
    static void to_json(json& j, const glm::vec4& v);
    static void from_json(const json& j, glm::vec4& v);
};
template <>
struct adl_serializer<glm::quat> {
    static void to_json(json& j, const glm::quat& q);
    static void from_json(const json& j, glm::quat& q);
};
}  // namespace nlohmann
