#include "platform/core/Assert.h"

#include <spdlog/spdlog.h>
#include <cstdlib>

namespace engine {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    spdlog::critical("{}:{}: internal check failed: {} ({})", file, line, condition, message);
    spdlog::default_logger()->flush();
    std::abort();
}

}  // namespace engine
