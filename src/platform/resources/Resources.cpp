/*
 * Maps resource paths to files below one root folder and keeps the state shared by the loaders:
 * the root, the cache clearers and the set of paths already reported missing. Each asset type's
 * cache lives inside Load and adds its clearer here on first use. Changing the root empties them
 * all.
 */
#include "platform/resources/Resources.h"

#include <spdlog/spdlog.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/resources/Prefab.h"

namespace engine {

namespace {
std::string& RootDir() {
    static std::string root = PM_ASSET_DIR;
    return root;
}
std::vector<void (*)()>& Clearers() {
    static std::vector<void (*)()> c;
    return c;
}
std::set<std::string, std::less<>>& Missing() {
    static std::set<std::string, std::less<>> m;
    return m;
}
// Refuses any "..", even inside a file name such as "a..b".
bool SafePath(std::string_view path) {
    // Resource paths are relative and stay inside the asset folder.
    return !path.empty() && path[0] != '/' && path.find("..") == std::string_view::npos;
}
}  // namespace

void Resources::SetRoot(std::string dir) {
    RootDir() = std::move(dir);
    // Caches are keyed by path without the root, so old entries would hide the new folder's files.
    ClearCaches();
}

const std::string& Resources::Root() {
    return RootDir();
}

std::optional<std::string> Resources::Resolve(std::string_view path, std::string_view extension) {
    if (!SafePath(path)) return std::nullopt;
    std::string file = RootDir() + "/" + std::string(path) + std::string(extension);
    // With an error code, a failed file check counts as not found instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
    return std::nullopt;
}

void Resources::ReportMissing(std::string_view kind, std::string_view path) {
    std::string key = std::string(kind) + ":" + std::string(path);
    if (Missing().insert(key).second) spdlog::warn("resource not found: {} ({})", path, kind);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // The first match wins: "Notes.txt" tries "Notes.txt.json" and "Notes.txt.txt" before the path
    // itself.
    for (std::string_view ext : {".json", ".txt", ""}) {
        if (auto file = Resolve(path, ext)) {
            std::ifstream in(*file, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            return ss.str();
        }
    }
    ReportMissing("text", path);
    return std::nullopt;
}

std::shared_ptr<const Prefab> Resources::LoadPrefab(std::string_view path) {
    return Load<Prefab>(path);
}

void Resources::AddCacheClearer(void (*clear)()) {
    Clearers().push_back(clear);
}

void Resources::ClearCaches() {
    for (auto c : Clearers()) c();
    // Lets a path that is still missing be logged again.
    Missing().clear();
}

}  // namespace engine
