/*
 * Collects a replay while the game runs. The constructor takes the starting state and hooks into
 * input, so that each applied event is stored with the current frame number. The owner calls
 * BeforeFrame and EndFrame around each frame, and Finish once at the end to write the file.
 */
#include "app/RunRecording.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "app/BuildIdentity.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/storage/KeyValueStore.h"

namespace {
// 2026-12-23 00:00 UTC unless the settings say otherwise.
constexpr double kDefaultBotClock = 1798070400.0;
}  // namespace

double RunRecording::ClockStart(const GameOptions& o) {
    if (o.autoplay) {
        const double start = engine::Settings::GetNumber("bot.clockStart", kDefaultBotClock);
        // The session moves the clock on from here for hours of game time: keep a day's margin.
        if (start > 0 && engine::WallClock::InRange(start + 86400.0 * 365)) return start;
        spdlog::warn("bot.clockStart {} is outside the calendar; starting at {}", start, kDefaultBotClock);
        return kDefaultBotClock;
    }
    // A whole second survives the three decimals the replay file keeps.
    return std::floor(engine::WallClock::Now());
}

RunRecording::RunRecording(std::string path, const GameOptions& o) : path_(std::move(path)) {
    file_.build = BuildIdentity::Build();
    file_.content = BuildIdentity::Content(engine::Resources::Root());
    file_.seed = o.seed;
    file_.width = o.width;
    file_.height = o.height;
    file_.clock = ClockStart(o);
    file_.settings = engine::Settings::All();
    file_.save = engine::KeyValueStore::Instance().Entries();
    engine::WallClock::Set(file_.clock);
    engine::Input::SetApplyObserver([this](const engine::InputEvent& e) {
        file_.events.push_back({frame_, e});
    });
}

RunRecording::~RunRecording() {
    // The observer holds `this`, so it must be gone before the object is.
    engine::Input::SetApplyObserver(nullptr);
}

void RunRecording::BeforeFrame() const {
    // ReplayRunner::Play uses the same sum; the two must stay equal for a replay to see the same
    // clock.
    engine::WallClock::Set(file_.clock + engine::Time::time());
}

bool RunRecording::Finish(const RunDigest& digest) {
    // Frames count from 0, so after 100 frames the last event can carry 99 and endFrame is 100.
    file_.endFrame = frame_;
    file_.digest = digest;
    if (!file_.Save(path_)) {
        spdlog::error("record: cannot write {}", path_);
        return false;
    }
    spdlog::info("record: {} frames, {} input events written to {} (event hash {}, saved game {})", frame_,
                 file_.events.size(), path_, digest.EventHash(), digest.saveHash);
    return true;
}
