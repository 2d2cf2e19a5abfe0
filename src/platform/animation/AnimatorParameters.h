#pragma once
// Parameter values of one Animator, laid out as its controller declares them.
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController;
struct AnimatorCondition;
struct AnimatorTransition;

class AnimatorParameters {
public:
    void Reset(const AnimatorController* controller);
    // -1 (with a debug line) for a name the controller does not declare.
    int Index(std::string_view name) const;

    void SetFloat(int i, float v);
    void SetInt(int i, int v);
    void SetBool(int i, bool v);
    float GetFloat(int i) const;
    int GetInt(int i) const;
    bool GetBool(int i) const;

    bool Check(const AnimatorCondition& c) const;
    bool CheckAll(const AnimatorTransition& t) const;
    // A transition that fires uses up the triggers it tested.
    void ConsumeTriggers(const AnimatorTransition& t);

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    bool Valid(int i) const { return i >= 0 && i < static_cast<int>(values_.size()); }
    const AnimatorController* controller_ = nullptr;
    std::vector<Value> values_;
};

}  // namespace engine
