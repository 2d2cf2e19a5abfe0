#include "app/GameApp.h"
#include "platform/core/AppIdentity.h"

#include <spdlog/spdlog.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "app/AutoplayRunner.h"
#include "app/BattleScriptCommands.h"
#include "app/EngineServices.h"
#include "app/EventCommands.h"
#include "app/FightScriptCommands.h"
#include "app/GameLoader.h"
#include "app/GameModule.h"
#include "app/PlayerScriptCommands.h"
#include "app/PointerCommands.h"
#include "app/ReplayRunner.h"
#include "app/RunRecording.h"
#include "app/ScreenRectCommands.h"
#include "app/ScriptCommands.h"
#include "app/StartupTimer.h"
#include "app/UiCheckCommands.h"
#include "bot/RunDigestWatch.h"
#include "common/GameHelper.h"
#include "data/GameDataLoader.h"
#include "platform/automation/PageDriver.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneLoader.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TemporaryFolder.h"

using namespace engine;

namespace {
// Shared between the signal handler and the frame loop. The handler only sets this flag, since
// little else is allowed inside a signal handler, and the loop reads it before each frame, so the
// frame in progress is still finished.
std::atomic<bool> g_stop{false};
extern "C" void OnSignal(int) {
    g_stop = true;
}

void ConfigureSettings(const GameOptions& o) {
    Settings::MergeFile(Resources::Root() + "/settings.json");
    Settings::MergeFile(Settings::UserFilePath());
    if (!o.configUrl.empty()) Settings::Set("configUrl", o.configUrl);
    // The bot plays as a player past the tutorial: a guiding step would hold its waves.
    if (o.autoplay) Settings::Set("tutorial", false);
    // A headless machine may have no network; the bot's runs play as if it had.
    if (o.autoplay && o.headless && Settings::GetString("ads.reachability", "auto") == "auto")
        Settings::Set("ads.reachability", std::string("lan"));
    // A download would not come again the same in a replay: recorded runs stay offline.
    if (!o.record.empty() && Settings::Has("configUrl")) Settings::Set("configUrl", std::string());
    // The game names its layers; the settings may then set which of them collide.
    GameHelper::SetupLayers();
    Settings::ApplyLayers();
}

bool LimitReached(const GameOptions& o, long frames) {
    return (o.frames && frames >= *o.frames) || (o.seconds && Time::time() >= *o.seconds);
}

// A person's run (or a --frames/--seconds one) that is recorded: fixed steps, the
// held clock, and the digest the replay must meet.
int RecordedLoop(Engine& eng, const GameOptions& o, const EngineServices& services, RunRecording& recording) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    using Clock = std::chrono::steady_clock;
    const auto budget =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    RunDigestWatch watch;
    long frames = 0;
    while (!g_stop && !eng.quitRequested() && !LimitReached(o, frames)) {
        const auto start = Clock::now();
        recording.BeforeFrame();
        eng.Frame();
        watch.NextFrame();
        recording.EndFrame();
        ++frames;
        if (services.windowed()) std::this_thread::sleep_until(start + budget);
    }
    return recording.Finish(watch.Digest()) ? 0 : 5;
}

// Every driver command, for a script file and for the page's script (in the browser).
void RegisterCommands(ScriptRunner& runner, const EngineServices& services) {
    EventCommands::Register(runner);
    PointerCommands::Register(runner);
    ScriptCommands::Register(runner);
    UiCheckCommands::Register(runner, [&services](std::vector<std::uint8_t>& rgba, int& w, int& h) {
        return services.ReadPixels(rgba, w, h);
    });
    ScreenRectCommands::Register(runner);
    BattleScriptCommands::Register(runner);
    PlayerScriptCommands::Register(runner);
    FightScriptCommands::Register(runner);
    runner.AddCommand("screenshot", [&services](const ScriptRunner::Args& a) {
        if (a.size() != 1) throw ScriptError{"usage: screenshot FILE"};
        if (!services.Screenshot(a[0])) throw ScriptError{"screenshot " + a[0] + " failed"};
    });
}

