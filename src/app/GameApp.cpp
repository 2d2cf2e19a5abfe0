#include "app/GameApp.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <spdlog/spdlog.h>
#include <thread>

#include "app/EventDispatcher.h"
#include "app/GameLoader.h"
#include "app/GameModule.h"
#include "data/GameDataLoader.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneLoader.h"
#include "platform/net/NetSystem.h"
#include "platform/storage/DataFolder.h"

using namespace engine;

namespace {
std::atomic<bool> g_stop{false};
extern "C" void OnSignal(int) { g_stop = true; }

void ConfigureSettings(const GameOptions& o) {
    Settings::MergeFile(Resources::Root() + "/settings.json");
    Settings::MergeFile(Settings::UserFilePath());
    if (!o.configUrl.empty()) Settings::Set("configUrl", o.configUrl);
    Settings::ApplyLayers();
}

// "event NAME [ARG...]": raises a bus event with no argument, or with one
// argument of the literal's type (int, float, bool or text).
void AddEventCommand(ScriptRunner& runner) {
    runner.AddCommand("event", [](const ScriptRunner::Args& a) {
        if (a.empty() || a.size() > 2) throw ScriptError{"usage: event NAME [ARG]"};
        if (a.size() == 1) return EventDispatcher::TriggerEvent(a[0]);
        const nlohmann::json v = ScriptRunner::ParseLiteral(a[1]);
        if (v.is_boolean())
            EventDispatcher::TriggerEvent<bool>(a[0], v.get<bool>());
        else if (v.is_number_integer())
            EventDispatcher::TriggerEvent<int>(a[0], v.get<int>());
        else if (v.is_number())
            EventDispatcher::TriggerEvent<float>(a[0], v.get<float>());
        else if (v.is_string())
            EventDispatcher::TriggerEvent<std::string>(a[0], v.get<std::string>());
        else
            throw ScriptError{"event: unsupported argument " + a[1]};
    });
}

int RunLoop(Engine& eng, const GameOptions& o) {
    if (!o.script.empty()) {
        ScriptRunner runner(eng, std::cout);
        AddEventCommand(runner);
        return runner.RunFile(o.script);
    }
    if (o.frames || o.seconds) {
        if (o.frames) eng.RunFrames(static_cast<int>(*o.frames));
        if (o.seconds) eng.RunSeconds(*o.seconds);
        return 0;
    }
    // No limit: run in real time until asked to stop.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const auto frame = std::chrono::duration<double>(eng.options().fixedFrameTime);
    auto next = std::chrono::steady_clock::now();
    while (!g_stop && !eng.quitRequested()) {
        eng.Frame();
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
        std::this_thread::sleep_until(next);
    }
    return 0;
}
}  // namespace

int GameApp::Run(const GameOptions& o) {
    spdlog::set_level(spdlog::level::from_str(o.logLevel));
    if (!o.assetDir.empty()) Resources::SetRoot(o.assetDir);
    if (!o.dataDir.empty()) DataFolder::SetOverride(o.dataDir);
    ConfigureSettings(o);
    RegisterGameComponents();
    try {
        // The six data tables, once per process; a broken table stops the game here.
        GameDataLoader::LoadAll();
    } catch (const std::exception& e) {
        spdlog::critical("{}", e.what());
        return 3;
    }

    Engine eng(EngineOptions{.fixedFrameTime = 1.f / 60.f, .seed = o.seed});
    NetSystem net;
    eng.AddSystem(&net);
    eng.SetSceneBuilder([](Scene& scene, const std::string& name) { SceneLoader::Build(scene, name); });
    eng.LoadSceneNow("Main");
    if (!GameLoader::Instance) spdlog::warn("the main scene has no GameLoader");

    const int code = RunLoop(eng, o);
    if (GameLoader::Instance) GameLoader::Instance->OnApplicationQuit();
    return code;
}
