#include "platform/core/Assert.h"

#include <spdlog/spdlog.h>
#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    // Straight to stderr as well: the log may go elsewhere, or be off, when the process dies.
    std::fprintf(stderr, "%s:%d: internal check failed: %s (%s)\n", file, line, condition, message);
    spdlog::critical("{}:{}: internal check failed: {} ({})", file, line, condition, message);
    spdlog::default_logger()->flush();
    std::abort();
}

}  // namespace engine
