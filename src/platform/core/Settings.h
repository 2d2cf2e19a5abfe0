#pragma once
// Settings: assets/settings.json holds the defaults, the user's
// $XDG_CONFIG_HOME/<app folder>/settings.json overrides them, and command-line flags
// override both. Keys are dotted paths into the JSON ("ads.fillRate"); a file may write a
// key nested ({"ads": {"fillRate": 1}}) or flat ({"ads.fillRate": 1}), both read the same.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // Merges a JSON file over the current values; a missing file is fine, a
    // malformed one is logged and skipped.
    static bool MergeFile(const std::string& path);
    static void MergeJson(const nlohmann::json& obj);
    static void Set(std::string_view key, const nlohmann::json& value);
    static void Clear();
    // Changes with every Set, merge and Clear, so a reader can notice new values cheaply.
    static unsigned Revision();

    static std::string GetString(std::string_view key, const std::string& def = "");
    static double GetNumber(std::string_view key, double def = 0);
    // A number that does not fit (a fraction or 1e30 for an int, 1e39 for a float) is
    // refused with a warning naming the key, and the default is used.
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.f);
    static bool GetBool(std::string_view key, bool def = false);
    static bool Has(std::string_view key);
    static const nlohmann::json& All();

    // The user's settings file path ($XDG_CONFIG_HOME or ~/.config).
    static std::string UserFilePath();
    // Applies the "layers" names and "ignoreLayerCollisions" pairs to Layers.
    static void ApplyLayers();
};

}  // namespace engine
