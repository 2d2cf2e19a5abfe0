#pragma once
// An easing curve of keys with tangents: between two keys the value follows a
// cubic Hermite segment (the left key's out-tangent, the right key's
// in-tangent, in value per unit of time); before the first key and after the
// last it holds their values. An infinite tangent makes a step. Assets are
// "<path>.curve" JSON, and components hold curves as fields in the same form:
//   {"keys": [[time, value, inTangent, outTangent], ...]}
//   {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}
// ([time, value] alone means flat tangents; a null tangent is infinite, a step.)
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    static constexpr const char* kAssetExtension = ".curve";
    static std::shared_ptr<AnimationCurve> LoadAsset(const std::string& file, std::string_view path);

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, smooth between.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    // Inserts a key in time order (a key at the same time is replaced); returns its index.
    size_t AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

// The JSON form above; a malformed key throws (std::invalid_argument or a JSON type error).
void to_json(nlohmann::json& j, const AnimationCurve& curve);
void from_json(const nlohmann::json& j, AnimationCurve& curve);

}  // namespace engine
