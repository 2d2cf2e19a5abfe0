// The remote configuration service against a real HTTP server on 127.0.0.1:
// cache, day key, once-per-day download, apply-now, and every fault path.
#include <gtest/gtest.h>
#include <httplib.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "common/GameHelper.h"
#include "data/GameConfigUpdate.h"
#include "data/StaticDatas.h"
#include "platform/core/Settings.h"
#include "platform/core/WallClock.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Serves one configuration body (or status) at any path and counts the requests.
class ConfigServer {
public:
    ConfigServer() {
        server_.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++hits_;
            res.status = status_;
            res.set_content(body_, "application/octet-stream");
        });
        // One request per connection, so stopping never waits on an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~ConfigServer() {
        server_.stop();
        thread_.join();
    }
    void Serve(std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
        status_ = status;
    }
    int hits() {
        std::lock_guard lock(mutex_);
        return hits_;
    }
    std::string Url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/cfg/init_a20190628.dat";
    }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::string body_ = "{}";
    int status_ = 200;
    int hits_ = 0;
    int port_ = 0;
};

}  // namespace

class GameConfigUpdateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir_ = fs::temp_directory_path() / ("pm_config_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        DataFolder::SetOverride(dir_.string());
        KeyValueStore::Instance().Open((dir_ / "prefs.db").string());
        Settings::Set(GameConfigUpdate::configUrlSetting, server_.Url());
        StaticDatas::ResetToDefaults();
        GameConfigUpdate::ResetProcessState();
        logs_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
        previousLogger_ = spdlog::default_logger();
        auto logger = std::make_shared<spdlog::logger>("config-test", logs_);
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }

    void TearDown() override {
        spdlog::set_default_logger(previousLogger_);
        WallClock::Release();
        EngineFixture::TearDown();
        GameConfigUpdate::ResetProcessState();
        StaticDatas::ResetToDefaults();
        Settings::Set(GameConfigUpdate::configUrlSetting, "");
        KeyValueStore::Instance().Close();
        DataFolder::SetOverride("");
        fs::remove_all(dir_);
    }

    // Creates the service as start-up does and waits (bounded) for its download to end.
    GameConfigUpdate* StartService() {
        auto* service = GameObject::Create("GameConfigUpdate")->AddComponent<GameConfigUpdate>();
        for (int i = 0; i < 1000 && service->IsDownloadPending(); ++i) {
            HttpClient::Instance().Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(service->IsDownloadPending()) << "the download did not finish in time";
        return service;
    }

    // A new process: the once-per-process state and the applied values are gone, files stay.
    void Restart() {
        GameConfigUpdate::ResetProcessState();
        StaticDatas::ResetToDefaults();
    }

    void WriteCache(const GameConfig& config) {
        GameHelper::WriteUserDataServiceRequest(GameConfigUpdate::configFileName, config);
    }
    std::string CachePath() const { return (dir_ / "init_a20190628.dat").string(); }
    std::string DayKey() { return KeyValueStore::Instance().GetString(GameConfigUpdate::updateDateKey, ""); }
    void SetDayKey(const std::string& day) {
        KeyValueStore::Instance().SetString(GameConfigUpdate::updateDateKey, day);
    }

    bool Logged(const std::string& fragment) const {
        for (const std::string& line : logs_->last_formatted())
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    ConfigServer server_;
    fs::path dir_;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> logs_;
    std::shared_ptr<spdlog::logger> previousLogger_;
};

TEST_F(GameConfigUpdateTest, FirstStartOnlyCachesThenTheNextStartAppliesAndDates) {
    server_.Serve(R"({"MaxHealth":9,"ShowRateTime":60})");
    StartService();
    EXPECT_EQ(server_.hits(), 1);
    EXPECT_TRUE(fs::exists(CachePath()));
    EXPECT_EQ(StaticDatas::MaxHealth, 5) << "the first run keeps the built-in values";
    EXPECT_EQ(DayKey(), "") << "a download forced by a missing cache records no day";

    Restart();
    StartService();
    EXPECT_EQ(StaticDatas::MaxHealth, 9);
    EXPECT_FLOAT_EQ(StaticDatas::LevelAirDropProb, 0.3f) << "missing from the file: the file default";
    EXPECT_EQ(server_.hits(), 2);
    EXPECT_EQ(DayKey(), GameConfigUpdate::Today());

    Restart();
    StartService();
    EXPECT_EQ(server_.hits(), 2) << "a second start on the same day does not download";
    EXPECT_EQ(StaticDatas::MaxHealth, 9);
}

TEST_F(GameConfigUpdateTest, TheDayRuleReadsTheSharedClock) {
    WallClock::Set(1'709'121'600);  // 2024-02-28 12:00 UTC
    const std::string firstDay = GameConfigUpdate::Today();
    GameConfig cached;
    WriteCache(cached);
    SetDayKey(firstDay);
    server_.Serve(R"({"MaxHealth":7})");
    StartService();
    EXPECT_EQ(server_.hits(), 0) << "already updated on this day";

    WallClock::Advance(86400);
    Restart();
    StartService();
    EXPECT_EQ(server_.hits(), 1) << "the next day on the clock downloads again";
    EXPECT_NE(DayKey(), firstDay);
    EXPECT_EQ(DayKey(), GameConfigUpdate::Today());
}

TEST_F(GameConfigUpdateTest, UpdateEveryDownloadsAtEachStartWithoutADay) {
    GameConfig cached;
    cached.IsUpdateEvery = true;
    WriteCache(cached);
    SetDayKey(GameConfigUpdate::Today());
    server_.Serve(R"({"IsUpdateEvery":true})");
    StartService();
    Restart();
    StartService();
    EXPECT_EQ(server_.hits(), 2);
    EXPECT_EQ(DayKey(), GameConfigUpdate::Today()) << "the stored day is left as it was";

    SetDayKey("2001-01-01");
    Restart();
    StartService();
    EXPECT_EQ(DayKey(), "2001-01-01");
}

TEST_F(GameConfigUpdateTest, UpdateNowAppliesAtOnce) {
    WriteCache(GameConfig{});
    SetDayKey("2001-01-01");
    server_.Serve(R"({"IsUpdateNow":true,"MaxHealth":7,"_levelSucceedVideos":[3]})");
    StaticDatas::LevelSucceedVideo();  // cursor at 1: past the end of the coming list
    StartService();
    EXPECT_EQ(StaticDatas::MaxHealth, 7);
    EXPECT_FLOAT_EQ(StaticDatas::LevelAirDropProb, 0.3f);
    EXPECT_EQ(StaticDatas::LevelSucceedVideo(), 3);
    ASSERT_TRUE(GameConfigUpdate::lastConfig.has_value());
    EXPECT_TRUE(GameConfigUpdate::lastConfig->IsUpdateNow);
    EXPECT_EQ(DayKey(), GameConfigUpdate::Today());
}

TEST_F(GameConfigUpdateTest, BodiesThatAreNoConfigurationChangeNothing) {
    // A hostile body far beyond what a configuration needs is refused unread; a
    // deep one under the cap is parsed and refused on the download worker.
    const std::string flood(4 << 20, '[');
    const std::string deep(60 * 1024, '[');
    struct Case {
        std::string body;
        int status;
        bool dayStored;
        const char* logged;
    };
    for (const Case& c :
         {Case{"null", 200, true, ""}, Case{R"({"MaxHealth":)", 200, false, "not used"},
          Case{R"({"MaxHealth":"lots","IsUpdateNow":true})", 200, false, "MaxHealth"},
          // Numbers that do not fit their field are refused, not wrapped, cut or saturated.
          Case{R"({"MaxHealth":99999999999,"IsUpdateNow":true})", 200, false,
               "MaxHealth: 99999999999 does not fit an integer field"},
          Case{R"({"MaxHealth":1e30,"IsUpdateNow":true})", 200, false, "MaxHealth: 1e+30 does not fit"},
          Case{R"({"MaxHealth":8.9,"IsUpdateNow":true})", 200, false, "MaxHealth: 8.9 does not fit"},
          Case{R"({"MaxHealth":-3000000000,"IsUpdateNow":true})", 200, false, "MaxHealth: -3000000000"},
          Case{R"({"LevelAirDropProb":1e39,"IsUpdateNow":true})", 200, false, "does not fit a decimal field"},
          Case{R"({"LevelDropTimes":[3,4.5],"IsUpdateNow":true})", 200, false,
               "LevelDropTimes: 4.5 does not fit"},
          Case{R"({"IsUpdateNow":true,"MaxHealth":1})", 404, false, "init_a20190628.dat: Unknow Error: 404"},
          Case{flood, 200, false, "body larger than 65536 bytes"}, Case{deep, 200, false, "not used"},
          Case{"", 200, false, ""}}) {
        SCOPED_TRACE(c.body.substr(0, 80));
        GameConfig cached;
        cached.RateDiamond = 123;  // any later write would drop this mark
        WriteCache(cached);
        const auto before = DataFolder::ReadAllText(CachePath());
        SetDayKey("2001-01-01");
        server_.Serve(c.body, c.status);
        Restart();
        StartService();
        EXPECT_EQ(StaticDatas::MaxHealth, 5);
        EXPECT_EQ(StaticDatas::RateDiamond, 123) << "the cache stays applied";
        EXPECT_EQ(DataFolder::ReadAllText(CachePath()), before) << "the cache was rewritten";
        EXPECT_EQ(DayKey(), c.dayStored ? GameConfigUpdate::Today() : "2001-01-01");
        if (c.logged[0] != '\0') {
            EXPECT_TRUE(Logged(c.logged));
        }
    }
}

TEST_F(GameConfigUpdateTest, CacheFaultsAndFormsAreHandled) {
    // Plain JSON (not Base64) is read as well.
    ASSERT_TRUE(DataFolder::WriteAllText(CachePath(), R"({"MaxHealth":8,"RateLevels":[3]})"));
    SetDayKey(GameConfigUpdate::Today());
    StartService();
    EXPECT_EQ(StaticDatas::MaxHealth, 8);
    EXPECT_EQ(StaticDatas::RateLevels, std::vector<int>{3});
    EXPECT_EQ(server_.hits(), 0);

    // An unreadable cache: warned, defaults stay, a download starts at once.
    ASSERT_TRUE(DataFolder::WriteAllText(CachePath(), "this is not a configuration"));
    Restart();
    StartService();
    EXPECT_TRUE(Logged("DoReadGameConfig:"));
    EXPECT_EQ(StaticDatas::MaxHealth, 5);
    EXPECT_EQ(server_.hits(), 1);
}

TEST_F(GameConfigUpdateTest, ASecondServiceObjectStaysInert) {
    StartService();
    EXPECT_EQ(server_.hits(), 1);
    auto* second = StartService();
    EXPECT_EQ(server_.hits(), 1);
    EXPECT_FALSE(second->IsDownloadPending());
}

TEST_F(GameConfigUpdateTest, TransportErrorsAndOfflineRunsKeepTheValues) {
    Settings::Set(GameConfigUpdate::configUrlSetting, "http://127.0.0.1:1/x/init_a20190628.dat");
    StartService();
    EXPECT_TRUE(Logged("init_a20190628.dat: Error: "));
    EXPECT_FALSE(fs::exists(CachePath()));

    Settings::Set(GameConfigUpdate::configUrlSetting, "");
    Restart();
    StartService();
    EXPECT_TRUE(Logged("offline"));
    EXPECT_EQ(server_.hits(), 0);
}
