/*
 * Builds a battle around one engine: shared tables and layers first, then the systems, then the
 * flow and world objects. The systems come either from EngineServices as a whole or one by one,
 * and the destructor follows the same choice when it takes them down. PlaceFirstScene is a
 * separate step on a finished stage.
 */
#include "support/BattleStage.h"

#include "app/EngineServices.h"
#include "app/GameModule.h"
#include "common/GameHelper.h"
#include "data/GameDataLoader.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TweenSystem.h"

using namespace engine;

BattleStage::BattleStage(Systems systems) {
    static const bool registered = [] {
        EngineServices::RegisterComponents();
        RegisterGameComponents();
        return true;
    }();
    (void)registered;
    // Layers and static data outlive a stage, so each new one starts by putting them back.
    Layers::Reset();
    GameHelper::SetupLayers();
    StaticDatas::ResetToDefaults();
    GameDataLoader::LoadAll();
    battleSet_ = systems.battleSet;
    if (systems.services) {
        GameOptions options;
        options.headless = true;
        options.seed = 1;
        services_ = std::make_unique<EngineServices>(eng_, options);
    } else {
        physics_ = PhysicsWorld::Install(eng_);
        if (systems.navigation) nav_ = NavMeshSystem::Install(eng_);
        animation_ = AnimationSystem::Install(eng_);
        if (systems.tweens) tweens_ = TweenSystem::Install(eng_);
    }
    GameObject::Create("GameMenu")->AddComponent<BenchFlow>()->state = GameState::Playing;
    world_ = GameObject::Create("GameWorld")->AddComponent<GameWorld>();
}

BattleStage::~BattleStage() {
    // The scene goes before the systems its components are registered with.
    eng_.scene().DestroyAll();
    // With services in use the four single system pointers are null, so the removals below must
    // not run.
    if (services_) {
        services_.reset();
        return;
    }
    // These members are destroyed before eng_, which is declared first; removing them here keeps
    // the engine from holding pointers to dead systems.
    if (tweens_) eng_.RemoveSystem(tweens_.get());
    eng_.RemoveSystem(animation_.get());
    if (nav_) eng_.RemoveSystem(nav_.get());
    eng_.RemoveSystem(physics_.get());
}

bool BattleStage::PlaceFirstScene() {
    const SceneInfo& scene = GameDataManager::SceneInfos.front();
    if (battleSet_) world_->SceneWasLoaded();
    if (auto prefab = Resources::LoadPrefab(scene.ScenePrefabPath))
        Instantiate(*prefab, scene.ScenePosition, Quat::identity);
    eng_.RunFrames(1);
    world_->OnChangeBattleScene(scene);
    // Baking comes last because it reads the geometry placed above; the result returned is the
    // bake's alone.
    return NavMesh::BakeFromScene(Layers::GetMask({"Ground", "Obstacle"}));
}
