/*
 * Plays the bot through a range of levels and turns the outcome into a report and an exit code. A
 * run in this process steps the recording, the session and the engine itself, frame by frame, and
 * then writes the results. A parallel run starts the same executable once for each level, waits
 * for the children and merges the JSON reports they leave in a temporary folder. The exit codes
 * set here are 5 for output that could not be written, 6 for failed children, 7 for a stuck
 * session and 8 for screen faults.
 */
#include "app/AutoplayRunner.h"

#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/EngineServices.h"
#include "app/RunRecording.h"
#include "bot/AutoplaySession.h"
#include "bot/BotEyes.h"
#include "common/GameFlow.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"

// Handed to posix_spawn, so the children inherit this process's environment.
extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

// Headless and recorded runs hold the wall clock (the bot's start epoch, a setting).
double ClockStart(const GameOptions& o) {
    // 0 means the real clock is left running: HoldClock sets the wall clock only for a value above
    // 0.
    return o.headless || !o.record.empty() ? RunRecording::ClockStart(o) : 0.0;
}

AutoplaySession::Options SessionOptions(const GameOptions& o) {
    const auto [first, last] = AutoplaySession::ParseLevels(o.levels);
    AutoplaySession::Options s;
    s.firstLevel = first;
    s.lastLevel = last;
    s.seed = o.seed;
    s.keepPlaying = engine::Settings::GetBool("bot.keepPlaying", false);
    s.lintScreens = engine::Settings::GetBool("bot.lintScreens", false);
    // The same value HoldClock uses, so the session and the held wall clock start from one epoch.
    s.clockStart = ClockStart(o);
    return s;
}

// With `bot.lintScreens` a fault on any screen fails the run (exit code 8) once it is played out.
int LintVerdict(const ScreenWatch& watch) {
    if (!engine::Settings::GetBool("bot.lintScreens", false)) return 0;
    spdlog::info("bot: lint-screen checked {} screens, {} fault(s)", watch.screens(), watch.faults());
    return watch.faults() > 0 ? 8 : 0;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    // An error here is not reported by itself: without the folder the file below does not open,
    // and the result is false.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

std::filesystem::path CsvBeside(const std::filesystem::path& json) {
    std::filesystem::path csv = json;
    csv.replace_extension(".csv");
    return csv;
}

// An empty path means no report was asked for and counts as success. The parallel parent passes no
// digest or progress, since it played no game of its own.
int WriteReport(const std::string& path, const std::vector<LevelRecord>& records, double wallSeconds,
                const RunDigest* digest = nullptr, const nlohmann::json* progress = nullptr) {
    if (path.empty()) return 0;
    if (!WriteFile(path, BalanceReport::ToJson(records, wallSeconds, digest, progress)) ||
        !WriteFile(CsvBeside(path), BalanceReport::ToCsv(records))) {
        spdlog::error("bot: the report could not be written to {}", path);
        return 5;
    }
    spdlog::info("bot: report written to {} and {}", path, CsvBeside(path).string());
    return 0;
}

// One player process and the place where its report is expected. A pid of 0 means it did not
// start.
struct Child {
    pid_t pid = 0;
    int level = 0;
    std::filesystem::path report;
};

// Starts a player for one level. Its report and data folder lie under a directory named after the
// level, so children running side by side do not share saved data. The seed is the base seed plus
// the level (base 100, level 7 gives 107), so it does not depend on the number of jobs. With
// --jobs 1 the child's own WantsParallel is false, and it plays the level instead of spawning
// again.
Child Spawn(const char* self, const GameOptions& o, int level, const std::filesystem::path& work) {
    const auto dir = work / std::to_string(level);
    std::filesystem::create_directories(dir / "data");
    Child c{0, level, dir / "report.json"};
    std::vector<std::string> args = {self,
                                     "--headless",
                                     "--autoplay",
                                     "--levels",
                                     std::to_string(level),
                                     "--report",
                                     c.report.string(),
                                     "--jobs",
                                     "1",
                                     "--seed",
                                     std::to_string(o.seed + static_cast<std::uint64_t>(level)),
                                     "--data-dir",
                                     (dir / "data").string(),
                                     "--log-level",
                                     "warn"};
    if (!o.assetDir.empty()) {
        args.push_back("--assets");
        args.push_back(o.assetDir);
    }
    std::vector<char*> argv;
    // argv points into the strings of args, so args must be complete before this loop and stay
    // unchanged until posix_spawn returns. The list has to end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn returns an error number, and after a failure the pid is unspecified. It is set
    // back to 0, which RunParallel counts as a failure.
    if (posix_spawn(&c.pid, self, nullptr, nullptr, argv.data(), environ) != 0) {
        spdlog::error("bot: could not start a player for level {}", level);
        c.pid = 0;
    }
    return c;
}
}  // namespace

void AutoplayRunner::HoldClock(const GameOptions& o) {
    if (o.autoplay && ClockStart(o) > 0) engine::WallClock::Set(ClockStart(o));
}

