#pragma once
// Padding inside a rectangle, in canvas units. JSON: [left, right, top, bottom]
// or {"left": .., "right": .., "top": .., "bottom": ..}.
#include <nlohmann/json.hpp>

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

inline void to_json(nlohmann::json& j, const RectOffset& o) {
    j = {o.left, o.right, o.top, o.bottom};
}
inline void from_json(const nlohmann::json& j, RectOffset& o) {
    if (j.is_array()) {
        o = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
        return;
    }
    o.left = j.value("left", 0.f);
    o.right = j.value("right", 0.f);
    o.top = j.value("top", 0.f);
    o.bottom = j.value("bottom", 0.f);
}

}  // namespace engine
