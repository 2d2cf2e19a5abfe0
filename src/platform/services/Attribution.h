#pragma once
// The attribution service: records its set-up calls so start-up can be checked.
// The developer key is a setting and is never written anywhere.
#include <string>
#include <vector>

namespace engine {

class Attribution {
public:
    static void SetDevKey(const std::string& devKey);
    static void SetAppId(const std::string& appId);
    static void Init(const std::string& devKey, const std::string& callbackObjectName);

    static bool initialised() { return initialised_; }
    static const std::string& appId() { return appId_; }
    // "SetDevKey", "SetAppId com.zelvoran.quillet", "Init <receiver>" ...
    static const std::vector<std::string>& calls() { return calls_; }
    static void Reset();

private:
    static inline bool initialised_ = false;
    static inline std::string appId_;
    static inline std::vector<std::string> calls_;
};

}  // namespace engine
