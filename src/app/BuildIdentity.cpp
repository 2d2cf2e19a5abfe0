/*
 * Hashes the running program and the content folder into the strings that identify a run. Both
 * results come from one 64-bit FNV-1a value that is passed through MixFile and MixText and printed
 * by RunDigest::Hex.
 */
#include "app/BuildIdentity.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bot/RunDigest.h"

namespace {
namespace fs = std::filesystem;

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;

std::uint64_t MixFile(std::uint64_t h, const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chunk(1 << 16);
    // A short last chunk makes read fail while gcount still holds the bytes that came, so 70000
    // bytes are hashed as 65536 and then 4464. A file that cannot be opened leaves h as it was.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            h ^= static_cast<unsigned char>(chunk[static_cast<std::size_t>(i)]);
            h *= 1099511628211ull;
        }
    }
    return h;
}

std::uint64_t MixText(std::uint64_t h, const std::string& text) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
}  // namespace

std::string BuildIdentity::Build() {
    return RunDigest::Hex(MixFile(kFnvOffset, "/proc/self/exe"));
}

std::string BuildIdentity::Content(const std::string& contentRoot) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(contentRoot, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    // Directory iteration has no fixed order; without the sort, equal content could give different
    // hashes.
    std::sort(files.begin(), files.end());
    std::uint64_t h = kFnvOffset;
    for (const fs::path& f : files) {
        h = MixText(h, fs::relative(f, contentRoot).generic_string());
        h = MixFile(h, f);
    }
    return RunDigest::Hex(h);
}
