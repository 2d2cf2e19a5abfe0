#pragma once
// Reading and writing record fields by key. A missing or null key keeps the
// field's default; a value of the wrong type is an error that names the key.
//
// Each record lists its fields once, in a VisitFields(record, visitor) function
// template that calls visitor(key, field) per field (and visitor.Nested(key, fn)
// for a field stored as an object of its own). Taking the record as `Self&` lets
// the same list serve a const record when writing and a mutable one when reading.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace JsonFields {

template <class T>
struct ListOf : std::false_type {};
template <class U, class A>
struct ListOf<std::vector<U, A>> : std::true_type {
    using Item = U;
};
template <class T>
struct TextMapOf : std::false_type {};
template <class V, class C, class A>
struct TextMapOf<std::map<std::string, V, C, A>> : std::true_type {
    using Item = V;
};

[[noreturn]] inline void OutOfRange(const nlohmann::json& v, const char* what) {
    throw std::runtime_error(v.dump() + " does not fit " + what);
}

// A number must fit its field exactly: no wrapped integers, no cut decimals, no
// infinite or overflowing floats (the plain conversion would take them all
// silently). Lists and text-keyed maps are checked item by item.
template <class T>
void CheckFits(const nlohmann::json& v) {
    if constexpr (std::is_same_v<T, bool> || std::is_enum_v<T>) {
        return;
    } else if constexpr (std::is_integral_v<T>) {
        using L = std::numeric_limits<T>;
        if (v.is_number_unsigned()) {
            if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(L::max()))
                OutOfRange(v, "an integer field");
        } else if (v.is_number_integer()) {
            const auto n = v.get<std::int64_t>();
            if (n < static_cast<std::int64_t>(L::min()) ||
                (n > 0 && static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(L::max())))
                OutOfRange(v, "an integer field");
        } else if (v.is_number_float()) {
            const double d = v.get<double>();
            if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(L::min()) ||
                d > static_cast<double>(L::max()))
                OutOfRange(v, "an integer field");
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (v.is_number()) {
            const double d = v.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                OutOfRange(v, "a decimal field");
        }
    } else if constexpr (ListOf<T>::value) {
        if (v.is_array())
            for (const auto& item : v) CheckFits<typename ListOf<T>::Item>(item);
    } else if constexpr (TextMapOf<T>::value) {
        if (v.is_object())
            for (const auto& item : v) CheckFits<typename TextMapOf<T>::Item>(item);
    }
}

template <class T>
void Read(const nlohmann::json& j, const char* key, T& out) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        CheckFits<T>(*it);
        it->get_to(out);
    } catch (const std::exception& e) {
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
