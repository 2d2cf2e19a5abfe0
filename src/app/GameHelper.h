#pragma once
// Shared helpers of the game: the app's data folder, the user data files (JSON records kept
// as Base64 text), JSON text of a value and a membership test.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class GameHelper {
public:
    // The folder for the app's own files, ending with "/".
    static std::string DataPath();

    // Writes `data` as JSON, encoded as Base64 of its UTF-8 text, to DataPath() + dataName,
    // creating the folder when missing. Throws std::runtime_error when the file cannot be written.
    template <typename T>
    static void WriteUserDataServiceRequest(std::string_view dataName, const T& data) {
        WriteUserDataText(dataName, nlohmann::json(data).dump());
    }

    // The record in DataPath() + dataName, or none when the file does not exist. A file that is
    // not Base64 is read as plain JSON. Malformed JSON, or JSON of another shape, throws the
    // parser's error (nlohmann::json::exception).
    template <typename T>
    static std::optional<T> ReadUserDataServiceRequest(std::string_view dataName) {
        std::optional<std::string> text = ReadUserDataText(dataName);
        if (!text) return std::nullopt;
        return nlohmann::json::parse(*text).get<T>();
    }

    // Compact JSON text of the value.
    template <typename T>
    static std::string ToJson(const T& value) {
        return nlohmann::json(value).dump();
    }

    template <typename Container, typename Item>
    static bool Contains(const Container& container, const Item& item) {
        return std::find(std::begin(container), std::end(container), item) != std::end(container);
    }

    // The JSON text a user data file holds (Base64 decoded when it is Base64), or none when
    // the file is missing. Throws std::runtime_error when it exists but cannot be read.
    static std::optional<std::string> ReadUserDataText(std::string_view dataName);
    static void WriteUserDataText(std::string_view dataName, std::string_view json);
};
