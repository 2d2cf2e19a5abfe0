#pragma once
// A fresh folder of the process's own under the system temp folder ($TMPDIR), removed with
// everything in it when the object goes: a run that needs a scratch saved game (a replay)
// leaves nothing behind, whether it ends well, with a mismatch or by an error.
#include <filesystem>
#include <string>

namespace engine {

class TemporaryFolder {
public:
    // "<temp>/<prefix>-<process id>", emptied if a process of the same id left one.
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The folder's path, ending with "/".
    std::string Path() const;

private:
    std::filesystem::path path_;
};

}  // namespace engine
