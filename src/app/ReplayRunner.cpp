/*
 * Replays a recorded run and compares its end with the recorded one. Prepare changes the options
 * and global state (data folder, settings, stored game, clock) to match the recording, and Play
 * then steps the engine, feeding each event in the frame it was recorded in. Prepare must come
 * first, since Play takes the starting state as given and uses the file only for clock, level,
 * events and expected digest.
 */
#include "app/ReplayRunner.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/BuildIdentity.h"
#include "app/EngineServices.h"
#include "bot/AutoplaySession.h"
#include "bot/RunDigestWatch.h"
#include "common/GameHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/input/InputSystem.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/KeyValueStore.h"

namespace {
std::string DescribeDigest(const RunDigest& d) {
    return std::to_string(d.events) + " events, event hash " + d.EventHash() + ", saved game " + d.saveHash;
}

void CheckVersions(const ReplayFile& f, const std::string& path) {
    const std::string build = BuildIdentity::Build();
    if (f.build != build)
        throw std::runtime_error("replay " + path + " was recorded by build " + f.build + ", this is build " +
                                 build + ": it would not play to the same end");
    const std::string content = BuildIdentity::Content(engine::Resources::Root());
    if (f.content != content)
        throw std::runtime_error("replay " + path + " was recorded over content " + f.content +
                                 ", this content is " + content + ": it would not play to the same end");
}

}  // namespace

ReplayFile ReplayRunner::Prepare(GameOptions& o, const std::string& dataFolder) {
    ReplayFile f = ReplayFile::Load(o.replay);
    // Versions are checked before any global state is touched, so a refused replay changes
    // nothing.
    CheckVersions(f, o.replay);
    o.seed = f.seed;
    o.width = f.width;
    o.height = f.height;
    // The recorded events already include whatever the bot did, so a live bot would play on top of
    // them.
    o.autoplay = false;
    // The override precedes ReplaceAll below, so the recorded game is meant for the given folder
    // and not the player's.
    engine::DataFolder::SetOverride(dataFolder);
    engine::Settings::Clear();
    engine::Settings::MergeJson(f.settings);
    GameHelper::SetupLayers();
    engine::Settings::ApplyLayers();
    if (!engine::KeyValueStore::Instance().ReplaceAll(f.save))
        throw std::runtime_error("replay " + o.replay + ": its saved game could not be stored");
    engine::WallClock::Set(f.clock);
    return f;
}

int ReplayRunner::Play(engine::Engine& eng, const ReplayFile& f, const EngineServices& services) {
    using Clock = std::chrono::steady_clock;
    const auto budget =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    engine::InputSystem* input = engine::InputSystem::current();
    if (input) input->SetLiveInput(false);
    RunDigestWatch watch;
    // Level 0 needs no set-up; any other is tried before each frame until SetStartLevel reports
    // success.
    bool levelSet = f.startLevel == 0;
    std::size_t next = 0;
    for (long frame = 0; frame < f.endFrame && !eng.quitRequested(); ++frame) {
        const auto start = Clock::now();
        engine::WallClock::Set(f.clock + engine::Time::time());
        if (!levelSet) levelSet = AutoplaySession::SetStartLevel(f.startLevel);
        // Events must be in frame order: `next` never skips, so an event with an earlier frame
        // than the current one would hold back all that follow.
        for (; next < f.events.size() && f.events[next].frame == frame; ++next)
            if (input) input->scripted().Add(f.events[next].event);
        eng.Frame();
        watch.NextFrame();
        // Only a windowed run is held to 60 frames a second; a headless one goes as fast as it
        // can.
        if (services.windowed()) std::this_thread::sleep_until(start + budget);
    }
    const RunDigest got = watch.Digest();
    // The frame count is compared too, so a run that quits early fails even if its digest matches.
    if (watch.frame() == f.endFrame && got.events == f.digest.events && got.eventHash == f.digest.eventHash &&
        got.saveHash == f.digest.saveHash) {
        spdlog::info("replay: the same end as recorded after {} frames ({})", watch.frame(),
                     DescribeDigest(got));
        return 0;
    }
    spdlog::error("replay: a different end after {} of {} frames: recorded {}; replayed {}", watch.frame(),
                  f.endFrame, DescribeDigest(f.digest), DescribeDigest(got));
    return 8;
}
