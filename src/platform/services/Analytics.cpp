#include "platform/services/Analytics.h"

#include <chrono>
#include <cstdio>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/storage/DataFolder.h"

namespace engine {
namespace {

// Analytics stamps read the wall clock here and nowhere else.
double WallClockSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

bool AppendLine(const std::string& path, const std::string& line) {
    std::FILE* file = std::fopen(path.c_str(), "ae");
    if (file == nullptr) return false;
    const bool ok =
        std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fputc('\n', file) != EOF;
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
    if (recorded_.size() > kMaxRecorded) recorded_.pop_front();
}

}  // namespace engine