// The exit code; none when the frames go on after this returns (in the browser).
std::optional<int> RunLoop(Engine& eng, const GameOptions& o, const EngineServices& services,
                           RunRecording* recording, const ReplayFile* replay) {
    if (replay) return ReplayRunner::Play(eng, *replay, services);
    if (o.autoplay) return AutoplayRunner::Run(eng, o, services, recording);
    if (recording) return RecordedLoop(eng, o, services, *recording);
    if (!o.script.empty()) {
        ScriptRunner runner(eng, std::cout);
        RegisterCommands(runner, services);
        return runner.RunFile(o.script);
    }
    if (o.frames || o.seconds) {
        if (o.frames) eng.RunFrames(static_cast<int>(*o.frames));
        if (o.seconds) eng.RunSeconds(*o.seconds);
        return 0;
    }
    // No limit: run in real time until the window closes or a signal arrives.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const bool ended = FrameLoop::Run(
        [&eng, &services](float seconds) {
            if (g_stop || eng.quitRequested()) return false;
            // Windowed frames follow the wall clock; headless ones keep the fixed step.
            if (services.windowed())
                eng.Frame(seconds);
            else
                eng.Frame();
            return true;
        },
        60.0);
    if (!ended) return std::nullopt;
    return 0;
}

// What a run keeps until it ends.
struct Session {
    Engine eng;
    EngineServices services;
    StartupTimer startup;
    std::unique_ptr<ScriptRunner> pageRunner;  // in the browser: the page's driver lines
    explicit Session(const GameOptions& o)
        : eng(EngineOptions{.fixedFrameTime = 1.f / 60.f, .seed = o.seed}), services(eng, o), startup(eng) {}
};
}  // namespace

int GameApp::Run(const GameOptions& options) {
    GameOptions o = options;
    AppIdentity::Set({.name = "Pellmark", .folder = "pellmark", .dataFolder = "Data", .version = "0.1"});
    spdlog::set_level(spdlog::level::from_str(o.logLevel));
    try {
        if (!o.record.empty() && (!o.script.empty() || AutoplayRunner::WantsParallel(o))) {
            spdlog::critical("--record records one process without a script (a script sets state directly)");
            return 2;
        }
        if (AutoplayRunner::WantsParallel(o)) return AutoplayRunner::RunParallel(o, "/proc/self/exe");
    } catch (const std::invalid_argument& e) {
        spdlog::critical("{}", e.what());
        return 2;
    }
    if (!o.assetDir.empty()) Resources::SetRoot(o.assetDir);
    std::optional<ReplayFile> replay;
    // The replay's own saved game, removed when the run ends, however it ends.
    std::optional<TemporaryFolder> replayData;
    if (!o.replay.empty()) {
        try {
            replayData.emplace("pellmark-replay");
            replay = ReplayRunner::Prepare(o, replayData->Path());
        } catch (const std::exception& e) {
            spdlog::critical("{}", e.what());
            return 9;
        }
    } else {
        if (!o.dataDir.empty()) DataFolder::SetOverride(o.dataDir);
        DataFolder::RemoveInterruptedWrites();
        ConfigureSettings(o);
    }
    std::unique_ptr<RunRecording> recording;
    if (!o.record.empty()) recording = std::make_unique<RunRecording>(o.record, o);
    EngineServices::RegisterComponents();
    RegisterGameComponents();
    try {
        // The six data tables, once per process; a broken table stops the game here.
        GameDataLoader::LoadAll();
    } catch (const std::exception& e) {
        spdlog::critical("{}", e.what());
        return 3;
    }

    auto session = std::make_unique<Session>(o);
    Engine& eng = session->eng;
    const EngineServices& services = session->services;
    eng.SetSceneBuilder([](Scene& scene, const std::string& name) { SceneLoader::Build(scene, name); });
    // Content that cannot be used as written stops a headless run (a window keeps running and
    // shows what it can): a run that played nothing must not pass for a good one.
    if (o.headless) ContentFaults::SetHandler([&eng] { eng.RequestQuit(); });
    AutoplayRunner::HoldClock(o);
    eng.LoadSceneNow("Main");
    if (!GameLoader::Instance) spdlog::warn("the main scene has no GameLoader");
    if (o.headless && ContentFaults::Count() > 0) {
        spdlog::critical("the content is broken: {}", ContentFaults::First());
        return 3;
    }

    const std::optional<int> ran = RunLoop(eng, o, services, recording.get(), replay ? &*replay : nullptr);
    if (!ran) {
        // The page's frames go on using the session: it lives as long as the page.
        session->pageRunner = std::make_unique<ScriptRunner>(eng, std::cout);
        RegisterCommands(*session->pageRunner, services);
        PageDriver::Attach(session->pageRunner.get());
        static std::unique_ptr<Session> pageSession;
        pageSession = std::move(session);
        return 0;
    }
    int code = *ran;
    if (o.headless && ContentFaults::Count() > 0) {
        spdlog::critical("the content is broken: {}", ContentFaults::First());
        code = 3;
    }
    if (!o.screenshot.empty() && !services.Screenshot(o.screenshot) && code == 0) code = 4;
    if (GameLoader::Instance) GameLoader::Instance->OnApplicationQuit();
    return code;
}
