#include "platform/resources/SceneLoader.h"

#include <spdlog/spdlog.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Scene.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace engine {

bool SceneLoader::Build(Scene& scene, const std::string& name) {
    const auto file = Resources::Resolve("Scenes/" + name, ".scene");
    if (!file) {
        spdlog::error("scene '{}' not found under {}/Scenes", name, Resources::Root());
        return false;
    }
    std::ifstream in(*file);
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(ss.str());
    } catch (const nlohmann::json::parse_error& e) {
        spdlog::error("scene {}: malformed JSON at byte {}: {}", *file, e.byte, e.what());
        return false;
    }
    Scene* previous = Scene::Current();
    Scene::SetCurrent(&scene);
    bool ok = true;
    for (const auto& node : doc.value("objects", nlohmann::json::array())) {
        try {
            BuildObject(node, nullptr, *file);
        } catch (const std::exception& e) {
            spdlog::error("scene {}: {}", *file, e.what());
            ok = false;
        }
    }
    Scene::SetCurrent(previous);
    return ok;
}

}  // namespace engine
