/*
 * Checks three kinds of shake: haptic pulses, camera jitter and UI jitter. Haptic requests only
 * leave a pending type, and DoShake later turns it into at most one pulse, which the tests read
 * back from the haptics recording. Camera and UI shakes start from events and run over the
 * following frames. The pending request and the recording are shared by all tests, so the fixture
 * empties both.
 */
#include <gtest/gtest.h>

#include "common/EventDispatcher.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "platform/core/Time.h"
#include "platform/services/Haptics.h"
#include "player/EasyCameraShaker.h"
#include "player/EasyUIShaker.h"
#include "player/ShakeManager.h"
#include "support/EngineFixture.h"
#include "ui/flow/GameMenu.h"

using namespace engine;

class ShakeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerState::Current().Reset();  // the state outlives a controller: each test starts fresh
        menu_ = GameObject::Create("GameMenu")->AddComponent<GameMenu>();
        // The flush comes before the recording is cleared, because it may itself play a leftover
        // pulse.
        ShakeManager::DoShake();  // nothing pending from an earlier test
        Haptics::ClearRecording();
    }
    std::vector<HapticPulse> Pulses() const {
        std::vector<HapticPulse> out;
        for (const auto& r : Haptics::recorded()) out.push_back(r.pulse);
        return out;
    }
    GameMenu* menu_ = nullptr;
};

TEST_F(ShakeTest, OnePulsePerPumpAndTheLastRequestWins) {
    for (int shot = 0; shot < 5; ++shot) ShakeManager::LightShake();
    ShakeManager::DoShake();
    ShakeManager::DoShake();  // nothing new requested: no pulse
    EXPECT_EQ(Pulses(), (std::vector<HapticPulse>{HapticPulse::Light}));

    ShakeManager::HeavyShake();
    ShakeManager::LightShake();  // a later light request replaces the heavy one
    ShakeManager::DoShake();
    ShakeManager::MediumShake();
    ShakeManager::DoShake();
    // The recording covers the whole test: one light pulse from the five shots, then light and
    // medium. The heavy request never shows.
    EXPECT_EQ(Pulses(),
              (std::vector<HapticPulse>{HapticPulse::Light, HapticPulse::Light, HapticPulse::Medium}));
}

TEST_F(ShakeTest, VibrationOffPlaysNothingAndDiscardsWhatWasPending) {
    ShakeManager::HeavyShake();
    menu_->player.EnableShake = false;
    ShakeManager::LightShake();
    ShakeManager::DoShake();
    // The pump drops the request rather than holding it back. Otherwise turning vibration on again
    // would play an old pulse.
    EXPECT_EQ(ShakeManager::pending(), ShakeType::None);
    menu_->player.EnableShake = true;
    ShakeManager::DoShake();
    EXPECT_TRUE(Pulses().empty());
}

TEST_F(ShakeTest, SecondCameraShakeExtendsTheJitter) {
    auto* cam = GameObject::Create("Camera");
    auto* shaker = cam->AddComponent<EasyCameraShaker>();
    Frames(1);
    menu_->player.EnableShake = false;  // the jitter ignores the vibration setting
    EventDispatcher::TriggerEvent(Texts::EventShakeCamera);
    const float first = Time::time();
    eng().RunSeconds(0.1);
    EventDispatcher::TriggerEvent(Texts::EventShakeCamera);
    const float second = Time::time();
    EXPECT_GT(second - first, 0.09f);
    // The second shake comes about 0.1 s after the first and lasts 0.2 s. A single shake would be
    // over at 0.2 s, so shaking up to 0.25 s proves the extension. One extra frame is allowed
    // before the end is checked.
    while (Time::time() < first + 0.25f) {
        EXPECT_TRUE(shaker->isShaking) << "at " << Time::time() - first;
        Frames(1);
    }
    while (Time::time() < second + 0.2f + 1.f / 60.f) Frames(1);
    EXPECT_FALSE(shaker->isShaking);
    // The angle is compared with itself some frames later, so the test does not depend on where
    // the jitter stopped.
    const float roll = cam->transform()->localEulerAngles().z;
    Frames(5);
    EXPECT_FLOAT_EQ(cam->transform()->localEulerAngles().z, roll) << "no jitter after the shake ends";
    // The camera is destroyed at once, so its shaker is already gone when the event is raised.
    Object::DestroyImmediate(cam);
    EventDispatcher::TriggerEvent(Texts::EventShakeCamera);  // unsubscribed: nothing to call
}

TEST_F(ShakeTest, UiShakeJittersWithinItsLevelAndReturnsToRest) {
    auto* panel = GameObject::Create("Panel");
    auto* shaker = panel->AddComponent<EasyUIShaker>();
    shaker->ShakeLevel = 10.f;
    Frames(1);
    EventDispatcher::TriggerEvent(Texts::EventShakeUI);
    bool moved = false;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        const float d = glm::length(panel->transform()->localPosition());
        // The level limits the length of the whole offset, not each axis separately; the small
        // addition allows for rounding.
        EXPECT_LE(d, 10.f + 1e-4f);
        // One displaced frame is enough, since a random offset may be tiny in a single frame.
        moved = moved || d > 0.f;
    }
    EXPECT_TRUE(moved);
    eng().RunSeconds(0.3);
    EXPECT_FALSE(shaker->isShaking);
    // The rest position must be exact, or repeated shakes would let the panel drift.
    EXPECT_EQ(panel->transform()->localPosition(), Vec3::zero);
}
