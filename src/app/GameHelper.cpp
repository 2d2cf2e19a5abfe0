/*
 * Stores named user records as Base64 text under the data folder and reads them back, leaving the
 * conversion between JSON and values to the templates in the header.
 */
#include "app/GameHelper.h"

#include <stdexcept>

#include "app/Base64.h"
#include "platform/storage/DataFolder.h"

using namespace engine;

std::string GameHelper::DataPath() {
    return DataFolder::Path();
}

std::optional<std::string> GameHelper::ReadUserDataText(std::string_view dataName) {
    const std::string path = DataPath() + std::string(dataName);
    if (!DataFolder::Exists(path)) return std::nullopt;
    std::optional<std::string> content = DataFolder::ReadAllText(path);
    // Kept apart from a missing file, so a caller does not take an unreadable record for a new
    // player's.
    if (!content) throw std::runtime_error("cannot read user data file " + path);
    // Older files and hand-edited ones hold the JSON itself.
    if (std::optional<std::string> decoded = Base64::Decode(*content)) return decoded;
    return content;
}

void GameHelper::WriteUserDataText(std::string_view dataName, std::string_view json) {
    const std::string path = DataPath() + std::string(dataName);
    // A record name may contain subfolders: for "a/b.json" this yields the data path followed by
    // "a/".
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (!DataFolder::CreateFolder(folder)) throw std::runtime_error("cannot create folder " + folder);
    if (!DataFolder::WriteAllText(path, Base64::Encode(json))) {
        throw std::runtime_error("cannot write user data file " + path);
    }
}
