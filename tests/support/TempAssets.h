#pragma once
// A throw-away asset folder for one test: files written into it are found by
// Resources until the test ends, when the previous root comes back.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/resources/Resources.h"

class TempAssets {
public:
    explicit TempAssets(const std::string& name)
        : previous_(engine::Resources::Root()),
          dir_(std::filesystem::temp_directory_path() /
               ("pellmark-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        engine::Resources::SetRoot(dir_.string());
        engine::Resources::ClearCaches();
    }
    ~TempAssets() {
        engine::Resources::SetRoot(previous_);
        engine::Resources::ClearCaches();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        const auto path = dir_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

private:
    std::string previous_;
    std::filesystem::path dir_;
};
