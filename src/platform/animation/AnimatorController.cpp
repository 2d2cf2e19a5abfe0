/*
 * Turns controller JSON into parameters, layers, states and transitions that refer to each other
 * by index. LoadAsset reads the text and passes it to Parse, which takes the parameters first and
 * then each layer, where states come before transitions. That order is required, because
 * conditions and transitions look up names stored by the earlier steps. Malformed input throws;
 * LoadAsset turns the exception into a log entry and a null result, while a direct caller of Parse
 * has to handle it.
 */
#include "platform/animation/AnimatorController.h"

#include <spdlog/spdlog.h>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/animation/AnimationClip.h"
#include "platform/resources/Resources.h"

namespace engine {

// The first pair is also the fallback of this macro: a type string that is not listed reads as
// Float instead of failing.
NLOHMANN_JSON_SERIALIZE_ENUM(AnimatorParameterType, {{AnimatorParameterType::Float, "Float"},
                                                     {AnimatorParameterType::Int, "Int"},
                                                     {AnimatorParameterType::Bool, "Bool"},
                                                     {AnimatorParameterType::Trigger, "Trigger"}})

namespace {
// Stands for every source state in a transition's "from" and is also the default when "from" is
// absent.
constexpr std::string_view kAnyStateName = "Any State";

// The match is exact, including case. An unknown mode throws, which rejects the whole controller.
AnimatorConditionMode ParseMode(const std::string& s) {
    static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
    for (const auto& [name, mode] : kModes)
        if (s == name) return mode;
    throw std::runtime_error("unknown condition mode '" + s + "'");
}

AnimatorStateDef ParseState(const nlohmann::json& j) {
    AnimatorStateDef s;
    s.name = j.at("name").get<std::string>();
    s.nameHash = AnimatorController::StringToHash(s.name);
    s.speed = j.value("speed", 1.f);
    // A clip is a resource path, or written out in place (small controllers, tests).
    if (j.contains("clip") && j["clip"].is_object()) {
        s.clip = AnimationClip::Parse(j["clip"], s.name);
    } else {
        s.clipPath = j.value("clip", "");
        if (!s.clipPath.empty()) s.clip = Resources::Load<AnimationClip>(s.clipPath);
    }
    // The state's own "loop" wins over the clip's setting; without either, the state does not
    // loop.
    s.loop = j.value("loop", s.clip ? s.clip->loop() : false);
    for (const auto& b : j.value("behaviours", nlohmann::json::array())) {
        nlohmann::json fields = b;
        // What is left after "type" is removed are the behaviour's own fields, which the Animator
        // later feeds to its Reflect.
        fields.erase("type");
        s.behaviours.push_back({b.at("type").get<std::string>(), std::move(fields)});
    }
    return s;
}
}  // namespace

// Never returns 0, so the length can be used as a divisor: a state without a clip counts as 1
// second and an empty clip as a millisecond.
float AnimatorStateDef::clipLength() const {
    if (!clip) return 1.f;
    return clip->length() > 0 ? clip->length() : 1e-3f;
}

int AnimatorController::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    // The cast to unsigned char makes bytes above 127 hash alike whether char is signed or not.
    // The product wraps at 32 bits by design, which unsigned arithmetic permits.
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(h);
}

std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(const std::string& file,
                                                                  std::string_view path) {
    std::ifstream in(file);
    std::stringstream text;
    // A file that cannot be opened leaves the text empty; the JSON parser rejects that, so it ends
    // in the same error path as bad syntax.
    text << in.rdbuf();
    try {
        return Parse(nlohmann::json::parse(text.str()), std::string(path));
    } catch (const std::exception& e) {
        spdlog::error("animator controller {}: {}", file, e.what());
        return nullptr;
    }
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const nlohmann::json& j, std::string name) {
    auto c = std::make_shared<AnimatorController>();
    c->name_ = std::move(name);
    // Parameters are optional but must be in place before the layers, as ParseTransition resolves
    // condition names against them.
    c->ParseParameters(j.value("parameters", nlohmann::json::array()));
    for (const auto& l : j.at("layers")) c->layers_.push_back(c->ParseLayer(l));
    if (c->layers_.empty()) throw std::runtime_error("a controller needs at least one layer");
    return c;
}

