#pragma once
// A clip: keyframed local rotations, positions and scales of bones (by path
// below the animated object), float property curves and timed events. Stored
// as text, "<path>.clip":
//   { "length": 1.0, "loop": true,
//     "bones": [ { "path": "Hips/Spine",
//                  "rotation": [[0, x, y, z], ...],          // euler degrees, or
//                  "quaternion": [[0, x, y, z, w], ...],
//                  "position": [[0, x, y, z], ...], "scale": [[0, x, y, z], ...] } ],
//     "floats": [ { "path": "", "property": "alpha", "keys": [[0, 1], [0.5, 0]] } ],
//     "events": [ { "time": 0.4, "function": "FootStep", "string": "left" } ] }
// Keys are linear between keyframes (rotations spherical) and hold their end values.
#include <any>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"

namespace engine {

class Transform;

struct VectorKey {
    float time;
    Vector3 value;
};
struct RotationKey {
    float time;
    Quaternion value;
};
struct FloatKey {
    float time;
    float value;
};

struct BoneCurve {
    std::string path;
    std::vector<RotationKey> rotation;
    std::vector<VectorKey> position;
    std::vector<VectorKey> scale;
};

struct FloatCurve {
    std::string path;
    std::string property;
    std::vector<FloatKey> keys;
};

struct AnimationEvent {
    enum class Argument { None, String, Float, Int };
    float time = 0;
    std::string functionName;
    Argument argument = Argument::None;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    // What the receiver of the message gets: the string, float or int, or nothing.
    std::any MessageArgument() const;
};

class AnimationClip {
public:
    static constexpr const char* kAssetExtension = ".clip";
    static std::shared_ptr<AnimationClip> LoadAsset(const std::string& file, std::string_view path);
    // Throws std::runtime_error for a malformed clip.
    static std::shared_ptr<AnimationClip> Parse(const nlohmann::json& j, std::string name);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<BoneCurve>& bones() const { return bones_; }
    const std::vector<FloatCurve>& floats() const { return floats_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Clip-local time for a playing time: wrapped for a looping clip, held at the end otherwise.
    float WrapTime(float time) const;
    // Writes the curve's channels at `time` into the bone, blending from its
    // current values by `weight` (1 replaces them).
    static void ApplyBone(const BoneCurve& curve, float time, Transform& bone, float weight);
    static float SampleFloat(const FloatCurve& curve, float time);
    // Calls `fire` for each event in the playing-time window (from, to], across
    // passes when `looping` (a state may loop a clip that does not, or the reverse).
    template <class Fn>
    void ForEachEvent(float from, float to, bool looping, Fn&& fire) const;

private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<BoneCurve> bones_;
    std::vector<FloatCurve> floats_;
    std::vector<AnimationEvent> events_;  // by time
};

template <class Fn>
void AnimationClip::ForEachEvent(float from, float to, bool looping, Fn&& fire) const {
    if (events_.empty() || to <= from) return;
    if (!looping || length_ <= 0) {
        for (const auto& e : events_)
            if (from < e.time && e.time <= to) fire(e);
        return;
    }
    const int first = static_cast<int>(std::floor(from / length_));
    const int last = static_cast<int>(std::floor(to / length_));
    for (int k = first; k <= last; ++k)
        for (const auto& e : events_) {
            const float at = static_cast<float>(k) * length_ + e.time;
            if (from < at && at <= to) fire(e);
        }
}

}  // namespace engine
