#pragma once
// Reads and writes values by path for the automation driver. A path starts at a
// named root ("GameMenu.Coin") or at an object path with a component
// ("Canvas/HUD/TextLevel:Text.text"), then walks fields with ".name", list items
// with "[i]", map entries with ["key"], and ".size" for a length.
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
};

}  // namespace engine
