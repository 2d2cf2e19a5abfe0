#pragma once
// Loads content by the resource path the game uses ("Datas/Levels",
// "Avatars/Zombie_01"): the file is <asset root>/<path><extension of its kind>.
// A missing resource yields none and one log line; the caller decides.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Prefab;

class Resources {
public:
    static void SetRoot(std::string dir);
    static const std::string& Root();

    // Text assets: "<path>.json", "<path>.txt", or the path as given.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::shared_ptr<const Prefab> LoadPrefab(std::string_view path);

    // Any asset kind T with `static constexpr const char* kAssetExtension` and
    // `static std::shared_ptr<T> LoadAsset(const std::string& file, std::string_view path)`.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path);

    // Full file path if it exists, else none.
    static std::optional<std::string> Resolve(std::string_view path, std::string_view extension);
    static void ClearCaches();
    // Logs a missing resource once per path.
    static void ReportMissing(std::string_view kind, std::string_view path);

private:
    static void AddCacheClearer(void (*clear)());
};

namespace resources_detail {
// Looked up by the caller's view of the path: a cached resource is found without making a string.
struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};
}  // namespace resources_detail

template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view path) {
    static std::unordered_map<std::string, std::shared_ptr<const T>, resources_detail::PathHash,
                              std::equal_to<>>
        cache;
    static std::once_flag registered;
    std::call_once(registered, [] { AddCacheClearer([] { cache.clear(); }); });
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::string key(path);
    std::shared_ptr<const T> asset;
    if (auto file = Resolve(path, T::kAssetExtension))
        asset = T::LoadAsset(*file, path);
    else
        ReportMissing(T::kAssetExtension, path);
    cache.emplace(key, asset);
    return asset;
}

}  // namespace engine
