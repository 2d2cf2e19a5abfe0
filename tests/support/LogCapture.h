/*
 * Hooks a ring-buffer sink into spdlog's default logger for the life of one object, then removes
 * it and restores the global level. The queries read that buffer, which keeps the last 64
 * messages, so older ones drop out of every result.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

// Collects what the default logger writes while it lives.
class LogCapture {
public:
    LogCapture()
        : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)), level_(spdlog::get_level()) {
        spdlog::default_logger()->sinks().push_back(sink_);
        // A higher level is stricter, so this only ever loosens it: err or off becomes warn, while
        // info stays as it is.
        if (level_ > spdlog::level::warn) spdlog::set_level(spdlog::level::warn);
    }
    ~LogCapture() {
        spdlog::set_level(level_);
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(const std::string& text) const {
        const auto lines = sink_->last_formatted();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // Counts lines, not occurrences: a line that holds the text twice adds one.
    long Count(const std::string& text) const {
        const auto lines = sink_->last_formatted();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // The text of the warnings and errors captured, oldest first.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        // Takes the raw payload, without the time and level that the formatted lines carry.
        for (const auto& msg : sink_->last_raw())
            if (msg.level >= spdlog::level::warn) out.emplace_back(msg.payload.data(), msg.payload.size());
        return out;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    spdlog::level::level_enum level_;
};
