#pragma once
// The analytics service: every event goes as one JSON line
// {"time": seconds since 1970, "event": name, "parameters": {...}} to
// "analytics.jsonl" in the data folder, and to an in-memory recording that tests
// read. Parameters are copied; the caller's map is not kept.
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

struct AnalyticsRecord {
    double time = 0;  // WallClock seconds since 1970-01-01 UTC
    std::string event;
    std::map<std::string, std::string> parameters;
};

class Analytics {
public:
    static constexpr std::size_t kMaxRecorded = 1024;
    static constexpr const char* kFileName = "analytics.jsonl";

    static void LogEvent(std::string_view eventName);
    static void LogEvent(std::string_view eventName,
                         const std::unordered_map<std::string, std::string>& parameters);

    static const std::deque<AnalyticsRecord>& recorded() { return recorded_; }
    static void ClearRecording() { recorded_.clear(); }
    // The file lines go to; empty: DataFolder::Path() + kFileName, chosen at the first event.
    static void SetFilePath(std::string path);
    static std::string FilePath();

    // "Analytics": the events recorded, the last one's name and how many lines the file holds.
    static void RegisterNamedRoot();

private:
    static void Write(AnalyticsRecord record);

    static inline std::deque<AnalyticsRecord> recorded_;
    static inline std::string filePath_;
    static inline bool warned_ = false;
};

}  // namespace engine
