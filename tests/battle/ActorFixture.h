#pragma once
// A battle without the menus: the engine systems, the data tables, a flow double
// at a chosen level, a battle world for the registry and effects, a host for
// delayed tasks, and a floor to stand on. Enemies are the game's own models.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/EngineServices.h"
#include "app/GameModule.h"
#include "battle/Actor.h"
#include "battle/ActorRagdoll.h"
#include "battle/BodyPart.h"
#include "battle/GameWorld.h"
#include "battle/PropHandler.h"
#include "battle/Shrink.h"
#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/GameHelper.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "common/TimerDelay.h"
#include "data/DamageMessage.h"
#include "data/GameDataLoader.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "platform/animation/AnimationModule.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/navigation/NavigationModule.h"
#include "platform/physics/ActiveRagdoll.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderModule.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TweenModule.h"
#include "platform/tween/TweenSystem.h"
#include "support/EngineFixture.h"

// The flow controller as the battle sees it, recording what it is told.
class TestFlow final : public GameFlow {
    PM_COMPONENT(TestFlow)
public:
    // Winning or losing only raises a counter and leaves the state as the test set it.
    int wins = 0, losses = 0, cacheCoins = 0, cacheDiamonds = 0;
    void ToWin() override { ++wins; }
    void ToLost() override { ++losses; }
    void AddLevelCacheCoin(int count, bool) override { cacheCoins += count; }
    void AddLevelCacheDiamond(int count) override { cacheDiamonds += count; }
};

// Hosts delayed tasks, as the start-up object does in the game.
class TaskHost final : public engine::Component {
    PM_COMPONENT(TaskHost)
};

class ActorFixture : public EngineFixture {
protected:
    // Runs once for each suite derived from this fixture, before the first prefab is instantiated,
    // so both registrations must bear being repeated in one process.
    static void SetUpTestSuite() {
        EngineServices::RegisterComponents();
        RegisterGameComponents();
    }

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Layers::Reset();
        StaticDatas::ResetToDefaults();
        GameDataLoader::LoadAll();
        engine::Random::InitState(7);
        physics_ = engine::PhysicsWorld::Install(eng());
        nav_ = engine::NavMeshSystem::Install(eng());
        animation_ = engine::AnimationSystem::Install(eng());
        tweens_ = engine::TweenSystem::Install(eng());
        GameHelper::SetupLayers();
        PlayerState::Current().Reset();  // the state outlives a controller: each test starts fresh
        flow = engine::GameObject::Create("GameMenu")->AddComponent<TestFlow>();
        flow->state = GameState::Playing;
        host = engine::GameObject::Create("GameLoader")->AddComponent<TaskHost>();
        TimerDelay::SetHost(host);
        world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->setLayer(GameHelper::GroundLayer);
        floor->transform()->setPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->setSize({200, 1, 200});
        EventDispatcher::AddEventListener(Texts::EventOnKill, this, &ActorFixture::OnKill);
    }

    void TearDown() override {
        EventDispatcher::RemoveEventListener(Texts::EventOnKill, this, &ActorFixture::OnKill);
        // The objects go while the systems still exist, since their components may hold bodies,
        // agents or tweens in them.
        eng().scene().DestroyAll();
        eng().RemoveSystem(tweens_.get());
        eng().RemoveSystem(animation_.get());
        eng().RemoveSystem(nav_.get());
        eng().RemoveSystem(physics_.get());
        EngineFixture::TearDown();
        for (auto& [id, w] : savedAttack_) GameDataManager::GetWeaponInfo(id).Attack = w;
    }

    void OnKill() { ++kills; }

    // An enemy of the actor table (its model, kind and type), initialised and registered as the spawner does.
    Actor* Spawn(const std::string& actorId, ActorType type = ActorType::Normal,
                 const engine::Vector3& at = {0, 0, 20}) {
        // An unknown id throws here. The actor keeps the address of this record, so the table must
        // stay in place while the actor lives.
        const ActorInfo& info = GameDataManager::ActorInfos.at(actorId);
        const std::string path = "Avatars/" + info.Prefab + (type == ActorType::Small ? "_s" : "");
        auto prefab = engine::Resources::LoadPrefab(path);
        EXPECT_NE(prefab, nullptr) << path;
        // EXPECT_NE records the failure but goes on, so the null return is what stops the work;
        // callers assert on it.
        if (!prefab) return nullptr;
        // Half a turn about the y axis makes the enemy face from its place at z = 20 towards the
        // origin.
        engine::GameObject* go = engine::Instantiate(*prefab, at, engine::Quat::Euler(0, 180, 0));
        Actor* actor = go->GetComponent<Actor>();
        EXPECT_NE(actor, nullptr) << path;
        if (!actor) return nullptr;
        // The record and the type must be set before Init, which derives the health from them.
        actor->Info = &info;
        actor->ActorType = type;
        actor->Init();
        world->currentEnemies[actor->UniqueId] = actor;
        return actor;
    }

    // The first actor id of the table that is (or is not) a boss.
    static std::string ActorId(bool boss) {
        for (const auto& [id, info] : GameDataManager::ActorInfos)
            if (info.IsBoss == boss) return id;
        return {};
    }

    // The search starts under "Ragdoll/" because the animated skeleton has bones of the same
    // names. A missing bone or a bone without a BodyPart gives null.
    static BodyPart* Part(Actor& actor, const char* bone) {
        engine::Transform* t = actor.transform()->Find(std::string("Ragdoll/") + bone);
        return t ? t->gameObject()->GetComponent<BodyPart>() : nullptr;
    }

    // A weapon record dealing `damage`, restored after the test.
    WeaponInfo& Weapon(double damage, const std::string& id = "1001") {
        WeaponInfo& w = GameDataManager::GetWeaponInfo(id);
        // Only the first call for an id saves the value. After Weapon(1) and Weapon(10) the saved
        // one is still the table's, not 1. Both calls return the same record, so the later damage
        // also shows through the earlier reference.
        if (!savedAttack_.count(id)) savedAttack_[id] = w.Attack;
        w.Attack = damage;
        return w;
    }

    // The damage goes to the struck object as a message, so which body part is passed decides how
    // the hit counts.
    static void Hit(engine::GameObject* go, const WeaponInfo& w) {
        go->SendMessage(DamageMessage::Name, DamageMessage::Make(w));
    }

    // The pickups lying in the scene (what the drops made).
    std::vector<PropHandler*> Pickups() const {
        // Looks at root objects alone and skips those already marked for destruction, which can
        // still be listed.
        std::vector<engine::GameObject*> roots;
        engine_->scene().GetRootObjects(roots);
        std::vector<PropHandler*> out;
        for (auto* root : roots)
            if (auto* p = root->GetComponent<PropHandler>(); p && !root->destroyRequested()) out.push_back(p);
        return out;
    }

    // Sixty frames make a second. The added half rounds to the nearest frame: 0.2 s gives 12.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

    TestFlow* flow = nullptr;
    TaskHost* host = nullptr;
    GameWorld* world = nullptr;
    int kills = 0;

private:
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::NavMeshSystem> nav_;
    std::unique_ptr<engine::AnimationSystem> animation_;
    std::unique_ptr<engine::TweenSystem> tweens_;
    std::map<std::string, double> savedAttack_;
};
