/*
 * Reads clips from JSON and evaluates them at a given time. Parse sorts each curve's keys and the
 * events by time, and the lookups depend on that order. Malformed data throws while parsing, and
 * LoadAsset turns the exception into a logged error and a null result. For playback, a caller
 * first maps its running time with WrapTime, then passes the clip-local time to ApplyBone or
 * SampleFloat, which share one Sample template for all key types.
 */
#include "platform/animation/AnimationClip.h"

#include <spdlog/spdlog.h>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/Transform.h"

namespace engine {

namespace {

// Stable, so keys with equal times keep their order in the file. Two keys at 0.5 with values 1 and
// then 0 thus make a clean jump to 0 at that time. Events go through here too, which needs only a
// `time` field.
template <class Key>
void SortKeys(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Each key is [time, components...]; `n` components expected.
std::vector<float> Components(const nlohmann::json& key, size_t n, const char* what) {
    // Extra numbers are refused as well as missing ones, so a quaternion put under "rotation"
    // fails to load and is not misread.
    if (!key.is_array() || key.size() != n + 1)
        throw std::runtime_error(std::string(what) + " key needs a time and " + std::to_string(n) +
                                 " numbers");
    std::vector<float> v;
    for (const auto& x : key) v.push_back(x.get<float>());
    return v;
}

std::vector<VectorKey> ReadVectorKeys(const nlohmann::json& j, const char* what) {
    std::vector<VectorKey> keys;
    for (const auto& k : j) {
        const auto c = Components(k, 3, what);
        keys.push_back({c[0], {c[1], c[2], c[3]}});
    }
    SortKeys(keys);
    return keys;
}

// When a bone has both forms, the quaternions win and the Euler keys are not read.
std::vector<RotationKey> ReadRotationKeys(const nlohmann::json& bone) {
    std::vector<RotationKey> keys;
    if (bone.contains("quaternion"))
        for (const auto& k : bone["quaternion"]) {
            const auto c = Components(k, 4, "quaternion");
            // The file has x, y, z, w after the time, while the constructor takes w first, hence
            // `c[4]` in front. Normalizing lets rounded numbers in the file still give the unit
            // rotations that slerp needs.
            keys.push_back({c[0], glm::normalize(Quaternion(c[4], c[1], c[2], c[3]))});
        }
    else if (bone.contains("rotation"))
        for (const auto& k : bone["rotation"]) {
            const auto c = Components(k, 3, "rotation");
            keys.push_back({c[0], Quat::Euler(c[1], c[2], c[3])});
        }
    SortKeys(keys);
    return keys;
}

BoneCurve ReadBone(const nlohmann::json& j) {
    BoneCurve c;
    c.path = j.value("path", "");
    c.rotation = ReadRotationKeys(j);
    if (j.contains("position")) c.position = ReadVectorKeys(j["position"], "position");
    if (j.contains("scale")) c.scale = ReadVectorKeys(j["scale"], "scale");
    return c;
}

FloatCurve ReadFloat(const nlohmann::json& j) {
    FloatCurve c;
    c.path = j.value("path", "");
    // `at` throws when the property or the keys are missing, which rejects the whole clip; a
    // missing path just means the animated object itself.
    c.property = j.at("property").get<std::string>();
    for (const auto& k : j.at("keys")) {
        const auto v = Components(k, 1, "float");
        c.keys.push_back({v[0], v[1]});
    }
    SortKeys(c.keys);
    return c;
}

AnimationEvent ReadEvent(const nlohmann::json& j) {
    AnimationEvent e;
    e.time = j.at("time").get<float>();
    e.functionName = j.at("function").get<std::string>();
    // An event carries one argument. If several are given, string comes before float, and float
    // before int.
    if (j.contains("string")) {
        e.argument = AnimationEvent::Argument::String;
        e.stringParameter = j["string"].get<std::string>();
    } else if (j.contains("float")) {
        e.argument = AnimationEvent::Argument::Float;
        e.floatParameter = j["float"].get<float>();
    } else if (j.contains("int")) {
        e.argument = AnimationEvent::Argument::Int;
        e.intParameter = j["int"].get<int>();
    }
    return e;
}

// Index of the last key at or before `t` (keys sorted, at least two).
template <class Key>
size_t Segment(const std::vector<Key>& keys, float t) {
    // Finds the first key later than `t`; the one before it opens the segment. For keys at 0, 0.5
    // and 1 and `t` = 0.5 that is index 2, so the result is 1.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return static_cast<size_t>(std::max<std::ptrdiff_t>(0, (it - keys.begin()) - 1));
}

template <class Key, class Mix>
auto Sample(const std::vector<Key>& keys, float t, Mix mix) {
    // Needs at least one key. Handling both ends here also guarantees that `keys[i + 1]` exists
    // below, as `t` is then before the last key.
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    const size_t i = Segment(keys, t);
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    const float span = b.time - a.time;
    // For keys [0, 1] and [0.5, 0] at time 0.125 the fraction is 0.25 and the value 0.75.
    return mix(a.value, b.value, span > 0 ? (t - a.time) / span : 1.f);
}

Vector3 MixVector(const Vector3& a, const Vector3& b, float f) {
    return a + (b - a) * f;
}
Quaternion MixRotation(const Quaternion& a, const Quaternion& b, float f) {
    return glm::slerp(a, b, f);
}

}  // namespace

// The receiver must cast to exactly std::string, float or int, as std::any does not convert
// between them. An event without an argument gives an empty std::any.
std::any AnimationEvent::MessageArgument() const {
    switch (argument) {
        case Argument::String:
            return stringParameter;
        case Argument::Float:
            return floatParameter;
        case Argument::Int:
            return intParameter;
        case Argument::None:
            break;
    }
    return {};
}

std::shared_ptr<AnimationClip> AnimationClip::LoadAsset(const std::string& file, std::string_view path) {
    std::ifstream in(file);
    std::stringstream text;
    // A file that cannot be opened leaves the text empty, which the JSON parser rejects, so it
    // ends in the same error as a malformed one.
    text << in.rdbuf();
    try {
        // The part after the last slash: "UI/Anim/Popup" gives "Popup", and a path without a slash
        // is used whole. A "name" in the JSON overrides it.
        std::string name(
            path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1));
        return Parse(nlohmann::json::parse(text.str()), std::move(name));
    } catch (const std::exception& e) {
        spdlog::error("animation clip {}: {}", file, e.what());
        return nullptr;
    }
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const nlohmann::json& j, std::string name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name_ = j.value("name", name);
    clip->loop_ = j.value("loop", false);
    for (const auto& b : j.value("bones", nlohmann::json::array())) clip->bones_.push_back(ReadBone(b));
    for (const auto& f : j.value("floats", nlohmann::json::array())) clip->floats_.push_back(ReadFloat(f));
    for (const auto& e : j.value("events", nlohmann::json::array())) clip->events_.push_back(ReadEvent(e));
    SortKeys(clip->events_);
    // Without a stated length the clip lasts until its last key or event.
    float last = 0;
    // The keys are sorted, so the last one has the latest time. Rotations need their own loop
    // because their key type differs.
    for (const auto& b : clip->bones_)
        for (const auto* keys : {&b.position, &b.scale})
            if (!keys->empty()) last = std::max(last, keys->back().time);
    for (const auto& b : clip->bones_)
        if (!b.rotation.empty()) last = std::max(last, b.rotation.back().time);
    for (const auto& f : clip->floats_)
        if (!f.keys.empty()) last = std::max(last, f.keys.back().time);
    for (const auto& e : clip->events_) last = std::max(last, e.time);
    // A stated length wins even over later keys: with length 1 a key at 1.5 is never reached
    // through WrapTime, though it still shapes the segment leading to it.
    clip->length_ = j.value("length", last);
    if (clip->length_ < 0) throw std::runtime_error("negative length");
    return clip;
}

float AnimationClip::WrapTime(float time) const {
    // A clip without length is a single pose, and this also keeps Repeat from dividing by zero.
    // With length 1, time 2.5 becomes 0.5 when looping and 1 otherwise.
    if (length_ <= 0) return 0;
    if (!loop_) return Mathf::Clamp(time, 0, length_);
    return Mathf::Repeat(time, length_);
}

// A channel without keys leaves that part of the bone as it was, so a clip that only rotates does
// not reset positions. A full weight writes the sampled value without reading the bone's current
// one.
void AnimationClip::ApplyBone(const BoneCurve& c, float time, Transform& bone, float weight) {
    if (weight <= 0) return;
    const bool full = weight >= 1;
    if (!c.rotation.empty()) {
        const Quaternion q = Sample(c.rotation, time, MixRotation);
        bone.setLocalRotation(full ? q : glm::slerp(bone.localRotation(), q, weight));
    }
    if (!c.position.empty()) {
        const Vector3 p = Sample(c.position, time, MixVector);
        bone.setLocalPosition(full ? p : MixVector(bone.localPosition(), p, weight));
    }
    if (!c.scale.empty()) {
        const Vector3 s = Sample(c.scale, time, MixVector);
        bone.setLocalScale(full ? s : MixVector(bone.localScale(), s, weight));
    }
}

float AnimationClip::SampleFloat(const FloatCurve& c, float time) {
    // Sample must not get an empty list, so a curve without keys reads as 0.
    if (c.keys.empty()) return 0;
    return Sample(c.keys, time, [](float a, float b, float f) { return a + (b - a) * f; });
}

}  // namespace engine
