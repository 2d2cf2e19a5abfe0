#pragma once
// Shared set-up of the data tests: every test starts from a process-fresh state
// (no loaded tables, built-in configuration, no flow controller).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/PlayerState.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "ui/flow/GameMenu.h"

class DataStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDataManager::ClearLoadedTables();
        StaticDatas::ResetToDefaults();
    }
    void TearDown() override {
        menu_.reset();
        GameDataManager::ClearLoadedTables();
        StaticDatas::ResetToDefaults();
    }

    GameMenu& Menu(int level = 1, int coin = 0, int diamond = 0) {
        if (!menu_) {
            PlayerState::Current().Reset();  // the state outlives a controller: each test starts fresh
            menu_ = std::make_unique<GameMenu>();
        }
        menu_->player.currentLevel = level;
        menu_->player.Coin = coin;
        menu_->player.Diamond = diamond;
        return *menu_;
    }

    std::unique_ptr<GameMenu> menu_;
};

// A stream entry of `total` enemies of `actor`, as the tables write it.
inline std::string SpawnJson(const std::string& actor, int total = 1, const std::string& place = "201") {
    return R"({"Place":")" + place + R"(","Total":)" + std::to_string(total) + R"(,"Actor":")" + actor +
           R"("})";
}

// A layout whose first wave has `streams` entries of one enemy each.
inline std::string LayoutJson(int streams, const std::string& actor = "201") {
    std::string wave;
    for (int i = 0; i < streams; ++i) {
        if (i > 0) wave += ',';
        wave += SpawnJson(actor);
    }
    return R"({"SpawnInfos":[[)" + wave + "]]}";
}

// A JSON array of the given element texts.
inline std::string JoinArray(const std::vector<std::string>& items) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ',';
        text += items[i];
    }
    text += ']';
    return text;
}

inline const char* kTwoActorsJson = R"({"201":{"HP":40,"Speed":1.2},"301":{"HP":900,"IsBoss":true}})";
