/*
 * Keeps the shared list of enabled renderers in step with enabling, disabling and destruction, and
 * reads or writes the sorting keys and material common to concrete renderers.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Reflector.h"
#include "platform/resources/Resources.h"

namespace engine {

Renderer::~Renderer() {
    Unlist();
}

void Renderer::OnEnable() {
    if (!listed_) all_.push_back(this);
    listed_ = true;
}

void Renderer::OnDisable() {
    Unlist();
}

void Renderer::Unlist() {
    if (listed_) std::erase(all_, this);
    listed_ = false;
}

void Renderer::ReflectRenderer(Reflector& r) {
    r.Field("sortingLayerID", sortingLayerID);
    r.Field("sortingOrder", sortingOrder);
    if (r.writing()) {
        r.json()["material"] = material_.ToJson();
        return;
    }
    if (!r.input().contains("material")) return;
    const auto& m = r.input()["material"];
    if (m.is_string()) {
        // The asset's material is copied in; when the load gives nothing, the current material
        // stays.
        if (auto asset = Resources::Load<Material>(m.get<std::string>())) material_ = *asset;
    } else if (m.is_object()) {
        material_.ReadJson(m);
    }
}

}  // namespace engine
