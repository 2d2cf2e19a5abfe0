/*
 * Makes a scratch folder named after the process on construction and deletes it on destruction,
 * logging failures instead of throwing.
 */
#include "platform/storage/TemporaryFolder.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <system_error>

namespace engine {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    // With prefix "replay" and process id 4242 this gives "/tmp/replay-4242" when the system names
    // no temp folder.
    path_ = (ec ? std::filesystem::path("/tmp") : temp) / (prefix + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_, ec);
    if (ec) spdlog::error("temporary folder {}: {}", path_.string(), ec.message());
}

TemporaryFolder::~TemporaryFolder() {
    // The error_code overload reports a failed removal here without throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    if (ec) spdlog::warn("temporary folder {} was not removed: {}", path_.string(), ec.message());
}

std::string TemporaryFolder::Path() const {
    return path_.string() + "/";
}

}  // namespace engine
