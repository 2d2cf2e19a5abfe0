/*
 * Stores keys and evaluates them as a piecewise cubic, and converts curves to and from JSON. Keys
 * enter through AddKey, whether they come from the constructor, the factories or from_json, so the
 * list stays sorted with no two equal times. Evaluate depends on both: it finds its segment by
 * binary search and divides by the time between neighbours. LoadAsset parses a file, passes it
 * through from_json and turns an exception from there into a logged null.
 */
#include "platform/tween/AnimationCurve.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

namespace {
// A number that fits a float; read as a double first, so that a huge one is refused, not cast.
float ToFloat(const nlohmann::json& v) {
    const double d = v.get<double>();
    // 1e39 is finite as a double but above the float limit of about 3.4e38, so it throws here;
    // casting it would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        throw std::invalid_argument("a curve number must be finite, got " + v.dump());
    return static_cast<float>(d);
}

// JSON has no infinity: a stepped (infinite) tangent is written and read as null.
float Tangent(const nlohmann::json& t) {
    if (t.is_null() || (t.is_number_float() && std::isinf(t.get<double>())))
        return std::numeric_limits<float>::infinity();
    return ToFloat(t);
}

// Either infinity becomes null and reads back as the positive one; Evaluate only asks isinf, so
// the step plays the same.
nlohmann::json TangentJson(float t) {
    return std::isinf(t) ? nlohmann::json(nullptr) : nlohmann::json(t);
}

Keyframe KeyFromJson(const nlohmann::json& k) {
    Keyframe key;
    if (k.is_array()) {
        // With two entries the tangents keep Keyframe's default of 0.
        if (k.size() != 2 && k.size() != 4)
            throw std::invalid_argument("a key is [time, value] or [time, value, in, out], got " + k.dump());
        key.time = ToFloat(k[0]);
        key.value = ToFloat(k[1]);
        if (k.size() == 4) {
            key.inTangent = Tangent(k[2]);
            key.outTangent = Tangent(k[3]);
        }
        return key;
    }
    key.time = ToFloat(k.at("time"));
    key.value = ToFloat(k.at("value"));
    key.inTangent = k.contains("inTangent") ? Tangent(k["inTangent"]) : 0.f;
    key.outTangent = k.contains("outTangent") ? Tangent(k["outTangent"]) : 0.f;
    return key;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // From (0, 0) to (2, 1) the slope is 0.5 at both keys. Equal times get slope 0 instead of a
    // division by zero, and the second key then replaces the first.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

size_t AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keys_.insert(it, key);
    }
    return static_cast<size_t>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The returns above leave a time strictly between the first and last key, so both neighbours
    // exist. A time exactly on a key picks the segment that starts there.
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    const float m0 = a.outTangent, m1 = b.inTangent;
    // Must precede the polynomial, where infinity times a zero weight would give NaN.
    if (std::isinf(m0) || std::isinf(m1)) return a.value;  // a stepped segment
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time, so dt scales them to the segment. Linear's (0, 0) to (2, 1)
    // at time 0.5 has s = 0.25: 0.140625 + 0.15625 - 0.046875 = 0.25.
    return h00 * a.value + h10 * dt * m0 + h01 * b.value + h11 * dt * m1;
}

void to_json(nlohmann::json& j, const AnimationCurve& curve) {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : curve.keys())
        keys.push_back({k.time, k.value, TangentJson(k.inTangent), TangentJson(k.outTangent)});
    j = {{"keys", std::move(keys)}};
}

void from_json(const nlohmann::json& j, AnimationCurve& curve) {
    const nlohmann::json& keys = j.is_array() ? j : j.at("keys");
    if (!keys.is_array()) throw std::invalid_argument("a curve's \"keys\" must be a list");
    // Filled separately, so a bad key that throws leaves the caller's curve unchanged.
    AnimationCurve read;
    for (const auto& k : keys) {
        read.AddKey(KeyFromJson(k));
    }
    curve = std::move(read);
}

std::shared_ptr<AnimationCurve> AnimationCurve::LoadAsset(const std::string& file, std::string_view path) {
    std::ifstream in(file);
    // With exceptions off, bad JSON or a file that did not open gives a discarded value, reported
    // below.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    try {
        if (j.is_discarded()) throw std::runtime_error("not JSON");
        return std::make_shared<AnimationCurve>(j.get<AnimationCurve>());
    } catch (const std::exception& e) {
        spdlog::error("curve '{}': {}", path, e.what());
        return nullptr;
    }
}

}  // namespace engine
