/*
 * Runs a GameLoader for half a second of engine time with a logger that keeps its lines in memory,
 * then counts the quit lines.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "app/GameLoader.h"
#include "support/EngineFixture.h"

// Quitting says how long the game ran, once.
TEST_F(EngineFixture, QuitLogsTheRunningTimeOnce) {
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("quit-test", sink));
    auto* loader = engine::GameObject::Create("GameLoader")->AddComponent<GameLoader>();
    eng().RunSeconds(0.5);
    loader->OnApplicationQuit();
    // The default logger belongs to the whole process, so the previous one returns before the
    // checks.
    spdlog::set_default_logger(previous);
    int lines = 0;
    for (const std::string& line : sink->last_formatted())
        if (line.find("Application ending after 0.5") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}
