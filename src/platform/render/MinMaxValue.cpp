/*
 * Stores a range as a bare number when both ends are equal and as a pair otherwise, and reads
 * either form.
 */
#include "platform/render/MinMaxValue.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonTypes.h"

namespace engine {

void to_json(nlohmann::json& j, const MinMaxValue& v) {
    if (v.min == v.max)
        j = CleanFloat(v.min);
    else
        j = nlohmann::json::array({CleanFloat(v.min), CleanFloat(v.max)});
}

void from_json(const nlohmann::json& j, MinMaxValue& v) {
    if (j.is_array()) {
        v.min = j.at(0).get<float>();
        // [3] reads as the constant 3; an empty array already throws above.
        v.max = j.size() > 1 ? j.at(1).get<float>() : v.min;
    } else {
        v.min = v.max = j.get<float>();
    }
}

}  // namespace engine
