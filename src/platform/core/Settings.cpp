/*
 * Keeps the settings in one process-wide JSON tree and reads them by dotted key. MergeFile and
 * MergeJson unfold dotted member names and patch the tree, so a later merge overrides an earlier
 * one, while Set writes a single key. The typed getters share Lookup and fall back to the caller's
 * default when a key is missing or holds another type. ApplyLayers hands the layer settings on to
 * Layers and has to run after the merges it should reflect.
 */
#include "platform/core/Settings.h"
#include "platform/core/AppIdentity.h"

#include <spdlog/spdlog.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/BoundedJson.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Layers.h"

namespace engine {

namespace {
nlohmann::json& Root() {
    // Created on first use, so static initialisers elsewhere may already read or write settings.
    static nlohmann::json root = nlohmann::json::object();
    return root;
}

// Follows one object member per part: "ads.fillRate" goes through "ads" to "fillRate". Null means
// a part is missing or its parent is not an object; an empty key gives the whole tree.
const nlohmann::json* Lookup(std::string_view key) {
    const nlohmann::json* cur = &Root();
    while (!key.empty()) {
        const size_t dot = key.find('.');
        const std::string part(key.substr(0, dot));
        if (!cur->is_object()) return nullptr;
        auto it = cur->find(part);
        if (it == cur->end()) return nullptr;
        cur = &*it;
        key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
    }
    return cur;
}

// The int a JSON number stands for, when it is a whole number in range.
std::optional<int> AsInt(const nlohmann::json& v) {
    constexpr auto lowest = std::numeric_limits<int>::min();
    constexpr auto highest = std::numeric_limits<int>::max();
    // Must come before the signed test, which is also true for unsigned numbers; a huge unsigned
    // value read as int64 could turn negative.
    if (v.is_number_unsigned()) {
        const auto value = v.get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(highest) ? std::optional<int>(static_cast<int>(value))
                                                            : std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto value = v.get<std::int64_t>();
        return value >= lowest && value <= highest ? std::optional<int>(static_cast<int>(value))
                                                   : std::nullopt;
    }
    const double value = v.get<double>();
    // Range is checked before the cast, which is undefined for values outside int. 3.0 passes as
    // 3, while 3.5 and 1e30 are refused.
    if (!std::isfinite(value) || value != std::trunc(value) || value < lowest || value > highest)
        return std::nullopt;
    return static_cast<int>(value);
}

template <class T>
void Refuse(std::string_view key, const nlohmann::json& v, const char* kind, T def) {
    spdlog::warn("setting {}: {} does not fit {}; using {}", key, v.dump(), kind, def);
}
}  // namespace

bool Settings::MergeFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        // When Parse throws, MergeJson is never entered, so the tree and the revision stay as they
        // were.
        MergeJson(BoundedJson::Parse(text));
        return true;
    } catch (const std::exception& e) {
        spdlog::error("settings file {} is not valid JSON ({}); ignored", path, e.what());
        return false;
    }
}

namespace {
// Wraps around on overflow, so compare revisions for being different, not for being greater.
unsigned g_revision = 0;
}

unsigned Settings::Revision() {
    return g_revision;
}

namespace {

// A settings object with every dotted member name ("bot.skill": "expert") unfolded into the
// nested form every reader looks up ("bot": {"skill": "expert"}), at any depth; where both forms
// name the same key, the later member wins. A name with an empty part ("bot..skill", ".x") can
// be read by no one: it is dropped with a warning naming it.
nlohmann::json Unfolded(const nlohmann::json& obj, const std::string& where) {
    nlohmann::json out = nlohmann::json::object();
    // nlohmann::json iterates members sorted by name, so "bot" is handled before "bot.skill"
    // wherever they stand in the file.
    for (const auto& [name, value] : obj.items()) {
        const std::string path = where.empty() ? name : where + "." + name;
        if (name.empty() || name.front() == '.' || name.back() == '.' ||
            name.find("..") != std::string::npos) {
            spdlog::warn("setting \"{}\": a key with an empty part is never read; ignored", path);
            continue;
        }
        nlohmann::json* cur = &out;
        std::string_view rest = name;
        // Creates one nested object per leading part: "a.b.c" steps into "a", then "b", and leaves
        // "c" in rest for the slot below.
        for (size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
            nlohmann::json& next = (*cur)[std::string(rest.substr(0, dot))];
            // A plain value in the way gives place to an object: "bot": 1 is lost once "bot.skill"
            // follows.
            if (!next.is_object()) next = nlohmann::json::object();
            cur = &next;
            rest = rest.substr(dot + 1);
        }
        nlohmann::json& slot = (*cur)[std::string(rest)];
        const nlohmann::json unfolded = value.is_object() ? Unfolded(value, path) : value;
        // Two objects for the same key are combined: "aim": {"x": 1} inside "bot", then "bot.aim":
        // {"y": 2}, leaves both x and y.
        if (slot.is_object() && unfolded.is_object())
            slot.merge_patch(unfolded);
        else
            slot = unfolded;
    }
    return out;
}

}  // namespace

