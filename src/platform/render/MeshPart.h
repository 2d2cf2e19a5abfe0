#pragma once
// One primitive of a composed model: a mesh kind placed at a local offset,
// rotation and scale inside its renderer, optionally in its own colour.
// JSON: {"mesh": "Sphere", "position": [x, y, z], "rotation": [ex, ey, ez],
//        "scale": [x, y, z], "color": "#RRGGBB"} (all but "mesh" optional).
#include <glm/mat4x4.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "platform/core/MathTypes.h"
#include "platform/render/Mesh.h"

namespace engine {

struct MeshPart {
    MeshKind mesh = MeshKind::Box;
    Vector3 position{0, 0, 0};
    Vector3 rotation{0, 0, 0};  // Euler degrees
    Vector3 scale{1, 1, 1};
    std::optional<Color> color;  // none: the material's colour

    // The part's placement inside its renderer: translate, rotate, scale.
    glm::mat4 LocalMatrix() const;
};

void to_json(nlohmann::json& j, const MeshPart& p);
void from_json(const nlohmann::json& j, MeshPart& p);

}  // namespace engine
