#pragma once
// A prefab: a JSON tree of objects. Node form:
//   { "name": "Gate", "tag": "Untagged", "layer": "Default", "active": true,
//     "transform": { "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1] },
//     "components": [ { "type": "BoxCollider", "size": [1,2,1] } ],
//     "children": [ ...nodes... ],
//     "prefab": "Props/Prop_01",                    // optional: start from another prefab
//     "overrides": { "Body/Head:Renderer": {...} }  // optional: fields of nested parts
//   }
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/MathTypes.h"

namespace engine {

class GameObject;
class Transform;
class Component;

class Prefab {
public:
    static constexpr const char* kAssetExtension = ".prefab";
    static std::shared_ptr<Prefab> LoadAsset(const std::string& file, std::string_view path);
    // Parses prefab text; throws std::runtime_error naming `source` and the position.
    static std::shared_ptr<Prefab> Parse(const std::string& text, std::string source);

    Prefab(nlohmann::json root, std::string source) : root_(std::move(root)), source_(std::move(source)) {}
    const nlohmann::json& root() const { return root_; }
    const std::string& source() const { return source_; }

private:
    nlohmann::json root_;
    std::string source_;
};

// Creates a copy of the prefab in the current scene; awake and enabled as a whole.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Copies a live object (through its dump).
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// Builds one node tree (the scene loader and tests use it).
GameObject* BuildObject(const nlohmann::json& node, Transform* parent, const std::string& source);

// The object (and, by default, its subtree) in the prefab node form above.
nlohmann::json DumpObject(const GameObject& go, bool includeChildren = true);
nlohmann::json DumpComponent(Component& c, GameObject* root);
// Reads fields into a component; references resolve against `root`.
int ApplyFields(Component& c, const nlohmann::json& fields, GameObject* root, const std::string& source);

}  // namespace engine
