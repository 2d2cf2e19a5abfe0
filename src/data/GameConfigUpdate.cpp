/*
 * Applies the cached configuration at start-up and downloads a newer one when it is due. Begin
 * reads the cache first, because the cached IsUpdateEvery flag and the stored day decide whether
 * UpdateGameConfig is called. The body is parsed on the download worker into a Download;
 * HandleDownload then bounds it on the main thread, caches it and applies it if IsUpdateNow is
 * set. Begin does nothing while IsStarted is set, until ResetProcessState clears it.
 */
#include "data/GameConfigUpdate.h"

#include <any>
#include <cmath>
#include <ctime>

#include <spdlog/spdlog.h>

#include "common/GameHelper.h"
#include "data/StaticDatas.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/core/WallClock.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/KeyValueStore.h"

using namespace engine;

namespace {

std::string LastSegment(const std::string& uri) {
    // Without a slash, find_last_of gives npos and adding 1 wraps to 0, so the whole text is
    // returned; "a/b.json" gives "b.json".
    return uri.substr(uri.find_last_of('/') + 1);
}

bool IsSuccessStatus(long status) {
    return status >= 200 && status < 300;
}

}  // namespace

GameConfigUpdate::~GameConfigUpdate() {
    request_.Cancel();
}

void GameConfigUpdate::Awake() {
    Begin();
}

void GameConfigUpdate::OnDestroy() {
    *alive_ = false;
    // The flag is cleared first, so a response that still arrives is dropped by the check in
    // GetRequest.
    request_.Cancel();
}

void GameConfigUpdate::Begin() {
    if (IsStarted) return;
    if (gameObject() != nullptr) gameObject()->DontDestroyOnLoad();
    IsStarted = true;
    DoReadGameConfig();
    // With no usable cache, or with IsUpdateEvery set, the date is not consulted. The empty string
    // tells HandleDownload to leave the stored day alone.
    if (!lastConfig || lastConfig->IsUpdateEvery) {
        UpdateGameConfig("");
        return;
    }
    const std::string today = Today();
    const std::string stored = KeyValueStore::Instance().GetString(updateDateKey, "");
    // The day is stored only once a download was handled, so a failed one is tried again at the
    // next start, even on the same day.
    if (stored.empty() || stored != today) UpdateGameConfig(today);
}

bool GameConfigUpdate::IsDownloadPending() const {
    return request_.IsPending();
}

std::string GameConfigUpdate::Today() {
    return engine::WallClock::LocalDate();
}

void GameConfigUpdate::ResetProcessState() {
    IsStarted = false;
    lastConfig.reset();
}

void GameConfigUpdate::DoReadGameConfig() {
    try {
        if (std::optional<GameConfig> cached =
                GameHelper::ReadUserDataServiceRequest<GameConfig>(configFileName)) {
            // A cache edited by hand, or written before a range was narrowed.
            StaticDatas::KeepInRange(*cached);
            DoUpdateConfig(*cached);
            // Set last: if reading or applying throws, lastConfig stays as it was, and when that
            // is empty Begin downloads regardless of the date.
            lastConfig = std::move(cached);
        }
    } catch (const std::exception& e) {
        spdlog::warn("DoReadGameConfig:{}", e.what());
    }
}

void GameConfigUpdate::UpdateGameConfig(std::string today) {
    const std::string url = Settings::GetString(configUrlSetting, "");
    if (url.empty()) {
        spdlog::info("GameConfigUpdate: no configuration URL is set, running offline on the current values");
        return;
    }
    GetRequest(url, [today = std::move(today)](const Download& d) { HandleDownload(d, today); });
}

// Runs on the download worker: a hostile body costs the worker, never a frame.
GameConfigUpdate::Download GameConfigUpdate::ReadDownload(const std::string& body) {
    Download d;
    if (body.empty()) return d;
    d.empty = false;
    try {
        const nlohmann::json parsed = BoundedJson::Parse(body);
        // A JSON null leaves both config and error unset, which HandleDownload reports apart from
        // an empty body.
        if (!parsed.is_null()) d.config = parsed.get<GameConfig>();
    } catch (const std::exception& e) {
        d.error = e.what();
    }
    return d;
}

std::chrono::milliseconds GameConfigUpdate::Timeout() {
    double seconds = Settings::GetNumber(configTimeoutSetting, kDefaultTimeoutSeconds);
    // A settings file may say anything; curl reads zero as "no limit".
    if (!std::isfinite(seconds) || seconds < 0.1 || seconds > 600) seconds = kDefaultTimeoutSeconds;
    // An accepted setting gives at most 600000, which fits a long; 2.5 seconds becomes 2500.
    return std::chrono::milliseconds(static_cast<long>(seconds * 1000));
}

void GameConfigUpdate::GetRequest(const std::string& uri, std::function<void(const Download&)> handler) {
    // The callback holds this weak reference and not the object, so it can tell both a cleared
    // flag and a flag already freed with its owner.
    std::weak_ptr<bool> alive = alive_;
    HttpOptions options;
    options.maxBodyBytes = kMaxBodyBytes;
    options.timeout = Timeout();
    options.prepare = [](const std::string& body) -> std::any { return ReadDownload(body); };
    request_ = HttpClient::Instance().Get(uri, options, [alive, uri, handler](const HttpResponse& response) {
        const auto owner = alive.lock();
        if (!owner || !*owner) return;
        const std::string segment = LastSegment(uri);
        if (!response.error.empty()) {
            spdlog::warn("{}: Error: {}", segment, response.error);
        } else if (IsSuccessStatus(response.status)) {
            // The type must be exactly what prepare returned, or any_cast throws.
            handler(std::any_cast<const Download&>(response.prepared));
        } else {
            // An error page is not a configuration, whatever its body says.
            spdlog::warn("{}: Unknow Error: {}", segment, response.status);
        }
    });
}

void GameConfigUpdate::HandleDownload(const Download& download, const std::string& today) {
    // Nothing to apply, but one line says why no new values arrived.
    if (download.empty) {
        spdlog::warn("GameConfigUpdate: the downloaded configuration was empty; the current values stay");
        return;
    }
    if (!download.error.empty()) {
        spdlog::error("GameConfigUpdate: the downloaded configuration was not used: {}", download.error);
        return;
    }
    try {
        if (download.config) {
            // Checked against the values in force here on the main thread, before the
            // cache is written: a refused value is never stored.
            std::optional<GameConfig> config = download.config;
            StaticDatas::KeepInRange(*config);
            GameHelper::WriteUserDataServiceRequest(configFileName, *config);
            // With the flag off the new values only wait in the cache: this session keeps its own,
            // and the next start applies them.
            if (config->IsUpdateNow) {
                DoUpdateConfig(*config);
                lastConfig = config;
            }
            spdlog::info("{}", GameHelper::ToJson(*config));
        } else {
            spdlog::warn("GameConfigUpdate: the downloaded configuration was null; the current values stay");
        }
        // A null configuration also gets here and counts as today's download; an exception above
        // skips this line.
        if (!today.empty()) KeyValueStore::Instance().SetString(updateDateKey, today);
    } catch (const std::exception& e) {
        spdlog::error("GameConfigUpdate: the downloaded configuration was not used: {}", e.what());
    }
}

void GameConfigUpdate::DoUpdateConfig(const GameConfig& config) {
    StaticDatas::Apply(config);
}
