#pragma once
// Static holders and singletons that the automation driver can read and set by
// name ("GameMenu.Coin", "StaticDatas.LevelAirDropProb").
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Reflector;

class NamedRoots {
public:
    using ReflectFn = std::function<void(Reflector&)>;
    static void Register(std::string name, ReflectFn fn);
    static void Unregister(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    // The root's fields as JSON; none for an unknown name.
    static std::optional<nlohmann::json> Dump(std::string_view name);
    // Writes the given fields back into the root (others keep their values).
    static bool Apply(std::string_view name, const nlohmann::json& fields);
    // Runs a method the root registers (Reflector::Method) with a JSON array of
    // arguments; none when the root or the method is unknown.
    static std::optional<nlohmann::json> Invoke(std::string_view name, const std::string& method,
                                                const nlohmann::json& args);
};

}  // namespace engine
