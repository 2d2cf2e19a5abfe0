#pragma once
// Reads and writes values by path for the automation driver. A path starts at a
// named root ("GameMenu.Coin") or at an object path ("Canvas/HUD/TextLevel",
// found even when inactive), then walks fields with ".name", list items with
// "[i]", map entries with ["key"], ".size" for a length, and ":Type" for a
// component of the object reached so far. A step past a reference field goes on
// into the object or component it names:
//   GameWorld.DefenseGate:DefenseGate.Health
//   GameWorld.PlayerCtrl.CurrentAvatar:ArmControllerScript.currentAmmo
//   GameWorld.Anchors["204"].active
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class ValuePath {
public:
    // The value, or throws std::runtime_error saying what is missing.
    static nlohmann::json Read(const std::string& path);
    static void Write(const std::string& path, const nlohmann::json& value);
    // JSON of a root, an object (with its subtree) or a component.
    static nlohmann::json Dump(const std::string& path);
    // Runs the method a root or component registers (Reflector::Method): the
    // path's last field names the method; `args` is a JSON array. Returns its result.
    static nlohmann::json Call(const std::string& path, const nlohmann::json& args);
};

}  // namespace engine
