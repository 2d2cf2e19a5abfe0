#pragma once
// An engine with the services a battle needs (physics, navigation, animation,
// tweens), every game component registered, the shipped tables loaded and a
// recording flow controller in the Playing state.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/EngineServices.h"
#include "app/GameModule.h"
#include "battle/GameWorld.h"
#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/GameHelper.h"
#include "common/PlayerState.h"
#include "data/GameDataLoader.h"
#include "data/StaticDatas.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TweenSystem.h"
#include "support/EngineFixture.h"

// The flow controller as the battle sees it, recording what the battle reports.
class RecordingFlow final : public GameFlow {
    PM_COMPONENT(RecordingFlow)
public:
    int wins = 0, losses = 0, coins = 0, diamonds = 0;
    bool guiding = false;
    bool IsGuiding() const override { return guiding; }
    void ToWin() override {
        ++wins;
        state = GameState::Win;
    }
    void ToLost() override {
        ++losses;
        state = GameState::Lost;
    }
    void AddLevelCacheCoin(int count, bool) override { coins += count; }
    void AddLevelCacheDiamond(int count) override { diamonds += count; }
};

// Counts bus events by name while it lives.
class EventCounter {
public:
    explicit EventCounter(std::vector<std::string> names) : names_(std::move(names)) {
        for (const auto& n : names_)
            EventDispatcher::AddEventListener(n, EventHandler<>(this, [this, n] { ++counts[n]; }));
    }
    ~EventCounter() {
        for (const auto& n : names_) EventDispatcher::RemoveEventListener(n, EventHandler<>(this, [] {}));
    }
    std::map<std::string, int> counts;

private:
    std::vector<std::string> names_;
};

class BattleFixture : public EngineFixture {
protected:
    static void SetUpTestSuite() {
        EngineServices::RegisterComponents();
        RegisterGameComponents();
        engine::ComponentRegistry::Register<RecordingFlow>();
    }

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Layers::Reset();
        GameHelper::SetupLayers();
        StaticDatas::ResetToDefaults();
        GameDataLoader::LoadAll();
        physics_ = engine::PhysicsWorld::Install(eng());
        nav_ = engine::NavMeshSystem::Install(eng());
        animation_ = engine::AnimationSystem::Install(eng());
        tweens_ = engine::TweenSystem::Install(eng());
        PlayerState::Current().Reset();  // the state outlives a controller: each test starts fresh
        flow = engine::GameObject::Create("GameMenu")->AddComponent<RecordingFlow>();
        flow->state = GameState::Playing;
        engine::Random::InitState(7);
    }

    void TearDown() override {
        eng().scene().DestroyAll();
        eng().RemoveSystem(tweens_.get());
        eng().RemoveSystem(animation_.get());
        eng().RemoveSystem(nav_.get());
        eng().RemoveSystem(physics_.get());
        EngineFixture::TearDown();
    }

    // A battle world with its battle set built, as after a scene load, on a floor
    // (enemies keep to the ground under them and fall without one).
    GameWorld& MakeWorld() {
        auto* world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
        world->SceneWasLoaded();
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->setLayer(GameHelper::GroundLayer);
        floor->transform()->setPosition({0, -0.5f, 20});
        floor->AddComponent<engine::BoxCollider>()->setSize({200, 1, 200});
        return *world;
    }

    void Seconds(double s) { eng().RunSeconds(s); }

    RecordingFlow* flow = nullptr;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::NavMeshSystem> nav_;
    std::unique_ptr<engine::AnimationSystem> animation_;
    std::unique_ptr<engine::TweenSystem> tweens_;
};