void Settings::MergeJson(const nlohmann::json& obj) {
    ++g_revision;
    // Merge patch semantics: nested objects combine, arrays are replaced whole, and a null removes
    // the key, so its getter returns the default again.
    if (obj.is_object()) Root().merge_patch(Unfolded(obj, ""));
}

// Replaces whatever the key held, objects included, and stores the value as given: a null stays as
// null and dotted names inside it are not unfolded.
void Settings::Set(std::string_view key, const nlohmann::json& value) {
    ++g_revision;
    nlohmann::json* cur = &Root();
    while (true) {
        const size_t dot = key.find('.');
        const std::string part(key.substr(0, dot));
        // Turns both a missing part, which operator[] has just created as null, and a plain value
        // into an object, so the path can always go on.
        if (!cur->is_object()) *cur = nlohmann::json::object();
        if (dot == std::string_view::npos) {
            (*cur)[part] = value;
            return;
        }
        cur = &(*cur)[part];
        key = key.substr(dot + 1);
    }
}

void Settings::Clear() {
    ++g_revision;
    Root() = nlohmann::json::object();
}

std::string Settings::GetString(std::string_view key, const std::string& def) {
    const auto* v = Lookup(key);
    return v && v->is_string() ? v->get<std::string>() : def;
}

double Settings::GetNumber(std::string_view key, double def) {
    const auto* v = Lookup(key);
    return v && v->is_number() ? v->get<double>() : def;
}

int Settings::GetInt(std::string_view key, int def) {
    const auto* v = Lookup(key);
    // A value of another type, such as the string "5", gives the default without a warning; only
    // numbers that do not fit are reported.
    if (!v || !v->is_number()) return def;
    if (const auto value = AsInt(*v)) return *value;
    Refuse(key, *v, "an integer", def);
    return def;
}

float Settings::GetFloat(std::string_view key, float def) {
    const auto* v = Lookup(key);
    if (!v || !v->is_number()) return def;
    const double value = v->get<double>();
    // Checks the range before narrowing: 1e39 exceeds the largest float, about 3.4e38. Mere loss
    // of precision, as with 0.1, is accepted.
    if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max())
        return static_cast<float>(value);
    Refuse(key, *v, "a decimal", def);
    return def;
}

bool Settings::GetBool(std::string_view key, bool def) {
    const auto* v = Lookup(key);
    return v && v->is_boolean() ? v->get<bool>() : def;
}

// True for a value of any type, even a stored null, so a typed getter may still return its
// default.
bool Settings::Has(std::string_view key) {
    return Lookup(key) != nullptr;
}

// The reference stays good across Clear, which assigns to the same object, but its contents follow
// later changes.
const nlohmann::json& Settings::All() {
    return Root();
}

std::string Settings::UserFilePath() {
    const std::string inside = "/" + AppIdentity::Get().folder + "/settings.json";
    // A variable set to an empty string counts as unset. With neither variable the result is
    // empty, meaning there is no path.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + inside;
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config" + inside;
    return "";
}

void Settings::ApplyLayers() {
    if (const auto* names = Lookup("layers"); names && !names->is_null()) {
        // A list of the wrong type ends the whole call, so the collision pairs below are not
        // applied either.
        if (!names->is_array()) {
            ContentFaults::Report(
                std::string("settings: field \"layers\" must be a list of layer names, got ") +
                names->type_name());
            return;
        }
        // The position in the list is the layer number, and entries from Layers::kCount on are
        // ignored. ["Default", null, "Water"] names layers 0 and 2 and leaves 1 alone.
        for (size_t i = 0; i < names->size() && i < static_cast<size_t>(Layers::kCount); ++i) {
            if ((*names)[i].is_string())
                Layers::SetName(static_cast<int>(i), (*names)[i].get<std::string>());
            else if (!(*names)[i].is_null())
                ContentFaults::Report("settings: layers[" + std::to_string(i) +
                                      "] must be a layer name, got " + (*names)[i].dump());
        }
    }
    // Comes after the naming above, so that pairs can use the names just set.
    if (const auto* pairs = Lookup("ignoreLayerCollisions"); pairs && pairs->is_array()) {
        for (const auto& p : *pairs) {
            // Entries that are not exactly two strings are passed over without a message; an
            // unknown name gets a warning below.
            if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) continue;
            const int a = Layers::NameToLayer(p[0].get<std::string>());
            const int b = Layers::NameToLayer(p[1].get<std::string>());
            if (a < 0 || b < 0)
                spdlog::warn("ignoreLayerCollisions names an unknown layer: {}", p.dump());
            else
                Layers::IgnoreLayerCollision(a, b, true);
        }
    }
}

}  // namespace engine
