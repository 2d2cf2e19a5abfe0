/*
 * Turns material JSON into Material objects and back, and holds the one shared grey UI material.
 * LoadAsset parses a file and lets ReadJson lay its values over the defaults of a new material, so
 * a key left out keeps its default.
 */
#include "platform/render/Material.h"

#include <spdlog/spdlog.h>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/render/ProceduralTexture.h"
#include "platform/resources/JsonTypes.h"

namespace engine {

namespace {
// An unknown name logs a warning and returns the caller's value, so a typo leaves the shading as
// it was.
Shading ShadingFromName(const std::string& s, Shading def) {
    if (s == "flat") return Shading::Flat;
    if (s == "smooth") return Shading::Smooth;
    if (s == "unlit") return Shading::Unlit;
    spdlog::warn("unknown shading '{}'", s);
    return def;
}
const char* ShadingName(Shading s) {
    switch (s) {
        case Shading::Flat:
            return "flat";
        case Shading::Smooth:
            return "smooth";
        case Shading::Unlit:
            return "unlit";
    }
    return "flat";
}
}  // namespace

std::shared_ptr<Material> Material::LoadAsset(const std::string& file, std::string_view path) {
    std::ifstream in(file);
    // With exceptions turned off here, a missing or malformed file gives a discarded value, which
    // the check below turns into null.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        spdlog::error("material '{}' is not a JSON object", path);
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    // Set before ReadJson, so that a "name" key in the file can replace the path.
    m->name = std::string(path);
    m->ReadJson(j);
    return m;
}

void Material::ReadJson(const nlohmann::json& j) {
    if (j.contains("color")) color = j["color"].get<Color>();
    if (j.contains("shading")) shading = ShadingFromName(j["shading"].get<std::string>(), shading);
    transparent = j.value("transparent", transparent);
    grayscale = j.value("grayscale", grayscale);
    if (j.contains("mainTextureOffset")) mainTextureOffset = j["mainTextureOffset"].get<Vector2>();
    if (j.contains("mainTextureScale")) mainTextureScale = j["mainTextureScale"].get<Vector2>();
    // Only an object describes a texture to create. The plain name that ToJson writes is skipped,
    // and the current texture stays.
    if (j.contains("texture") && j["texture"].is_object())
        mainTexture = ProceduralTexture::Create(j["texture"]);
    if (j.contains("name")) name = j["name"].get<std::string>();
}

nlohmann::json Material::ToJson() const {
    nlohmann::json j;
    j["color"] = color;
    j["shading"] = ShadingName(shading);
    j["transparent"] = transparent;
    j["grayscale"] = grayscale;
    j["mainTextureOffset"] = mainTextureOffset;
    j["mainTextureScale"] = mainTextureScale;
    if (!name.empty()) j["name"] = name;
    if (mainTexture) j["texture"] = mainTexture->name;
    return j;
}

std::shared_ptr<const Material> Material::UiGray() {
    // Built once, on the first call. Callers share this instance, hence the pointer to const.
    static const std::shared_ptr<const Material> gray = [] {
        auto m = std::make_shared<Material>();
        m->shading = Shading::Unlit;
        m->transparent = true;
        m->grayscale = true;
        m->name = "UIGray";
        return m;
    }();
    return gray;
}

}  // namespace engine
