/*
 * Puts the process-wide parts of the game into a known state before each test and releases or
 * resets them afterwards. SetUp makes the folder first, since the store and the analytics file
 * live in it, then resets the player, builds the controller and brings up the adverts. Tests then
 * step the advert network by hand through Tick and Play, and the events it leads to collect in
 * loading_ and boxes_. TearDown detaches the listeners before the objects behind them go. A
 * derived fixture that overrides TearDown has to call this one as well.
 */
#pragma once
// Shared set-up of the saved-game tests: a store of the test's own in a fresh
// folder, a flow controller without a scene, the house advertising network with
// scripted outcomes, and a record of the loading overlay and message box events.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/EventDispatcher.h"
#include "common/GameHelper.h"
#include "common/MessageBoxModel.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "monetization/AdvertisementHandlers.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/UserData.h"
#include "ui/flow/GameMenu.h"

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name go into the folder name, so test processes running side
        // by side do not share a store.
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("pellmark-progress-" + std::to_string(::getpid()) + "-" + test->name());
        // An earlier run that died before its tear-down may have left a folder of the same name,
        // and a test must start without a saved game.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        store_ = std::make_unique<engine::KeyValueStore>(File("prefs.db"));
        engine::Analytics::SetFilePath(File("analytics.jsonl"));
        engine::Analytics::ClearRecording();
        StaticDatas::ResetToDefaults();
        PlayerState::Current().Reset();
        menu_ = std::make_unique<GameMenu>();
        ResetUserData();
        // The settings are applied again after ResetAll, so Init starts from the scripted ones
        // whatever the reset did to the first set.
        Ads(engine::HouseAdSettings{});
        engine::HouseAdNetwork::Shared().ResetAll();
        Ads(engine::HouseAdSettings{});
        engine::HouseAdNetwork::Shared().Init("key", {"rewardedVideo", "interstitial"});
        AdvertisementHandlers::Subscribe(engine::HouseAdNetwork::Shared());
        // The switch is read at each call and not copied here, so a test can change it after
        // set-up.
        GameHelper::SetInterstitialSwitch([] { return StaticDatas::IsInsterstitial; });
        // The handlers capture `this`, so both must be removed before the fixture is destroyed.
        // `this` is also the owner under which TearDown removes them.
        EventDispatcher::AddEventListener(
            Texts::EventShowLoading,
            EventHandler<bool>(this, [this](bool show) { loading_.push_back(show); }));
        EventDispatcher::AddEventListener(
            Texts::EventShowMessageBox,
            EventHandler<bool, MessageBoxModel>(
                this, [this](bool, const MessageBoxModel& m) { boxes_.push_back(m); }));
    }

    void TearDown() override {
        // Two lambdas cannot be compared, so the handler to remove is given by its owner and
        // argument types. The empty body is only there to build it.
        EventDispatcher::RemoveEventListener(Texts::EventShowLoading, EventHandler<bool>(this, [](bool) {}));
        EventDispatcher::RemoveEventListener(
            Texts::EventShowMessageBox,
            EventHandler<bool, MessageBoxModel>(this, [](bool, const MessageBoxModel&) {}));
        AdvertisementHandlers::Unsubscribe();
        engine::HouseAdNetwork::Shared().ResetAll();
        engine::Reachability::SetOverride(std::nullopt);
        engine::Analytics::SetFilePath("");
        // The controller and the store are released before the folder is deleted, so the store
        // does not have its file removed while it is still open.
        menu_.reset();
        store_.reset();
        StaticDatas::ResetToDefaults();
        // With an error code remove_all does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Clears the weapon, slot, earning and rating state without a full Reset; currencies, level
    // and scene lists stay. The weapon and slot maps are left empty and not at their defaults, so
    // a load has to come before a test looks up an entry in them.
    static void ResetUserData() {
        PlayerState::Current().SlotWeaponIdDic.clear();
        PlayerState::Current().WeaponOwnedList.clear();
        PlayerState::Current().SlotOwnedList.clear();
        PlayerState::Current().WeaponLevelDic.clear();
        UserData::GuideInfoDic.clear();
        PlayerState::Current().LastEarningCycleTime = 0;
        PlayerState::Current().GrandTotalEarning = 0;
        PlayerState::Current().IsAUTOFire = PlayerState::Current().HasChangedAUTOFire =
            PlayerState::Current().IsNewRateShown = false;
        PlayerState::Current().NewRatePanelShowTimes = 0;
        PlayerState::Current().CurrentSelectedSlotId = 1;
        UserData::videoUnlockSlotId = 0;
        UserData::videoUnlockSlotCallback = nullptr;
    }

    // Scripted outcomes; loads answer within one frame.
    static void Ads(engine::HouseAdSettings s) {
        // `s` is a copy, so these overrides do not reach the caller's settings. "auto" is replaced
        // by a fixed value to keep the result independent of the machine's network, and any other
        // choice is kept.
        s.loadLatency = 0.f;
        s.reachability = s.reachability == "auto" ? "lan" : s.reachability;
        engine::HouseAdNetwork::Shared().Configure(s);
    }
    // Frames of the network's clock (1/60 s each).
    static void Tick(int frames = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) engine::HouseAdNetwork::Shared().Tick(dt);
    }
    // Plays the advert on screen for `seconds`.
    static void Play(float seconds) { Tick(static_cast<int>(seconds * 10.f) + 1, 0.1f); }

    std::string File(const std::string& name) const { return (folder_ / name).string(); }

    // Names in the order recorded, repeats included, since SetUp last cleared the recording.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& record : engine::Analytics::recorded()) names.push_back(record.event);
        return names;
    }

    std::filesystem::path folder_;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<GameMenu> menu_;
    // One entry for each overlay event, in order, so a test can check the sequence of show and
    // hide and not just the final state.
    std::vector<bool> loading_;
    // Keeps the model of each message box event; the event's bool is not recorded.
    std::vector<MessageBoxModel> boxes_;
};
