#pragma once
// A state machine asset for the Animator, stored as text "<path>.controller":
//   { "parameters": [ { "name": "Shoot", "type": "Trigger" },
//                     { "name": "Speed_f", "type": "Float", "default": 1 } ],
//     "layers": [ { "name": "Base Layer", "weight": 1, "ikPass": true, "defaultState": "Idle",
//       "states": [ { "name": "Idle", "clip": "Avatars/Clips/Zombie_Idle", "speed": 1, "loop": true,
//                     "behaviours": [ { "type": "PlaySoundScript", "soundClip": "Sounds/Roar" } ] } ],
//       "transitions": [ { "from": "Idle", "to": "Walk",                // "from": "Any State" too
//                          "conditions": [ { "parameter": "Walk_b", "mode": "If" } ],
//                          "hasExitTime": false, "exitTime": 0.9,
//                          "duration": 0.1, "offset": 0, "canTransitionToSelf": true } ] } ] }
// A state's "clip" may also be a clip object written in place (see AnimationClip).
// Transition durations are normalized to the source state's length; condition
// modes are If, IfNot (bools and triggers), Greater, Less, Equals, NotEqual.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;  // index into the controller's parameters
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;  // normalized to the source state's length
    float offset = 0;    // normalized start time in the destination
    bool canTransitionToSelf = true;
};

struct AnimatorBehaviourEntry {
    std::string type;
    nlohmann::json fields;
};

struct AnimatorStateDef {
    std::string name;
    int nameHash = 0;
    std::string clipPath;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    bool loop = false;
    std::vector<AnimatorBehaviourEntry> behaviours;
    // Seconds of clip time in one pass; a state without a clip lasts one second.
    float clipLength() const;
};

struct AnimatorLayerDef {
    std::string name;
    float weight = 1;
    bool ikPass = false;
    int defaultState = 0;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;  // any-state ones first, then in file order
};

class AnimatorController {
public:
    static constexpr const char* kAssetExtension = ".controller";
    static std::shared_ptr<AnimatorController> LoadAsset(const std::string& file, std::string_view path);
    // Throws std::runtime_error for unknown states, parameters or modes.
    static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& j, std::string name);
    static int StringToHash(std::string_view name);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayerDef>& layers() const { return layers_; }
    int FindParameter(std::string_view name) const;
    // Accepts "State" and "Layer Name.State".
    int FindState(int layer, std::string_view name) const;

private:
    void ParseParameters(const nlohmann::json& j);
    AnimatorLayerDef ParseLayer(const nlohmann::json& j) const;
    AnimatorTransition ParseTransition(const AnimatorLayerDef& layer, const nlohmann::json& j) const;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayerDef> layers_;
};

}  // namespace engine
