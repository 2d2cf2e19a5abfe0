/*
 * Exposes ad requests to the automation driver under the root "Ads". Each method forwards to
 * GameHelper with callbacks that only bump a static counter, so a script makes the call first and
 * reads the counters afterwards. Nothing here sets them back to zero between requests.
 */
#include "app/AdRequests.h"

#include <string>

#include "common/GameFlow.h"
#include "common/GameHelper.h"
#include "platform/core/Reflector.h"
#include "platform/resources/NamedRoots.h"

namespace {

std::string Level() {
    return GameFlow::Instance != nullptr ? std::to_string(GameFlow::Instance->player.currentLevel) : "1";
}

std::string PrefabName() {
    return GameFlow::Instance != nullptr ? GameFlow::Instance->CurrentPrefabName() : "MainScene";
}

// A missing argument, or args that is no array, gives the fallback. An argument that is present
// must be a JSON string, or get throws: a level is passed as "3", not as 3.
std::string Arg(const nlohmann::json& args, std::size_t i, const std::string& fallback) {
    return args.is_array() && args.size() > i ? args[i].get<std::string>() : fallback;
}

}  // namespace

void AdRequests::RegisterNamedRoot() {
    engine::NamedRoots::Register("Ads", [](engine::Reflector& r) {
        r.Field("rewards", rewards);
        r.Field("ends", ends);
        r.Field("fails", fails);
        r.Field("continuations", continuations);
        r.Method("PlayRewardVideo", [](const nlohmann::json& args) {
            GameHelper::PlayRewardVideo([](const engine::AdPlacement&) { ++rewards; }, [] { ++ends; },
                                        [](const engine::AdError&) { ++fails; }, Arg(args, 0, "Driver"),
                                        Level(), PrefabName());
            return nlohmann::json();
        });
        r.Method("PlayInterstitialAd", [](const nlohmann::json& args) {
            GameHelper::PlayInterstitialAd([] { ++continuations; }, Arg(args, 0, "Driver"),
                                           Arg(args, 1, Level()));
            return nlohmann::json();
        });
    });
}
