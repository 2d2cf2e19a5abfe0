#pragma once
// The value encodings of the saved game over the key-value store: ints, flags
// (1/0), texts, text lists (joined by line feeds), JSON texts and decimal texts.
//
// A stored value that cannot be read as its encoding (JSON that does not parse or
// has another shape, a decimal text in another format, a key holding another
// type) is copied under BackupKey(key), logged once with its key, and the
// caller's default is used: the next save replaces the broken value, but what
// the player had is kept for repair.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/KeyValueStore.h"

class StoredValues {
public:
    explicit StoredValues(engine::KeyValueStore& store = engine::KeyValueStore::Instance());

    // Where an unreadable value of `key` is kept.
    static std::string BackupKey(std::string_view key);

    int ReadInt(std::string_view key, int defaultValue);
    bool ReadFlag(std::string_view key, bool defaultValue);
    std::string ReadText(std::string_view key, std::string_view defaultValue);
    // Empty when missing.
    std::vector<std::string> ReadTextList(std::string_view key);
    double ReadDecimal(std::string_view key, double defaultValue);
    // None when missing or unreadable (the unreadable value is backed up first). JSON
    // nested deeper than BoundedJson allows is unreadable.
    std::optional<nlohmann::json> ReadJson(std::string_view key);

    // The JSON of `key` converted to T; none when missing or of another shape.
    template <class T>
    std::optional<T> Read(std::string_view key) {
        return ReadConverted<T>(key, [](const nlohmann::json& j) { return j.get<T>(); });
    }
    // The same with a conversion of one's own, which throws on a value of another shape.
    template <class T, class Convert>
    std::optional<T> ReadConverted(std::string_view key, Convert convert) {
        std::optional<nlohmann::json> json = ReadJson(key);
        if (!json) return std::nullopt;
        try {
            return convert(*json);
        } catch (const std::exception& e) {
            // The stored text as it was: a re-serialisation would lose what the
            // player had wherever the parser normalised it.
            KeepUnreadable(key, store_.GetString(key), e.what());
            return std::nullopt;
        }
    }

    void WriteInt(std::string_view key, int value);
    void WriteFlag(std::string_view key, bool value);
    void WriteText(std::string_view key, std::string_view value);
    // An empty list is not written: the previous value stays.
    void WriteTextList(std::string_view key, const std::vector<std::string>& values);
    void WriteDecimal(std::string_view key, double value);
    void WriteJson(std::string_view key, const nlohmann::json& value);

    // Shortest text of up to 15 significant digits with "." as the decimal point, whatever
    // the locale ("63798123456.789", "1.5e+20"); ParseDecimal accepts it and nothing looser.
    static std::string FormatDecimal(double value);
    static std::optional<double> ParseDecimal(std::string_view text);

    // True when any write since construction failed (logged by the store).
    bool failed() const { return failed_; }

private:
    void KeepUnreadable(std::string_view key, const std::string& text, std::string_view reason);
    // The value's text when the key holds a value other than `expected`.
    std::optional<std::string> OtherTypeText(std::string_view key, engine::KeyValueStore::ValueType expected);
    void Check(bool ok) { failed_ = failed_ || !ok; }

    engine::KeyValueStore& store_;
    bool failed_ = false;
};

// Maps with int keys are stored as JSON objects whose member names are the keys in
// decimal; a member name that is not a decimal int makes the value unreadable.
namespace IntKeyMap {
template <class T>
nlohmann::json ToJson(const std::map<int, T>& map) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : map) j[std::to_string(key)] = value;
    return j;
}
int ParseKey(const std::string& text);
template <class T>
std::map<int, T> FromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::invalid_argument("expected an object with int member names");
    std::map<int, T> map;
    for (const auto& [key, value] : j.items()) map[ParseKey(key)] = value.template get<T>();
    return map;
}
}  // namespace IntKeyMap
