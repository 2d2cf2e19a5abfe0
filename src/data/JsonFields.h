#pragma once
// Reading and writing record fields by key. A missing or null key keeps the
// field's default; a value of the wrong type is an error that names the key.
//
// Each record lists its fields once, in a VisitFields(record, visitor) function
// template that calls visitor(key, field) per field (and visitor.Nested(key, fn)
// for a field stored as an object of its own). Taking the record as `Self&` lets
// the same list serve a const record when writing and a mutable one when reading.
#include <concepts>
#include <stdexcept>
#include <string>
#include <type_traits>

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

// The record type itself or its const view, for the Self of a VisitFields template.
template <class Self, class Record>
concept RecordOrConst = std::same_as<std::remove_const_t<Self>, Record>;

// Visitor that stores every field into an object under its key.
struct Writer {
    nlohmann::json& j;

    template <class T>
    void operator()(const char* key, const T& value) const {
        j[key] = value;
    }
    template <class Fields>
    void Nested(const char* key, Fields&& fields) const {
        nlohmann::json& child = j[key];
        child = nlohmann::json::object();
        fields(Writer{child});
    }
};

// Visitor that reads every field present in an object; a nested object, when
// present and not null, must be an object and is named by its key.
struct Reader {
    const nlohmann::json& j;

    template <class T>
    void operator()(const char* key, T& value) const {
        Read(j, key, value);
    }
    template <class Fields>
    void Nested(const char* key, Fields&& fields) const {
        const auto it = j.find(key);
        if (it == j.end() || it->is_null()) return;
        RequireObject(*it, key);
        fields(Reader{*it});
    }
};

}  // namespace JsonFields
