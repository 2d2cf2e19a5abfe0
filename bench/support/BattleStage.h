#pragma once
// The game's battle set up for a benchmark: components registered and the six
// tables loaded (once per program), the game's layers, an engine with the
// systems a battle runs (physics and animation; navigation and tweens unless
// left out; or every service of the game's program), a flow controller that
// stays in Playing and the battle world.
#include <memory>

#include "battle/GameWorld.h"
#include "common/GameFlow.h"
#include "platform/core/Engine.h"

namespace engine {
class AnimationSystem;
class NavMeshSystem;
class PhysicsWorld;
class TweenSystem;
}  // namespace engine
class EngineServices;

// Stays in Playing; wins, losses and earnings go nowhere.
class BenchFlow final : public GameFlow {
    PM_COMPONENT(BenchFlow)
public:
    void ToWin() override {}
    void ToLost() override {}
    void AddLevelCacheCoin(int, bool) override {}
    void AddLevelCacheDiamond(int) override {}
};

class BattleStage {
public:
    struct Systems {
        bool navigation = true;
        bool tweens = true;
        // Every service the program installs (input, interface, headless render and
        // audio too) in place of the battle's own four.
        bool services = false;
        // The gate, the player, the camera rig and the spawn anchors, as loading the game's
        // scene makes them; without it enemies rise around the battle world's origin.
        bool battleSet = false;
    };
    explicit BattleStage(Systems systems);
    BattleStage() : BattleStage(Systems{}) {}
    ~BattleStage();
    BattleStage(const BattleStage&) = delete;
    BattleStage& operator=(const BattleStage&) = delete;

    engine::Engine& eng() { return eng_; }
    GameWorld& world() { return *world_; }

    // The first battle scene of the tables placed with its battle set, and its navmesh baked.
    bool PlaceFirstScene();

private:
    engine::Engine eng_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::NavMeshSystem> nav_;
    std::unique_ptr<engine::AnimationSystem> animation_;
    std::unique_ptr<engine::TweenSystem> tweens_;
    std::unique_ptr<EngineServices> services_;
    bool battleSet_ = false;
    GameWorld* world_ = nullptr;
};
