#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The app's own data folder and the few whole-file operations the game needs.
// Paths are plain strings; the folder path always ends with "/".
class DataFolder {
public:
    // $XDG_DATA_HOME/<app folder>/<data folder>/ (AppIdentity; $HOME/.local/share/... without XDG), or the
    // override. The folder is created when it does not exist yet.
    static std::string Path();
    // Replaces the default folder (the --data-dir flag); an empty text restores it.
    static void SetOverride(std::string dir);

    static bool Exists(const std::string& path);
    // The whole file, or none when it cannot be read (missing, a folder, no permission).
    static std::optional<std::string> ReadAllText(const std::string& path);
    // Writes a sibling temporary file, flushes it to disk and renames it over the
    // target, so a crash leaves either the old or the new file, never half of one.
    static bool WriteAllText(const std::string& path, std::string_view text);
    // Creates the folder and any missing parents; true when the folder exists afterwards.
    static bool CreateFolder(const std::string& path);
    // Removes the temporary files that writes cut short by a kill left in the data
    // folder (those of processes that are gone); returns how many. Run at start-up.
    static int RemoveInterruptedWrites();
};

}  // namespace engine
