#pragma once
// Builds a scene from "Scenes/<name>.scene": { "objects": [ prefab nodes ] }.
#include <string>

namespace engine {

class Scene;

class SceneLoader {
public:
    // Returns false (and logs) when the scene file is missing or malformed; the
    // objects built before an error stay.
    static bool Build(Scene& scene, const std::string& name);
};

}  // namespace engine
