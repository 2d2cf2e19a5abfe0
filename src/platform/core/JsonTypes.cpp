/*
 * Converts colours, vectors and quaternions to and from JSON arrays; colours can also be read from
 * hex text. Writing sends each number through CleanFloat, and reading checks the shape before it
 * takes any value, throwing a JSON type error when it does not fit.
 */
#include "platform/core/JsonTypes.h"

#include <cstdio>

namespace engine {

// Rounds to six significant digits by way of text: 0.1f widened to double is 0.100000001490116,
// which prints as "0.1" and is written that way. Large values lose digits too, 1234567 becoming
// 1234570. NaN and infinity turn into 0, as JSON has no number for them.
double CleanFloat(double v) {
    if (!std::isfinite(v)) return 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    double r = std::strtod(buf, nullptr);
    return r == 0 ? 0 : r;  // no negative zero
}

namespace {
float HexByte(const std::string& s, size_t at) {
    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.f;
}
}  // namespace

void to_json(nlohmann::json& j, const Color& c) {
    j = nlohmann::json::array({CleanFloat(c.r), CleanFloat(c.g), CleanFloat(c.b), CleanFloat(c.a)});
}

void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The length test comes first, so s[0] exists, and the digit test lets HexByte parse
        // without failing. "#FF8000" gives 1, 128/255 (about 0.502), 0 and an alpha of 1.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            throw nlohmann::json::type_error::create(302, "colour text must be #RRGGBB or #RRGGBBAA: " + s,
                                                     &j);
        c = Color(HexByte(s, 1), HexByte(s, 3), HexByte(s, 5), s.size() == 9 ? HexByte(s, 7) : 1.f);
        return;
    }
    // Three entries mean an opaque colour; those past the fourth are ignored.
    if (!j.is_array() || j.size() < 3)
        throw nlohmann::json::type_error::create(302, "colour must be [r, g, b(, a)] or a #hex text", &j);
    c = Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
              j.size() > 3 ? j[3].get<float>() : 1.f);
}

}  // namespace engine

namespace nlohmann {
namespace {
template <int N, class V>
void ToArray(json& j, const V& v) {
    j = json::array();
    for (int i = 0; i < N; ++i) j.push_back(engine::CleanFloat(v[i]));
}
template <int N, class V>
void FromArray(const json& j, V& v, const char* what) {
    if (!j.is_array() || j.size() != static_cast<size_t>(N))
        throw json::type_error::create(
            302,
            std::string(what) + " must be an array of " + std::to_string(N) + " numbers, got " + j.dump(),
            &j);
    for (int i = 0; i < N; ++i) v[i] = j[static_cast<size_t>(i)].get<float>();
}
}  // namespace

void adl_serializer<glm::vec2>::to_json(json& j, const glm::vec2& v) {
    ToArray<2>(j, v);
}
void adl_serializer<glm::vec2>::from_json(const json& j, glm::vec2& v) {
    FromArray<2>(j, v, "a 2D vector");
}
void adl_serializer<glm::vec3>::to_json(json& j, const glm::vec3& v) {
    ToArray<3>(j, v);
}
void adl_serializer<glm::vec3>::from_json(const json& j, glm::vec3& v) {
    FromArray<3>(j, v, "a 3D vector");
}
void adl_serializer<glm::vec4>::to_json(json& j, const glm::vec4& v) {
    ToArray<4>(j, v);
}
void adl_serializer<glm::vec4>::from_json(const json& j, glm::vec4& v) {
    FromArray<4>(j, v, "a 4D vector");
}
// Written by member name, so the order in JSON is x, y, z, w however glm stores the quaternion.
void adl_serializer<glm::quat>::to_json(json& j, const glm::quat& q) {
    j = json::array(
        {engine::CleanFloat(q.x), engine::CleanFloat(q.y), engine::CleanFloat(q.z), engine::CleanFloat(q.w)});
}
void adl_serializer<glm::quat>::from_json(const json& j, glm::quat& q) {
    glm::vec4 v;
    FromArray<4>(j, v, "a quaternion");
    // The glm constructor takes w first: the identity [0, 0, 0, 1] becomes quat(1, 0, 0, 0).
    q = glm::quat(v.w, v.x, v.y, v.z);
}
}  // namespace nlohmann
