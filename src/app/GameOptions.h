#pragma once
// What the command line asks of a run.
#include <cstdint>
#include <optional>
#include <string>

struct GameOptions {
    bool headless = false;
    std::uint64_t seed = 0;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string script;
    std::string dataDir;
    std::string configUrl;
    std::string screenshot;
    int width = 540;
    int height = 960;
    std::string logLevel = "info";
    std::string assetDir;
    // The autoplay bot plays levels `levels` ("A-B"); `report` is its balance
    // report (JSON, with CSV beside it); `jobs` child processes share the levels
    // (0: one per core; 1: one process plays them in order).
    bool autoplay = false;
    std::string levels = "1-10";
    std::string report;
    int jobs = 1;
    // `record`: write every input event and what the run started from to this replay
    // file; `replay`: play such a file again and compare how it ends.
    std::string record;
    std::string replay;
};
