#pragma once
// A component that legacy Animation clips can drive by property name (a UI
// graphic's "alpha", say). Components implement it next to Component.
#include <string_view>

namespace engine {

class AnimatedFloatTarget {
public:
    virtual ~AnimatedFloatTarget() = default;
    // True when the property is this component's.
    virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;
};

}  // namespace engine
