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
#include "support/FaultServer.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Serves one configuration body (or status) at any path and counts the requests.
class ConfigServer {
public:
    // Binds to a port the system picks, so test runs do not collide, and listens on a thread of
    // its own. The handler runs off the test thread, hence the lock.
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
        // Waits at most 500 x 2 ms = 1 s for the listener to be up, so that the first request and
        // stop() meet a running server.
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~ConfigServer() {
        // stop() makes the listening call return, and only then can the join end. Destroying a
        // thread that is still joinable would terminate the process.
        server_.stop();
        thread_.join();
    }
    // Holds for requests that arrive from now on; the hit count is not reset, so tests count hits
    // over their whole length.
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
    // Guards body_, status_ and hits_, which the test thread and the server's threads share.
    std::mutex mutex_;
    std::string body_ = "{}";
    int status_ = 200;
    int hits_ = 0;
    int port_ = 0;
};

}  // namespace

// Gives each test its own data folder, preference store, local server and captured log, with the
// configuration back at its built-in values. Tests then set up a cache file, a stored day and a
// served body, start the service and look at what was applied, cached, dated and logged.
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
        // The server is a member, so it was built before SetUp ran and its port is already known.
        Settings::Set(GameConfigUpdate::configUrlSetting, server_.Url());
        StaticDatas::ResetToDefaults();
        GameConfigUpdate::ResetProcessState();
        // Keeps the last 256 messages in memory for Logged() to search.
        logs_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
        previousLogger_ = spdlog::default_logger();
        auto logger = std::make_shared<spdlog::logger>("config-test", logs_);
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }

    // Undoes SetUp's global changes so that nothing reaches the next test. The store is closed
    // before its folder is deleted, and the clock is released in case a test had set it.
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
        // Nothing runs frames here, so the loop pumps the HTTP client itself, for at most 1000 x 5
        // ms = 5 s. A download that is not due leaves IsDownloadPending false and the loop ends at
        // once.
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
        // Both resets are needed: without the first the next service would count as a second one
        // in the same process, without the second the old values would hide whether the cache was
        // applied.
        GameConfigUpdate::ResetProcessState();
        StaticDatas::ResetToDefaults();
    }

    void WriteCache(const GameConfig& config) {
        GameHelper::WriteUserDataServiceRequest(GameConfigUpdate::configFileName, config);
    }
    // The name is spelled out, so the tests also notice when the service writes its cache
    // somewhere else.
    std::string CachePath() const { return (dir_ / "init_a20190628.dat").string(); }
    // An empty string means that no day has been stored.
    std::string DayKey() { return KeyValueStore::Instance().GetString(GameConfigUpdate::updateDateKey, ""); }
    void SetDayKey(const std::string& day) {
        KeyValueStore::Instance().SetString(GameConfigUpdate::updateDateKey, day);
    }

    // Searches each line kept since the present logger was installed, for a part of its text.
    // Restart() does not clear them.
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

// Three starts on one day: the first has no cache and only downloads, the second applies the
// cached 9 and downloads again because no day was stored, the third finds today's date and applies
// without asking the server. Hits go 1, 2, 2.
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
    // A readable cache and a matching day are both needed to skip the download; a missing cache
    // would force one.
    SetDayKey(firstDay);
    server_.Serve(R"({"MaxHealth":7})");
    StartService();
    EXPECT_EQ(server_.hits(), 0) << "already updated on this day";

    // 86400 s is one whole day, so Today() gives a new date without any waiting.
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
    // With today's date stored, the ordinary day rule would allow no download at all; the two hits
    // come from IsUpdateEvery in the cache.
    SetDayKey(GameConfigUpdate::Today());
    server_.Serve(R"({"IsUpdateEvery":true})");
    StartService();
    Restart();
    StartService();
    EXPECT_EQ(server_.hits(), 2);
    EXPECT_EQ(DayKey(), GameConfigUpdate::Today()) << "the stored day is left as it was";

    // Today's date could not tell a day left alone from one written again. An old date can.
    SetDayKey("2001-01-01");
    Restart();
    StartService();
    EXPECT_EQ(DayKey(), "2001-01-01");
}

