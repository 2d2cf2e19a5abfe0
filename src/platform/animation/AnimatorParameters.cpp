/*
 * Holds the live parameter values of one Animator and tests transition conditions against them.
 * Values sit at the same indices as the controller's parameters, so a condition's index reaches
 * both the value and its declared type. The layer player calls CheckAll first and ConsumeTriggers
 * only for the transition it takes.
 */
#include "platform/animation/AnimatorParameters.h"

#include <spdlog/spdlog.h>

#include "platform/animation/AnimatorController.h"

namespace engine {

// Keeps the controller pointer without owning it; Check reads types through it, so the controller
// must outlive its use here.
void AnimatorParameters::Reset(const AnimatorController* controller) {
    controller_ = controller;
    values_.clear();
    if (!controller) return;
    for (const auto& p : controller->parameters())
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

int AnimatorParameters::Index(std::string_view name) const {
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) spdlog::debug("animator: parameter '{}' does not exist", name);
    return i;
}

// Every kind keeps all three forms in step, so a float read of an int parameter works.
void AnimatorParameters::SetFloat(int i, float v) {
    // The int form drops the fraction, while the bool form tests the float: 0.5 is stored as 0.5,
    // 0 and true.
    if (Valid(i)) values_[static_cast<size_t>(i)] = {v, static_cast<int>(v), v != 0};
}
void AnimatorParameters::SetInt(int i, int v) {
    if (Valid(i)) values_[static_cast<size_t>(i)] = {static_cast<float>(v), v, v != 0};
}
void AnimatorParameters::SetBool(int i, bool v) {
    if (Valid(i)) values_[static_cast<size_t>(i)] = {v ? 1.f : 0.f, v ? 1 : 0, v};
}
float AnimatorParameters::GetFloat(int i) const {
    return Valid(i) ? values_[static_cast<size_t>(i)].f : 0.f;
}
int AnimatorParameters::GetInt(int i) const {
    return Valid(i) ? values_[static_cast<size_t>(i)].i : 0;
}
bool AnimatorParameters::GetBool(int i) const {
    return Valid(i) && values_[static_cast<size_t>(i)].b;
}

// An index out of range fails the condition in every mode, IfNot and NotEqual included.
bool AnimatorParameters::Check(const AnimatorCondition& c) const {
    if (!Valid(c.parameter)) return false;
    const Value& v = values_[static_cast<size_t>(c.parameter)];
    // An Int parameter set to 2.7 through SetFloat compares as 2. Bools and triggers compare as 1
    // or 0.
    const bool isInt =
        controller_->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
    const float x = isInt ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v.b;
        case AnimatorConditionMode::IfNot:
            return !v.b;
        case AnimatorConditionMode::Greater:
            return x > c.threshold;
        case AnimatorConditionMode::Less:
            return x < c.threshold;
        case AnimatorConditionMode::Equals:
            return x == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return x != c.threshold;
    }
    return false;
}

// No conditions counts as passed, which lets a transition depend on exit time alone.
bool AnimatorParameters::CheckAll(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions)
        if (!Check(c)) return false;
    return true;
}

// Goes through SetBool so that the float and int forms are cleared along with the bool.
void AnimatorParameters::ConsumeTriggers(const AnimatorTransition& t) {
    for (const auto& c : t.conditions)
        if (Valid(c.parameter) && controller_->parameters()[static_cast<size_t>(c.parameter)].type ==
                                      AnimatorParameterType::Trigger)
            SetBool(c.parameter, false);
}

}  // namespace engine
