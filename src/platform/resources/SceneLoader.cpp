/*
 * Reads a scene file and builds its top-level nodes into the given scene through BuildObject.
 * Problems with the file as a whole end the load before an object is made. After that, nodes are
 * built one by one, and a failing node is reported without stopping the rest.
 */
#include "platform/resources/SceneLoader.h"

#include <spdlog/spdlog.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/ContentFaults.h"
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
        ContentFaults::Report(
            fmt::format("scene {}: malformed JSON at byte {}: {}", *file, e.byte, e.what()));
        return false;
    }
    if (!doc.is_object()) {
        ContentFaults::Report(
            fmt::format("scene {}: the top level must be an object with an \"objects\" list, got {}", *file,
                        doc.type_name()));
        return false;
    }
    const auto objects = doc.find("objects");
    if (objects == doc.end()) {
        // A missing list counts as an empty scene and succeeds, unlike a list of the wrong type.
        spdlog::warn("scene {}: no \"objects\" list; the scene is empty", *file);
        return true;
    }
    if (!objects->is_array()) {
        ContentFaults::Report(
            fmt::format("scene {}: field \"objects\" must be a list of object nodes, got {}", *file,
                        objects->type_name()));
        return false;
    }
    Scene* previous = Scene::Current();
    // BuildObject creates objects in the current scene, so the target is made current for the loop
    // and the previous one is put back afterwards.
    Scene::SetCurrent(&scene);
    bool ok = true;
    for (const auto& node : *objects) {
        try {
            BuildObject(node, nullptr, *file);
        } catch (const std::exception& e) {
            ContentFaults::Report(fmt::format("scene {}: {}", *file, e.what()));
            // With three nodes and a bad second one, the first and third are built and the result
            // is still false.
            ok = false;
        }
    }
    Scene::SetCurrent(previous);
    return ok;
}

}  // namespace engine