TEST_F(GameConfigUpdateTest, UpdateNowAppliesAtOnce) {
    WriteCache(GameConfig{});
    // An old day makes a download due, while the cache written above keeps it from counting as a
    // first start.
    SetDayKey("2001-01-01");
    server_.Serve(R"({"IsUpdateNow":true,"MaxHealth":7,"_levelSucceedVideos":[3]})");
    StaticDatas::LevelSucceedVideo();  // cursor at 1: past the end of the coming list
    StartService();
    EXPECT_EQ(StaticDatas::MaxHealth, 7);
    EXPECT_FLOAT_EQ(StaticDatas::LevelAirDropProb, 0.3f);
    // The new list has one entry while the cursor stood at 1, so the call must come back to a
    // valid entry and not read past the end.
    EXPECT_EQ(StaticDatas::LevelSucceedVideo(), 3);
    ASSERT_TRUE(GameConfigUpdate::lastConfig.has_value());
    EXPECT_TRUE(GameConfigUpdate::lastConfig->IsUpdateNow);
    EXPECT_EQ(DayKey(), GameConfigUpdate::Today());
}

// A bad field is refused by itself: 0 for EnemyDropCoinFactor leaves 3 in force, while MaxHealth 7
// from the same body is accepted. The cache must hold the corrected mix, or the bad value would
// come back at the next start.
TEST_F(GameConfigUpdateTest, AValueOutOfItsRangeKeepsTheValueInForceAndIsNeverCached) {
    for (const bool now : {true, false}) {
        SCOPED_TRACE(now ? "applied at once" : "cached for the next start");
        Restart();
        // Without a cache each pass has to download, whatever day is stored.
        fs::remove(CachePath());
        server_.Serve(std::string(R"({"IsUpdateNow":)") + (now ? "true" : "false") +
                      R"(,"EnemyDropCoinFactor":0,"LevelDropTimes":[2],"MaxHealth":7})");
        StartService();
        EXPECT_TRUE(Logged("EnemyDropCoinFactor 0 is outside its range (0.1 to 1000000); keeping 3"));
        EXPECT_TRUE(Logged("LevelDropTimes [2] is outside its range"));
        const auto cached =
            GameHelper::ReadUserDataServiceRequest<GameConfig>(GameConfigUpdate::configFileName);
        ASSERT_TRUE(cached.has_value());
        EXPECT_FLOAT_EQ(cached->EnemyDropCoinFactor, 3.f);
        EXPECT_EQ(cached->LevelDropTimes, (std::vector<int>{1, 4}));
        EXPECT_EQ(cached->MaxHealth, 7);
        EXPECT_FLOAT_EQ(StaticDatas::EnemyDropCoinFactor, 3.f);
        // Applied at once gives 7; otherwise the built-in 5 stays until the next start reads the
        // cache.
        EXPECT_EQ(StaticDatas::MaxHealth, now ? 7 : 5);
    }
    // A cache edited by hand is checked as it is applied.
    GameConfig edited;
    edited.EarningCycleDuration = 0;
    edited.RateDiamond = 77;
    WriteCache(edited);
    // Today's date keeps the server out of it, so the values below can come from the edited cache
    // alone.
    SetDayKey(GameConfigUpdate::Today());
    Restart();
    StartService();
    // The edited 0 is refused and the built-in 20 stays, while 77 in the same file is applied.
    EXPECT_FLOAT_EQ(StaticDatas::EarningCycleDuration, 20.f);
    EXPECT_EQ(StaticDatas::RateDiamond, 77);
    EXPECT_TRUE(Logged("EarningCycleDuration 0 is outside its range"));
}

// Every way a download can go wrong, served by a hand-written server: each keeps the last
// good values and the cache, writes exactly one log line, and never holds up a frame (the
// server answers only after the game has run frames with the request open).
class GameConfigFaultTest : public GameConfigUpdateTest {
protected:
    // One fault and its expected trace: logged must be part of the single line written, and
    // dayStored says whether the day is updated although nothing was applied.
    struct Row {
        const char* name;
        FaultServer::Fault fault;
        const char* logged;
        bool dayStored = false;
    };

