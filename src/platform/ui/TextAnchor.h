/*
 * Names the nine anchor positions, maps them to JSON strings and converts them to fractions. The
 * conversion relies on the enumerators running row by row, so their order must not change.
 */
#pragma once
// Where content sits inside a rectangle: three rows by three columns.
#include <nlohmann/json.hpp>

#include "platform/core/MathTypes.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A string that matches none of these reads as the first entry, UpperLeft.
NLOHMANN_JSON_SERIALIZE_ENUM(TextAnchor, {{TextAnchor::UpperLeft, "UpperLeft"},
                                          {TextAnchor::UpperCenter, "UpperCenter"},
                                          {TextAnchor::UpperRight, "UpperRight"},
                                          {TextAnchor::MiddleLeft, "MiddleLeft"},
                                          {TextAnchor::MiddleCenter, "MiddleCenter"},
                                          {TextAnchor::MiddleRight, "MiddleRight"},
                                          {TextAnchor::LowerLeft, "LowerLeft"},
                                          {TextAnchor::LowerCenter, "LowerCenter"},
                                          {TextAnchor::LowerRight, "LowerRight"}})

// x: 0 left, 0.5 centre, 1 right; y: 0 top, 0.5 middle, 1 bottom.
inline Vector2 AnchorFraction(TextAnchor a) {
    // The remainder gives the column and the quotient the row: LowerCenter is 7, so 7 % 3 = 1
    // gives x 0.5 and 7 / 3 = 2 gives y 1.
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
