/*
 * Converts materials to and from JSON and supplies the shared grey one. LoadAsset checks that the
 * file holds a JSON object, then ReadJson lays its fields over a fresh Material and hands the
 * named parameters to ReadProperties. Absent fields keep their values, so ReadJson can also patch
 * a material that is already set up.
 */
#include "platform/gfx/Material.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/JsonTypes.h"
#include "platform/gfx/ProceduralTexture.h"

namespace engine {

namespace {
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
// [x], [x, y], [x, y, z] or [x, y, z, w]; missing parts are 0.
Vector4 ToVector4(const nlohmann::json& a) {
    // The caller must pass at most four numbers, as ReadProperties checks: a longer array would
    // index past w.
    Vector4 v{0, 0, 0, 0};
    for (size_t i = 0; i < a.size(); ++i) v[static_cast<int>(i)] = a[i].get<float>();
    return v;
}
}  // namespace

std::shared_ptr<Material> Material::LoadAsset(const std::string& file, std::string_view path) {
    std::ifstream in(file);
    // With exceptions off, bad syntax gives a discarded value. A file that can't be opened reads
    // as empty input and ends in the same error below.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        spdlog::error("material '{}' is not a JSON object", path);
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    // Set before ReadJson, so the path is the default that a "name" in the file replaces.
    m->name = std::string(path);
    m->ReadJson(j);
    return m;
}

void Material::ReadJson(const nlohmann::json& j) {
    if (j.contains("color")) color = j["color"].get<Color>();
    // Passing the current shading as the fallback means an unknown name changes nothing.
    if (j.contains("shading")) shading = ShadingFromName(j["shading"].get<std::string>(), shading);
    transparent = j.value("transparent", transparent);
    grayscale = j.value("grayscale", grayscale);
    rim = j.value("rim", rim);
    if (j.contains("mainTextureOffset")) mainTextureOffset = j["mainTextureOffset"].get<Vector2>();
    if (j.contains("mainTextureScale")) mainTextureScale = j["mainTextureScale"].get<Vector2>();
    // Only an object counts as a recipe; any other form leaves mainTexture as it is.
    if (j.contains("texture") && j["texture"].is_object())
        mainTexture = ProceduralTexture::Create(j["texture"]);
    if (j.contains("name")) name = j["name"].get<std::string>();
    // Comes after the name is read, so that warnings about properties show the final name.
    if (const auto it = j.find("properties"); it != j.end() && it->is_object()) ReadProperties(*it);
}

void Material::ReadProperties(const nlohmann::json& props) {
    for (const auto& [key, value] : props.items()) {
        // A number fills x alone, so 0.25 is stored as (0.25, 0, 0, 0), and [1, 2] as (1, 2, 0,
        // 0). A rejected entry keeps the value it had before.
        if (value.is_number())
            SetFloat(key, value.get<float>());
        else if (value.is_array() && !value.empty() && value.size() <= 4 &&
                 std::all_of(value.begin(), value.end(), [](const auto& x) { return x.is_number(); }))
            SetVector(key, ToVector4(value));
        else
            spdlog::warn("material '{}': property '{}' must be a number or up to 4 numbers", name, key);
    }
}

nlohmann::json Material::ToJson() const {
    nlohmann::json j;
    j["color"] = color;
    j["shading"] = ShadingName(shading);
    j["transparent"] = transparent;
    j["grayscale"] = grayscale;
    // Left out at 0, which is what a fresh Material has anyway.
    if (rim != 0.f) j["rim"] = rim;
    j["mainTextureOffset"] = mainTextureOffset;
    j["mainTextureScale"] = mainTextureScale;
    if (!name.empty()) j["name"] = name;
    if (mainTexture) j["texture"] = mainTexture->name;
    if (!properties_.empty()) {
        nlohmann::json props = nlohmann::json::object();
        for (const auto& [key, v] : properties_) props[key] = v;
        j["properties"] = std::move(props);
    }
    return j;
}

std::shared_ptr<const Material> Material::UiGray() {
    // Built once, on the first call. The pointer is to const because all users share this one
    // object.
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