    // Starts from a good cache and an old day, lets one download fail, then compares everything
    // that could have changed. Its ASSERTs leave only this function, so the rows after a failed
    // one still run.
    void Play(const Row& row) {
        SCOPED_TRACE(row.name);
        GameConfig cached;
        cached.RateDiamond = 123;  // any later write would drop this mark
        WriteCache(cached);
        // Kept as raw text, so even a rewrite with equal values in another form would be seen.
        const auto before = DataFolder::ReadAllText(CachePath());
        SetDayKey("2001-01-01");
        faults_.Serve(row.fault);
        Settings::Set(GameConfigUpdate::configUrlSetting, faults_.Url());
        Restart();
        // A fresh log for each row, taken after the restart, so that the line count below covers
        // this start alone.
        CaptureLogs();
        auto* service = GameObject::Create("GameConfigUpdate")->AddComponent<GameConfigUpdate>();
        // A limit in real time, as the number of turns says little when each one runs a whole
        // frame.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (service->IsDownloadPending() && std::chrono::steady_clock::now() < giveUp) {
            HttpClient::Instance().Pump();
            Frames(1);
            // Tells the server that a frame has passed with the request open; it holds its answer
            // until then. Without this call the wait would count as a stall.
            faults_.FrameRan();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(service->IsDownloadPending()) << "the download never ended";
        EXPECT_GE(faults_.Requests(), 1);
        EXPECT_FALSE(faults_.Stalled()) << "no frame ran while the server held the answer";
        // The cached configuration carries the built-in 5, while the good body would bring 1, so a
        // leaked answer shows here.
        EXPECT_EQ(StaticDatas::MaxHealth, 5);
        EXPECT_EQ(StaticDatas::RateDiamond, 123) << "the cached values stay applied";
        ASSERT_TRUE(GameConfigUpdate::lastConfig.has_value());
        EXPECT_EQ(GameConfigUpdate::lastConfig->RateDiamond, 123);
        EXPECT_EQ(DataFolder::ReadAllText(CachePath()), before) << "the cache was rewritten";
        EXPECT_EQ(DayKey(), row.dayStored ? GameConfigUpdate::Today() : "2001-01-01");
        const auto lines = logs_->last_formatted();
        // Stops here when the count is wrong, since front() on an empty list below would be
        // undefined.
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "nothing logged" : lines.front());
        EXPECT_NE(lines.front().find(row.logged), std::string::npos) << lines.front();
    }

    void CaptureLogs() {
        logs_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
        auto logger = std::make_shared<spdlog::logger>("config-faults", logs_);
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }

    FaultServer faults_;
};

