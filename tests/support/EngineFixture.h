/*
 * Creates the engine in SetUp and frees it in TearDown; a derived fixture that overrides SetUp
 * must call this one before it uses eng() or Frames().
 */
#pragma once
// A fresh engine (scene, time, random source) for each test.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{}); }
    void TearDown() override { engine_.reset(); }

    engine::Engine& eng() { return *engine_; }
    void Frames(int n) { engine_->RunFrames(n); }

    std::unique_ptr<engine::Engine> engine_;
};