bool AutoplayRunner::WantsParallel(const GameOptions& o) {
    if (!o.autoplay || o.jobs == 1) return false;
    const auto [first, last] = AutoplaySession::ParseLevels(o.levels);
    // A single level is played in this process whatever the job count: levels 4 to 4 give false, 4
    // to 6 give true unless jobs is 1.
    return last > first;
}

int AutoplayRunner::RunParallel(const GameOptions& o, const char* self) {
    const auto started = Clock::now();
    const auto [first, last] = AutoplaySession::ParseLevels(o.levels);
    // A job count of 0 or less asks for one per core. hardware_concurrency may return 0 when it
    // cannot tell, hence the floor of 1.
    const int jobs =
        o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // The process id keeps parents that run at the same time out of each other's folder.
    const auto work =
        std::filesystem::temp_directory_path() / ("pellmark-report-" + std::to_string(getpid()));
    std::vector<Child> running;
    std::vector<LevelRecord> records;
    int next = first, failures = 0;
    // Fills the free slots, then blocks until a child ends. With levels 1 to 5 and 2 jobs, 1 and 2
    // start together and 3 follows as soon as either is done.
    while (next <= last || !running.empty()) {
        while (next <= last && static_cast<int>(running.size()) < jobs) {
            Child c = Spawn(self, o, next++, work);
            if (c.pid)
                running.push_back(c);
            else
                ++failures;
        }
        int status = 0;
        const pid_t done = wait(&status);
        // With no child left to wait for, as when none of them could be started, wait returns -1
        // and the loop ends.
        if (done < 0) break;
        for (auto it = running.begin(); it != running.end(); ++it) {
            if (it->pid != done) continue;
            std::ifstream in(it->report);
            std::stringstream text;
            text << in.rdbuf();
            try {
                // Reports are read only after their child has ended, so none is seen half written.
                // An exception from the parser counts the level as failed, and the other levels go
                // on.
                for (LevelRecord& r : BalanceReport::FromJson(text.str())) records.push_back(std::move(r));
            } catch (const std::exception& e) {
                spdlog::error("bot: level {} left no report ({})", it->level, e.what());
                ++failures;
            }
            running.erase(it);
            break;
        }
    }
    // Children finish in an order that depends on timing; sorting by level keeps that out of the
    // report.
    std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    spdlog::info("bot: {} levels in {:.1f} s of wall time on {} processes", records.size(), wall, jobs);
    const int code = WriteReport(o.report, records, wall);
    // A report that could not be written outranks failed children: 5 is returned even when 6 would
    // apply.
    return code != 0 ? code : (failures ? 6 : 0);
}

int AutoplayRunner::Run(engine::Engine& eng, const GameOptions& o, const EngineServices& services,
                        RunRecording* recording) {
    const auto started = Clock::now();
    AutoplaySession session(SessionOptions(o));
    if (recording) recording->SetStartLevel(SessionOptions(o).firstLevel);
    spdlog::info("bot: playing levels {} with the {} skill", o.levels, session.bot().skill().name);
    const auto budget =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    auto last = Clock::now();
    long frames = 0;
    while (!eng.quitRequested()) {
        const auto start = Clock::now();
        // In the window the game runs in real time and a person can watch the bot; a
        // recorded run keeps the fixed step, so its replay meets the same frames.
        const float dt = services.windowed() && !recording
                             ? std::chrono::duration<float>(start - last).count()
                             : eng.options().fixedFrameTime;
        last = start;
        // The recording opens before the session acts and closes before any of the checks below
        // can leave the loop, so the last frame is closed like the others.
        if (recording) recording->BeforeFrame();
        session.BeforeFrame(dt);
        eng.Frame(dt);
        ++frames;
        if (recording) recording->EndFrame();
        if (!session.AfterFrame(engine::Time::deltaTime())) break;
        if (o.frames && frames >= *o.frames) break;
        if (o.seconds && engine::Time::time() >= *o.seconds) break;
        // Paces the window to 60 frames a second. A frame that took 10 ms sleeps for about 6.7 ms
        // more; one that overran its 16.7 ms goes on at once.
        if (services.windowed()) std::this_thread::sleep_until(start + budget);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    spdlog::info("bot: {} frames, {:.1f} s of game time in {:.2f} s ({:.0f}x real time)", frames,
                 engine::Time::time(), wall, wall > 0 ? engine::Time::time() / wall : 0.0);
    if (const GameFlow* flow = GameFlow::Instance)
        spdlog::info("bot: the run ends at level {} in state {}; shown: {}", flow->player.currentLevel,
                     GameStateName(flow->state), BotEyes::ShownPanels());
    const RunDigest digest = session.Digest();
    spdlog::info("bot: {} events, event hash {}, saved game hash {}", digest.events, digest.EventHash(),
                 digest.saveHash);
    // The recording is finished before the report is written, so a failure here returns 5 and
    // leaves no report.
    if (recording && !recording->Finish(digest)) return 5;
    const nlohmann::json progress = session.Progress();
    const int code = WriteReport(o.report, session.report().records(), wall, &digest, &progress);
    if (code != 0) return code;
    // Checked after the report is written, so a stuck run still leaves one. It also hides screen
    // faults: 7 is returned before LintVerdict is asked.
    if (session.stuck()) return 7;
    return LintVerdict(session.screenWatch());
}
