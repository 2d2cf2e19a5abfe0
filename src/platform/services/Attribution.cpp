/*
 * Keeps the set-up calls in the order they were made, with the app id and an initialised flag.
 */
#include "platform/services/Attribution.h"

#include <spdlog/spdlog.h>

namespace engine {

void Attribution::SetDevKey(const std::string& devKey) {
    // A missing key gets an entry of its own, so calls() tells the two cases apart.
    calls_.push_back(devKey.empty() ? "SetDevKey (missing)" : "SetDevKey");
}

void Attribution::SetAppId(const std::string& appId) {
    appId_ = appId;
    calls_.push_back("SetAppId " + appId);
}

void Attribution::Init(const std::string& devKey, const std::string& callbackObjectName) {
    calls_.push_back("Init " + callbackObjectName);
    initialised_ = true;
    // Logs the app id as set so far, so SetAppId has to come before Init.
    spdlog::info("attribution: initialised for {} (developer key {}), callbacks to {}", appId_,
                 devKey.empty() ? "missing" : "set", callbackObjectName);
}

void Attribution::Reset() {
    initialised_ = false;
    appId_.clear();
    calls_.clear();
}

}  // namespace engine
