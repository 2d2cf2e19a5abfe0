/*
 * Reads and writes typed values through the key-value store, checking on a read that the key holds
 * the type and format its caller expects. ReadInt and ReadText ask OtherTypeText about the type
 * first, and the other reads build on these two. A value that does not fit goes through
 * KeepUnreadable before the default is returned, and it must go only once, or a second backup
 * would replace the first. Writes pass the store's result to Check, so a single failure keeps
 * failed() true for the object's lifetime.
 */
#include "progress/StoredValues.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "platform/core/BoundedJson.h"

using engine::KeyValueStore;

namespace {

// An item must not contain a line feed itself: it would come back as two items.
constexpr char kListSeparator = '\n';

// Gives ints, floats and strings one text form, so that any of them can be kept under a backup
// key.
std::string TypeText(KeyValueStore& store, std::string_view key, KeyValueStore::ValueType type) {
    switch (type) {
        case KeyValueStore::ValueType::Int:
            return std::to_string(store.GetInt(key));
        case KeyValueStore::ValueType::Float:
            return StoredValues::FormatDecimal(store.GetFloat(key));
        case KeyValueStore::ValueType::String:
            return store.GetString(key);
        case KeyValueStore::ValueType::None:
            break;
    }
    return {};
}

}  // namespace

StoredValues::StoredValues(KeyValueStore& store) : store_(store) {}

std::string StoredValues::BackupKey(std::string_view key) {
    return std::string(key) + ".unreadable";
}

void StoredValues::KeepUnreadable(std::string_view key, const std::string& text, std::string_view reason) {
    spdlog::error(
        "saved game: the value of \"{}\" cannot be read ({}); kept it as \"{}\" and used the default", key,
        reason, BackupKey(key));
    // The backup is a write too, so even a read can turn failed() true.
    Check(store_.SetString(BackupKey(key), text));
}

// None lets the caller go on to the getter, which supplies the default for a missing key. A
// returned text, even an empty one, means the type is wrong.
std::optional<std::string> StoredValues::OtherTypeText(std::string_view key,
                                                       KeyValueStore::ValueType expected) {
    const KeyValueStore::ValueType type = store_.TypeOf(key);
    if (type == KeyValueStore::ValueType::None || type == expected) return std::nullopt;
    return TypeText(store_, key, type);
}

int StoredValues::ReadInt(std::string_view key, int defaultValue) {
    if (std::optional<std::string> other = OtherTypeText(key, KeyValueStore::ValueType::Int)) {
        KeepUnreadable(key, *other, "not an int");
        return defaultValue;
    }
    return store_.GetInt(key, defaultValue);
}

bool StoredValues::ReadFlag(std::string_view key, bool defaultValue) {
    return ReadInt(key, defaultValue ? 1 : 0) != 0;
}

std::string StoredValues::ReadText(std::string_view key, std::string_view defaultValue) {
    if (std::optional<std::string> other = OtherTypeText(key, KeyValueStore::ValueType::String)) {
        KeepUnreadable(key, *other, "not a text");
        return std::string(defaultValue);
    }
    return store_.GetString(key, defaultValue);
}

std::vector<std::string> StoredValues::ReadTextList(std::string_view key) {
    if (!store_.HasKey(key)) return {};
    const std::string joined = ReadText(key, "");
    // An empty text is an empty list, not a list of one empty id.
    if (joined.empty()) return {};
    std::vector<std::string> items;
    std::size_t start = 0;
    // For "a", a line feed and "b", the first pass takes "a" and moves start to 2; the second
    // finds no separator, takes the rest and stops.
    while (true) {
        const std::size_t end = joined.find(kListSeparator, start);
        items.push_back(joined.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return items;
}

double StoredValues::ReadDecimal(std::string_view key, double defaultValue) {
    const KeyValueStore::ValueType type = store_.TypeOf(key);
    if (type == KeyValueStore::ValueType::None) return defaultValue;
    if (type == KeyValueStore::ValueType::Float) {
        const float value = store_.GetFloat(key, static_cast<float>(defaultValue));
        if (std::isfinite(value)) return value;
        // An infinite time or amount would be saved back as a text no load can read.
        KeepUnreadable(key, FormatDecimal(value), "not a finite number");
        return defaultValue;
    }
    const std::string text = ReadText(key, "");
    if (std::optional<double> value = ParseDecimal(text)) return *value;
    // When the key holds an int, ReadText has already backed it up and returned "". Backing up
    // again here would replace the kept number with that empty text.
    if (store_.TypeOf(key) == KeyValueStore::ValueType::String)
        KeepUnreadable(key, text, "not a decimal text");
    return defaultValue;
}

std::optional<nlohmann::json> StoredValues::ReadJson(std::string_view key) {
    if (!store_.HasKey(key)) return std::nullopt;
    const KeyValueStore::ValueType type = store_.TypeOf(key);
    const std::string text = ReadText(key, "");
    // ReadText has backed up a value of another type; parsing its empty result would overwrite
    // that backup.
    if (type != KeyValueStore::ValueType::String) return std::nullopt;
    nlohmann::json json = engine::BoundedJson::TryParse(text);
    if (json.is_discarded()) {
        KeepUnreadable(key, text, "not JSON, or nested too deep");
        return std::nullopt;
    }
    return json;
}

void StoredValues::WriteInt(std::string_view key, int value) {
    Check(store_.SetInt(key, value));
}

void StoredValues::WriteFlag(std::string_view key, bool value) {
    WriteInt(key, value ? 1 : 0);
}

void StoredValues::WriteText(std::string_view key, std::string_view value) {
    Check(store_.SetString(key, value));
}

void StoredValues::WriteTextList(std::string_view key, const std::vector<std::string>& values) {
    if (values.empty()) return;
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) joined += kListSeparator;
        joined += values[i];
    }
    WriteText(key, joined);
}

void StoredValues::WriteDecimal(std::string_view key, double value) {
    WriteText(key, FormatDecimal(value));
}

void StoredValues::WriteJson(std::string_view key, const nlohmann::json& value) {
    WriteText(key, value.dump());
}

std::string StoredValues::FormatDecimal(double value) {
    char text[64];
    // The 64 bytes are ample: 15 digits with a sign, a point and an exponent take fewer than 30.
    // Digits past the fifteenth are lost, so 0.1 + 0.2 is written as "0.3".
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    return std::string(text, result.ptr);
}

std::optional<double> StoredValues::ParseDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars takes no leading '+'; a plain ASCII "-" is its only sign.
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12abc" stops after 12 and "1,5" at the comma, so both give
    // none. from_chars also accepts "inf" and "nan", which only the isfinite test turns away.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Throws rather than skips, so one bad name such as "7x" or an overflowing "3000000000" rejects
// the whole map and ReadConverted backs it up. Leading zeros pass: "07" is key 7.
int IntKeyMap::ParseKey(const std::string& text) {
    int key = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), key);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        throw std::invalid_argument("member name \"" + text + "\" is not an int");
    }
    return key;
}
