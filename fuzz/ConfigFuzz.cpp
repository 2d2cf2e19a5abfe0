// The remote configuration body and its Base64 cache: any bytes either give a
// configuration that passed its checks or are refused with an exception; a
// configuration that was accepted survives a round trip through the cache encoding.
#include <nlohmann/json.hpp>

#include <cstdlib>

#include "FuzzSupport.h"
#include "data/GameConfig.h"
#include "platform/storage/Base64.h"

namespace {
void TryConfig(std::string_view text) {
    try {
        const auto parsed = nlohmann::json::parse(text);
        const GameConfig config = parsed.get<GameConfig>();
        const std::string cached = Base64::Encode(nlohmann::json(config).dump());
        const auto decoded = Base64::Decode(cached);
        if (!decoded) std::abort();
        const GameConfig again = nlohmann::json::parse(*decoded).get<GameConfig>();
        if (nlohmann::json(again) != nlohmann::json(config)) std::abort();
    } catch (const std::exception&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLogs();
    const std::string_view text = AsText(data, size);
    TryConfig(text);
    if (const auto decoded = Base64::Decode(text)) {
        if (Base64::Decode(Base64::Encode(*decoded)) != decoded) std::abort();
        TryConfig(*decoded);
    }
    return 0;
}
