#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/Texts.h"
#include "data/GameConfig.h"
#include "platform/core/Component.h"
#include "platform/net/HttpRequest.h"

// The remote configuration service, created once at start-up and kept across scene
// loads. It applies the cached configuration, then downloads a fresh file at most
// once per calendar day (every start when the cached file asks for it), caches it
// and applies it at once only when the file says so. Downloads never block a frame.
class GameConfigUpdate : public engine::Component {
    PM_COMPONENT(GameConfigUpdate)
public:
    static constexpr std::string_view configFileName = "init_a20190628.dat";
    static constexpr std::string_view version = "20190628";
    static constexpr std::string_view updateDateKey = Texts::lastUpdateConfigDate;
    // The setting that holds the configuration URL; empty means offline.
    static constexpr std::string_view configUrlSetting = "configUrl";
    // The setting that bounds a whole download, in seconds (a slow drip ends there too).
    static constexpr std::string_view configTimeoutSetting = "configTimeout";
    static constexpr double kDefaultTimeoutSeconds = 15;

    static inline bool IsStarted = false;
    static inline std::optional<GameConfig> lastConfig;

    GameConfigUpdate() = default;
    ~GameConfigUpdate() override;

    // Service start: runs once per process; a later copy of the service stays inert.
    void Begin();
    // True while this service waits for its download.
    bool IsDownloadPending() const;

    // Today's local date as the text stored under the day key ("2026-12-23").
    static std::string Today();
    // Forgets the once-per-process state, as a new process would (tests only).
    static void ResetProcessState();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void DoReadGameConfig();
    void UpdateGameConfig(std::string today);
    // A downloaded body as the worker thread read it: nothing, "null", a checked
    // configuration, or why it is not one.
    struct Download {
        bool empty = true;
        std::optional<GameConfig> config;
        std::string error;
    };
    // About 50 times the size a configuration needs; anything larger is refused unread.
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
    static Download ReadDownload(const std::string& body);
    static std::chrono::milliseconds Timeout();
    void GetRequest(const std::string& uri, std::function<void(const Download&)> handler);
    static void HandleDownload(const Download& download, const std::string& today);
    static void DoUpdateConfig(const GameConfig& config);

    engine::HttpRequest request_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
