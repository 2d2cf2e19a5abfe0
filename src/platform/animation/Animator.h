#pragma once
// Plays an AnimatorController on its object's bones: per layer a state machine
// driven by parameters, cross-fades, clip events sent as messages to the object,
// state behaviours, a humanoid bone map and an IK pass. The AnimationSystem
// advances every enabled Animator in the animation phase of the frame (after
// Update and the routines, before LateUpdate), on game time times `speed`.
//
// The IK pass: for each layer with ikPass, after the pose is sampled, the object
// gets the message "OnAnimatorIK" with the layer index (int); goals set then
// with SetIKPosition / SetIKRotation and their weights are solved on the humanoid
// limbs right after. Weights start at 0 for every layer's pass.
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorLayerPlayer.h"
#include "platform/animation/AnimatorParameters.h"
#include "platform/animation/AvatarIKGoal.h"
#include "platform/animation/HumanBodyBones.h"
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

class AnimatorController;
class StateMachineBehaviour;

class Animator : public Component, private AnimatorLayerPlayer::Listener {
    PM_COMPONENT(Animator)
public:
    // "Keep the time if the state already plays, else start it from 0."
    static constexpr float kKeepTime = std::numeric_limits<float>::quiet_NaN();

    float speed = 1;
    // HumanBodyBones name ("Hips", "LeftUpperLeg", ...) -> path below this object.
    std::map<std::string, std::string> humanBones;

    Animator();
    ~Animator() override;

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Replaces the controller and starts over from its default states with default parameters.
    void setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
    // Loads "<path>.controller" through Resources; false when it is missing or malformed.
    bool SetControllerPath(const std::string& path);

    // `layer` -1: the first layer that has the state. Unknown states are logged and ignored.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    // Fades to the state over `normalizedDuration` of the current state's length.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedTime = kKeepTime);

    // The same with the duration in seconds.
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                              float normalizedTime = kKeepTime);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of a cross-fade under way; empty otherwise.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    bool isHuman() const { return !humanBones.empty(); }
    Transform* GetBoneTransform(HumanBodyBones bone);

    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKHintPosition(AvatarIKGoal goal, const Vector3& hint);
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;

    // One step of `dt` seconds of game time; the AnimationSystem calls it.
    void Tick(float dt);
    // Finds the bones again (after the hierarchy under the object changed).
    void Rebind();

    void Reflect(Reflector& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A bone's pose before any clip touched it; every frame starts from it, so
    // fades and partial layers blend against it rather than against last frame.
    struct RestPose {
        Ref<Transform> bone;
        int channels = 0;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    struct IKGoalState {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        float positionWeight = 0, rotationWeight = 0;
        Vector3 hint{0, 0, 0};
        bool hasHint = false;
    };

    void OnStateEnter(int layer, int state) override;
    void OnStateExit(int layer, int state) override;
    void OnStateUpdate(int layer, int state) override;
    void OnClipEvent(const AnimationEvent& e) override;
    template <class Fn>
    void ForBehaviours(int layer, int state, Fn&& fn);
    void ApplyController(std::shared_ptr<const AnimatorController> controller);
    void CreateBehaviours();
    bool Resolve(std::string_view state, int& layer, int& index) const;
    void DispatchEvents();
    void BindBones();
    void RestoreRestPose();
    void RunIKPass(int layer);
    void SolveGoal(AvatarIKGoal goal);
    bool ValidLayer(int layer) const { return layer >= 0 && layer < static_cast<int>(layers_.size()); }

    std::shared_ptr<const AnimatorController> controller_;
    std::string controllerPath_;
    AnimatorParameters parameters_;
    std::vector<AnimatorLayerPlayer> layers_;
    std::vector<float> layerWeights_;
    // [layer][state] -> behaviours of that state, owned by this Animator.
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> behaviours_;
    std::vector<const AnimationEvent*> pendingEvents_;
    std::vector<RestPose> rest_;
    std::array<Ref<Transform>, kHumanBoneCount> boneCache_;
    bool bonesResolved_ = false;
    std::array<IKGoalState, kIKGoalCount> goals_;
    std::shared_ptr<const AnimatorController> pendingController_;
    bool ticking_ = false;
    bool swapPending_ = false;
    bool bindPending_ = false;
};

}  // namespace engine
