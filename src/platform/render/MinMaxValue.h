#pragma once
// A number drawn uniformly from [min, max] each time it is used; a constant
// when both ends agree. JSON: a number (constant) or [min, max].
#include <nlohmann/json_fwd.hpp>

namespace engine {

struct MinMaxValue {
    float min = 0;
    float max = 0;
    MinMaxValue() = default;
    MinMaxValue(float v) : min(v), max(v) {}
    MinMaxValue(float lo, float hi) : min(lo), max(hi) {}
    // t in [0, 1] picks the point between the ends.
    float At(float t) const { return min + (max - min) * t; }
};

void to_json(nlohmann::json& j, const MinMaxValue& v);
void from_json(const nlohmann::json& j, MinMaxValue& v);

}  // namespace engine
