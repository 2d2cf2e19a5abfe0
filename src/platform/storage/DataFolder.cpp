/*
 * Finds the app's data folder and reads and writes whole files there so that a crash does not
 * damage them. Path picks the override or the XDG location. WriteAllText fills a uniquely named
 * temporary file, syncs it, renames it over the target and then syncs the folder. A write cut
 * short leaves its temporary file behind with the writer's process id in the name, and
 * RemoveInterruptedWrites uses that id to clear it at a later start.
 */
#include "platform/storage/DataFolder.h"
#include "platform/core/AppIdentity.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include <spdlog/spdlog.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& OverrideDir() {
    static std::string dir;
    return dir;
}

// An empty text becomes "/", the root, so Path tests for empty before calling this.
std::string WithTrailingSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return ".";
}

std::string DefaultDir() {
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const AppIdentity& app = AppIdentity::Get();
    const std::string inside = app.folder + "/" + app.dataFolder + "/";
    if (xdg != nullptr && xdg[0] == '/') return WithTrailingSlash(xdg) + inside;
    return WithTrailingSlash(HomeDir()) + ".local/share/" + inside;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

// write may take fewer bytes than asked: if 4 of 10 go out, the loop goes on with the remaining 6.
bool WriteFully(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Gives for example "save.txt.tmp-812-0". The process id separates programs and the counter
// separates writes within one. TempWriterPid parses this form, so the two must change together.
std::string TempNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    std::ostringstream name;
    name << path << ".tmp-" << ::getpid() << '-' << counter.fetch_add(1);
    return name.str();
}

// The rename itself is only durable once the folder entry is on disk.
void SyncParentFolder(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) parent = ".";
    const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file is already renamed by now, so a failed sync is not reported as a failed write.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteTempFile(const std::string& tempPath, std::string_view text) {
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Synced before the rename, or a power cut could leave the target's name on data that had not
    // reached the disk.
    const bool ok = WriteFully(fd, text) && ::fsync(fd) == 0;
    // close may overwrite errno, which WriteAllText still needs for its message.
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    return ok;
}

}  // namespace

std::string DataFolder::Path() {
    std::string dir;
    {
        std::lock_guard lock(OverrideMutex());
        dir = OverrideDir();
    }
    dir = dir.empty() ? DefaultDir() : WithTrailingSlash(std::move(dir));
    if (!CreateFolder(dir)) spdlog::warn("DataFolder: cannot create {}", dir);
    return dir;
}

void DataFolder::SetOverride(std::string dir) {
    std::lock_guard lock(OverrideMutex());
    OverrideDir() = std::move(dir);
}

bool DataFolder::Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::optional<std::string> DataFolder::ReadAllText(const std::string& path) {
    std::error_code error;
    // Opening a folder as a stream can succeed on Linux, so the type is checked first.
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on text, not on in, and so comes back as empty text rather
    // than none.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

bool DataFolder::WriteAllText(const std::string& path, std::string_view text) {
    const std::string tempPath = TempNameFor(path);
    if (!WriteTempFile(tempPath, text) || ::rename(tempPath.c_str(), path.c_str()) != 0) {
        spdlog::warn("DataFolder: cannot write {}: {}", path, ErrnoText());
        ::unlink(tempPath.c_str());
        return false;
    }
    SyncParentFolder(path);
    return true;
}


bool DataFolder::CreateFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // looking at the path afterwards.
    return fs::is_directory(path, error);
}

namespace {
// The writer's process id in "<file>.tmp-<pid>-<n>", or 0 when the name is not one of ours.
long TempWriterPid(const std::string& name) {
    const size_t at = name.rfind(".tmp-");
    if (at == std::string::npos) return 0;
    const std::string rest = name.substr(at + 5);
    const size_t dash = rest.find('-');
    // For "save.txt.tmp-812-3" rest is "812-3" and dash is 3. At most nine digits pass, which
    // keeps stol in range.
    if (dash == 0 || dash > 9 || dash == std::string::npos || dash + 1 == rest.size()) return 0;
    if (rest.find_first_not_of("0123456789-") != std::string::npos ||
        rest.find('-', dash + 1) != std::string::npos)
        return 0;
    return std::stol(rest.substr(0, dash));
}

// Signal 0 only asks whether the process exists. EPERM means that it does, under another user, so
// ESRCH alone counts as gone.
bool ProcessIsGone(long pid) {
    return pid != static_cast<long>(::getpid()) && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
}  // namespace

int DataFolder::RemoveInterruptedWrites() {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Path(), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        const long pid = TempWriterPid(name);
        // A pid of 0 would make kill address our own process group, so it is dropped first.
        if (pid <= 0 || !ProcessIsGone(pid)) continue;
        if (fs::remove(entry.path(), ec)) {
            ++removed;
            spdlog::info("DataFolder: removed {} left by an interrupted write", name);
        }
    }
    return removed;
}

}  // namespace engine
