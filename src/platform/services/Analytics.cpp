/*
 * Stamps events with the wall clock, appends each as a JSON line to a file and keeps the latest
 * ones in memory. Both LogEvent overloads end in Write, which works out the path anew for every
 * event, so SetFilePath takes effect from the next one. The recording, the path and the warning
 * flag are static and shared by the whole program.
 */
#include "platform/services/Analytics.h"

#include <algorithm>
#include <cstdio>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/core/Reflector.h"
#include "platform/core/WallClock.h"
#include "platform/resources/NamedRoots.h"
#include "platform/storage/DataFolder.h"

namespace engine {
namespace {

// The shared wall clock, so a clock the driver or a test sets shows in the stamps too.
double WallClockSeconds() {
    return WallClock::Now();
}

bool AppendLine(const std::string& path, const std::string& line) {
    // Opened and closed for every line, so no handle stays open between events.
    std::FILE* file = std::fopen(path.c_str(), "ae");
    if (file == nullptr) return false;
    const bool ok =
        std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fputc('\n', file) != EOF;
    // fclose comes first so the file is closed even after a failed write; its result counts
    // because buffered data may fail only when flushed.
    return std::fclose(file) == 0 && ok;
}

}  // namespace

void Analytics::LogEvent(std::string_view eventName) {
    Write(AnalyticsRecord{WallClockSeconds(), std::string(eventName), {}});
}

void Analytics::LogEvent(std::string_view eventName,
                         const std::unordered_map<std::string, std::string>& parameters) {
    Write(
        AnalyticsRecord{WallClockSeconds(), std::string(eventName), {parameters.begin(), parameters.end()}});
}

void Analytics::SetFilePath(std::string path) {
    filePath_ = std::move(path);
    // A new path gets a warning of its own.
    warned_ = false;
}

std::string Analytics::FilePath() {
    return filePath_.empty() ? DataFolder::Path() + kFileName : filePath_;
}

void Analytics::Write(AnalyticsRecord record) {
    const nlohmann::json line{
        {"time", record.time}, {"event", record.event}, {"parameters", record.parameters}};
    // Analytics never fails visibly: a file that cannot be written is said once.
    const std::string path = FilePath();
    if (!AppendLine(path, line.dump()) && !warned_) {
        warned_ = true;
        spdlog::warn("analytics: cannot write {}; events are kept in memory only", path);
    }
    recorded_.push_back(std::move(record));
    // Event 1025 pushes out the oldest.
    if (recorded_.size() > kMaxRecorded) recorded_.pop_front();
}

void Analytics::RegisterNamedRoot() {
    NamedRoots::Register("Analytics", [](Reflector& r) {
        if (!r.writing()) return;
        int events = static_cast<int>(recorded_.size());
        std::string lastEvent = recorded_.empty() ? "" : recorded_.back().event;
        // A file that cannot be read counts as zero lines.
        const std::string text = DataFolder::ReadAllText(FilePath()).value_or("");
        int fileLines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        r.Field("events", events);
        r.Field("lastEvent", lastEvent);
        r.Field("fileLines", fileLines);
    });
}

}  // namespace engine
