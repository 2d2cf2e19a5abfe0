// Linked into every benchmark program and fuzz harness: before main, the data folder (saved game,
// downloads, analytics) moves to a fresh folder of this run under the system temp
// folder, removed at exit, so a benchmark never writes into the user's home.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct BenchDataHome {
    std::string dir = (std::filesystem::temp_directory_path() / "pellmark-bench-XXXXXX").string();
    bool made = false;

    BenchDataHome() {
        made = mkdtemp(dir.data()) != nullptr;
        if (made) setenv("XDG_DATA_HOME", dir.c_str(), 1);
    }
    ~BenchDataHome() {
        std::error_code ignored;
        if (made) std::filesystem::remove_all(dir, ignored);
    }
};

const BenchDataHome benchDataHome;

}  // namespace
