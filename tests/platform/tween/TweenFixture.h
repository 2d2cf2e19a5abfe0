/*
 * Gives tween tests a running engine with a tween system and one object to animate.
 */
#pragma once
#include "platform/core/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

class TweenFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tweens_ = engine::TweenSystem::Install(eng());
        target_ = engine::GameObject::Create("Target")->transform();
    }
    // The base class goes first, so the tween system still exists while the engine shuts down.
    // target_ is not owned, and tests may destroy its object.
    void TearDown() override {
        EngineFixture::TearDown();
        tweens_.reset();
    }
    // Frames of 1/60 s; 60 of them are one second of game time.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.f))); }

    std::unique_ptr<engine::TweenSystem> tweens_;
    engine::Transform* target_ = nullptr;
};
