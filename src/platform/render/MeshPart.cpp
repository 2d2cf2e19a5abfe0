/*
 * Places a part inside its renderer and converts it to and from JSON, leaving out the colour when
 * the part has none.
 */
#include "platform/render/MeshPart.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/JsonTypes.h"

namespace engine {

glm::mat4 MeshPart::LocalMatrix() const {
    // Each step multiplies on the right, so a vertex is scaled first and moved last: x = 0.5 with
    // scale 2 and position 1 ends at 2.
    glm::mat4 m = glm::translate(glm::mat4(1.f), position);
    m *= glm::mat4_cast(Quat::Euler(rotation));
    return glm::scale(m, scale);
}

void to_json(nlohmann::json& j, const MeshPart& p) {
    j = nlohmann::json{{"mesh", std::string(Mesh::KindName(p.mesh))},
                       {"position", p.position},
                       {"rotation", p.rotation},
                       {"scale", p.scale}};
    if (p.color) j["color"] = *p.color;
}

void from_json(const nlohmann::json& j, MeshPart& p) {
    // The one required key: at() throws when it is absent. Missing placement keys leave the part's
    // current values, whereas a missing colour clears it.
    p.mesh = Mesh::KindFromName(j.at("mesh").get<std::string>());
    if (j.contains("position")) p.position = j["position"].get<Vector3>();
    if (j.contains("rotation")) p.rotation = j["rotation"].get<Vector3>();
    if (j.contains("scale")) p.scale = j["scale"].get<Vector3>();
    if (j.contains("color"))
        p.color = j["color"].get<Color>();
    else
        p.color.reset();
}

}  // namespace engine
