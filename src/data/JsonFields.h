#pragma once
// Reading and writing record fields by key. A missing or null key keeps the
// field's default; a value of the wrong type is an error that names the key.
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace JsonFields {

template <class T>
void Read(const nlohmann::json& j, const char* key, T& out) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        it->get_to(out);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string(key) + ": " + e.what());
    }
}

// Records are JSON objects; anything else is rejected before any field is read.
inline void RequireObject(const nlohmann::json& j, const char* recordKind) {
    if (!j.is_object()) throw std::runtime_error(std::string(recordKind) + " must be a JSON object");
}

}  // namespace JsonFields
