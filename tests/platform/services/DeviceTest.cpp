/*
 * Checks the device calls by the traces they leave: opened addresses in a recorded list, a quit
 * request on the engine and the sleep timeout in Screen. The list and the settings are reached
 * through static calls, so the fixture clears the list before each test and resets the store page
 * setting after it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Settings.h"
#include "platform/input/Screen.h"
#include "platform/services/Device.h"
#include "support/EngineFixture.h"

using namespace engine;

class DeviceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Device::ClearRecording();
    }
    void TearDown() override {
        Settings::Set("storePageUrl", "");
        EngineFixture::TearDown();
    }
};

TEST_F(DeviceTest, UrlsAreRecordedAndTheStorePageComesFromSettings) {
    EXPECT_TRUE(Device::OpenURL("https://example.org/privacy"));
    EXPECT_FALSE(Device::OpenURL(""));
    Settings::Set("storePageUrl", "");
    EXPECT_FALSE(Device::OpenStorePage());  // not configured
    Settings::Set("storePageUrl", "https://store.example/app");
    EXPECT_TRUE(Device::OpenStorePage());
    // Only the two accepted calls appear, in call order; the refused ones leave no entry.
    EXPECT_EQ(Device::openedUrls(),
              (std::vector<std::string>{"https://example.org/privacy", "https://store.example/app"}));
}

TEST_F(DeviceTest, QuitEndsTheRunAndKeepAwakeDisablesSleep) {
    Device::Quit();
    EXPECT_TRUE(eng().quitRequested());
    Device::KeepScreenAwake();
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    Device::KeepScreenAwake(false);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
}