TEST_F(GameConfigFaultTest, EveryFaultKeepsTheLastGoodValuesLogsOnceAndNeverStallsAFrame) {
    using R = FaultServer::Reply;
    // Would apply at once if it ever got through.
    const std::string good = R"({"IsUpdateNow":true,"MaxHealth":1,"ShowRateTime":60,"RateLevels":[3,5,9]})";
    // Kept small so that the held and the dripped answers end by timeout within the 30 s that Play
    // allows.
    Settings::Set(GameConfigUpdate::configTimeoutSetting, 1);
    // The nested text is 60 x 1024 = 61440 bytes, under the 65536 limit, so it reaches the parser
    // and is not refused for its size. The number rows lie just outside their types: 99999999999
    // is above the 32-bit maximum 2147483647, and 1e39 is above the largest float, about 3.4e38.
    // The null answer is the one row that stores the day.
    const Row rows[] = {
        {"not found", {R::Status, 404, good}, "init_a20190628.dat: Unknow Error: 404"},
        {"server error", {R::Status, 500, good}, "init_a20190628.dat: Unknow Error: 500"},
        {"no answer", {R::Hold, 200, ""}, "init_a20190628.dat: Error: Operation timed out"},
        {"slow drip", {R::Drip, 200, good}, "init_a20190628.dat: Error: Operation timed out"},
        {"truncated", {R::Truncate, 200, good}, "bytes remaining to read"},
        {"cut JSON", {R::Status, 200, R"({"MaxHealth":)"}, "not used"},
        {"garbage", {R::Status, 200, std::string("\x8f\xffPK\x03\x04 \x01zz", 11)}, "not used"},
        {"empty", {R::Status, 200, ""}, "was empty"},
        {"null", {R::Status, 200, "null"}, "was null", true},
        {"array", {R::Status, 200, "[" + good + "]"}, "not used"},
        {"100 MB with a length", {R::Flood, 200, ""}, "body larger than 65536 bytes"},
        {"100 MB chunked", {R::FloodChunked, 200, ""}, "body larger than 65536 bytes"},
        {"deep nesting under the cap", {R::Status, 200, std::string(60 * 1024, '[')}, "not used"},
        {"redirect loop", {R::RedirectLoop, 302, ""}, "init_a20190628.dat: Error: Maximum (5) redirects"},
        {"wrong type", {R::Status, 200, R"({"MaxHealth":"lots","IsUpdateNow":true})"}, "MaxHealth"},
        // Numbers that do not fit their field are refused, not wrapped, cut or saturated.
        {"integer too large",
         {R::Status, 200, R"({"MaxHealth":99999999999,"IsUpdateNow":true})"},
         "MaxHealth: 99999999999 does not fit an integer field"},
        {"integer too small",
         {R::Status, 200, R"({"MaxHealth":-3000000000,"IsUpdateNow":true})"},
         "MaxHealth: -3000000000"},
        {"huge in an integer",
         {R::Status, 200, R"({"MaxHealth":1e30,"IsUpdateNow":true})"},
         "MaxHealth: 1e+30 does not fit"},
        {"fraction in an integer",
         {R::Status, 200, R"({"MaxHealth":8.9,"IsUpdateNow":true})"},
         "MaxHealth: 8.9 does not fit"},
        {"decimal too large",
         {R::Status, 200, R"({"LevelAirDropProb":1e39,"IsUpdateNow":true})"},
         "does not fit a decimal field"},
        {"fraction in a list",
         {R::Status, 200, R"({"LevelDropTimes":[3,4.5],"IsUpdateNow":true})"},
         "LevelDropTimes: 4.5 does not fit"},
    };
    for (const Row& row : rows) {
        Play(row);
        // The log line alone would not show when reading stopped. Less than a quarter of the flood
        // sent means the client gave up early.
        if (row.fault.reply == R::Flood || row.fault.reply == R::FloodChunked) {
            EXPECT_LT(faults_.BodyBytesSent(), FaultServer::kFloodBytes / 4)
                << row.name << ": read to the end";
        }
    }
}

TEST_F(GameConfigUpdateTest, CacheFaultsAndFormsAreHandled) {
    // Plain JSON (not Base64) is read as well.
    ASSERT_TRUE(DataFolder::WriteAllText(CachePath(), R"({"MaxHealth":8,"RateLevels":[3]})"));
    // With the day already stored nothing is downloaded, so 8 can only come from the plain file.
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
    // Today's date is still stored, yet a download ran: a cache that cannot be read counts as
    // none.
    EXPECT_EQ(server_.hits(), 1);
}

// There is no Restart() between the two starts, so the second object lives in the same process and
// must not send a request of its own.
TEST_F(GameConfigUpdateTest, ASecondServiceObjectStaysInert) {
    StartService();
    EXPECT_EQ(server_.hits(), 1);
    auto* second = StartService();
    EXPECT_EQ(server_.hits(), 1);
    EXPECT_FALSE(second->IsDownloadPending());
}

TEST_F(GameConfigUpdateTest, TransportErrorsAndOfflineRunsKeepTheValues) {
    // Nothing is expected to listen on port 1, so the connection itself fails and no HTTP status
    // ever arrives.
    Settings::Set(GameConfigUpdate::configUrlSetting, "http://127.0.0.1:1/x/init_a20190628.dat");
    StartService();
    EXPECT_TRUE(Logged("init_a20190628.dat: Error: "));
    EXPECT_FALSE(fs::exists(CachePath()));

    // An empty address means an offline run: it is logged and no request is made.
    Settings::Set(GameConfigUpdate::configUrlSetting, "");
    Restart();
    StartService();
    EXPECT_TRUE(Logged("offline"));
    EXPECT_EQ(server_.hits(), 0);
}