void AnimatorController::ParseParameters(const nlohmann::json& j) {
    for (const auto& p : j) {
        AnimatorParameter a;
        a.name = p.at("name").get<std::string>();
        a.type = p.at("type").get<AnimatorParameterType>();
        if (p.contains("default")) {
            // One default fills all three forms: 2.7 gives float 2.7, int 2 and bool true, while a
            // JSON true gives 0, 0 and true.
            a.defaultFloat = p["default"].is_boolean() ? 0.f : p["default"].get<float>();
            a.defaultInt = static_cast<int>(a.defaultFloat);
            a.defaultBool = p["default"].is_boolean() ? p["default"].get<bool>() : a.defaultFloat != 0;
        }
        parameters_.push_back(std::move(a));
    }
}

// Reads one layer. The states must be complete before the default state and the transitions, which
// are stored as indices into them.
AnimatorLayerDef AnimatorController::ParseLayer(const nlohmann::json& j) const {
    AnimatorLayerDef layer;
    layer.name = j.value("name", "Base Layer");
    layer.weight = j.value("weight", 1.f);
    layer.ikPass = j.value("ikPass", false);
    for (const auto& s : j.at("states")) layer.states.push_back(ParseState(s));
    if (layer.states.empty()) throw std::runtime_error("layer '" + layer.name + "' has no states");
    if (j.contains("defaultState")) {
        const std::string def = j["defaultState"].get<std::string>();
        auto it = std::find_if(layer.states.begin(), layer.states.end(),
                               [&](const auto& s) { return s.name == def; });
        if (it == layer.states.end()) throw std::runtime_error("unknown default state '" + def + "'");
        layer.defaultState = static_cast<int>(it - layer.states.begin());
    }
    // Transitions from any state are put ahead of the others, and each group keeps its file order.
    // A to B, Any to C, B to A becomes Any to C, A to B, B to A.
    std::vector<AnimatorTransition> fromStates;
    for (const auto& t : j.value("transitions", nlohmann::json::array())) {
        AnimatorTransition tr = ParseTransition(layer, t);
        (tr.from == AnimatorTransition::kAnyState ? layer.transitions : fromStates).push_back(std::move(tr));
    }
    layer.transitions.insert(layer.transitions.end(), fromStates.begin(), fromStates.end());
    return layer;
}

// Resolves the state and parameter names of one transition to indices and throws on any name it
// cannot find.
AnimatorTransition AnimatorController::ParseTransition(const AnimatorLayerDef& layer,
                                                       const nlohmann::json& j) const {
    auto stateIndex = [&](const std::string& n) {
        for (size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == n) return static_cast<int>(i);
        throw std::runtime_error("transition names unknown state '" + n + "' in layer '" + layer.name + "'");
    };
    AnimatorTransition t;
    const std::string from = j.value("from", std::string(kAnyStateName));
    // The reserved name is tested before the lookup, so a state that is itself called "Any State"
    // cannot be named as a source.
    t.from = from == kAnyStateName ? AnimatorTransition::kAnyState : stateIndex(from);
    t.to = stateIndex(j.at("to").get<std::string>());
    t.hasExitTime = j.value("hasExitTime", false);
    t.exitTime = j.value("exitTime", 1.f);
    t.duration = std::max(0.f, j.value("duration", 0.f));
    t.offset = j.value("offset", 0.f);
    t.canTransitionToSelf = j.value("canTransitionToSelf", true);
    for (const auto& c : j.value("conditions", nlohmann::json::array())) {
        AnimatorCondition cond;
        const std::string param = c.at("parameter").get<std::string>();
        cond.parameter = FindParameter(param);
        if (cond.parameter < 0) throw std::runtime_error("condition names unknown parameter '" + param + "'");
        cond.mode = ParseMode(c.value("mode", "If"));
        cond.threshold = c.value("threshold", 0.f);
        t.conditions.push_back(cond);
    }
    // Such a transition would have nothing to say when it should start, so it is refused at load
    // time.
    if (!t.hasExitTime && t.conditions.empty())
        throw std::runtime_error("a transition to '" + layer.states[static_cast<size_t>(t.to)].name +
                                 "' needs conditions or an exit time");
    return t;
}

// Returns the first match, or -1, which ParseTransition turns into an error.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Accepts the bare state name or one prefixed with its layer. An invalid layer and an unknown name
// both give -1; among equal names the first wins.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& l = layers_[static_cast<size_t>(layer)];
    // For layer "Base Layer", the name "Base Layer.Run" has its dot at index 10, so 11 characters
    // are dropped and "Run" is left. The size test comes first to keep that index inside the name.
    if (name.size() > l.name.size() && name.substr(0, l.name.size()) == l.name && name[l.name.size()] == '.')
        name.remove_prefix(l.name.size() + 1);
    for (size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
