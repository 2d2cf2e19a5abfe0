/*
 * Gives player tests one shared fixture that rebuilds global game state, the engine systems and a
 * small scene before each test and takes them down afterwards. SetUp loads the tables and
 * PlayerState first, then creates the flow controller, the world and the camera. A test then calls
 * Player, which can put another weapon into the selected slot, and Target to place something to
 * hit. Damage comes back to a test as messages counted by HitCounter, while EventCount listens on
 * the global EventDispatcher. Arm reads the player that Player stored, so Player has to run first.
 */
#pragma once
// A battle stand for the player tests: the shipped tables, the engine's physics
// and animation, a flow controller in Playing, a battle world, the player with
// its camera at the origin looking along +Z, and targets that count their hits.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameModule.h"
#include "battle/GameWorld.h"
#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/GameHelper.h"
#include "common/PlayerState.h"
#include "data/DamageMessage.h"
#include "data/GameDataLoader.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "platform/animation/AnimationModule.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Layers.h"
#include "platform/input/Screen.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/navigation/NavigationModule.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/UiModule.h"
#include "player/ArmControllerScript.h"
#include "player/PlayerController.h"
#include "player/SettingUtils.h"
#include "support/EngineFixture.h"

// The flow controller's part the player reads (state, level), without the menus.
class TestFlow : public GameFlow {
    PM_COMPONENT(TestFlow)
public:
    // These overrides do nothing, so a win, loss or reward raised during a test leaves the state
    // that SetUp or the test has set.
    void ToWin() override {}
    void ToLost() override {}
    void AddLevelCacheCoin(int, bool) override {}
    void AddLevelCacheDiamond(int) override {}
};

// Counts the damage messages its object receives and remembers the last weapon.
class HitCounter : public engine::Component {
    PM_COMPONENT(HitCounter)
public:
    int hits = 0;
    // Points at the record read from the message and owns nothing, so it is usable only as long as
    // that WeaponInfo exists. It is null until the first hit.
    const WeaponInfo* last = nullptr;
    bool OnMessage(std::string_view name, const std::any& arg) override {
        if (name != DamageMessage::Name) return false;
        ++hits;
        last = DamageMessage::Read(arg);
        return true;
    }
};

// Counts how often an event without arguments is raised while it lives.
class EventCount {
public:
    explicit EventCount(std::string_view name) : name_(name) {
        EventDispatcher::AddEventListener(name_, this, &EventCount::On);
    }
    ~EventCount() { EventDispatcher::RemoveEventListener(name_, this, &EventCount::On); }
    // A copy would never have been registered, yet its destructor would remove a listener for its
    // own address, so copying is ruled out.
    EventCount(const EventCount&) = delete;
    EventCount& operator=(const EventCount&) = delete;
    int count = 0;

private:
    void On() { ++count; }
    // Held as a string of its own because the destructor needs the name again, when the text
    // behind the constructor's view may be gone.
    std::string name_;
};

class PlayerFixture : public EngineFixture {
protected:
    // gtest calls this once before the first test of a suite, not once per test. Two suites built
    // on this fixture in one binary therefore register the same types twice.
    static void SetUpTestSuite() {
        engine::RegisterPhysicsComponents();
        engine::RegisterAnimationComponents();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        engine::RegisterAudioComponents();
        engine::RegisterNavigationComponents();
        RegisterGameComponents();
        engine::ComponentRegistry::Register<HitCounter>();
    }

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Layers::Reset();
        GameHelper::SetupLayers();
        physics_ = engine::PhysicsWorld::Install(eng());
        animation_ = engine::AnimationSystem::Install(eng());
        navigation_ = engine::NavMeshSystem::Install(eng());
        // The size has to be set before ResetDefaults, which derives the aiming rates from the
        // screen width.
        engine::Screen::SetSize(1080, 1920);
        SettingUtils::ResetDefaults();
        SettingUtils::Instance().IsScoping = false;
        // The process id keeps test processes that run side by side out of each other's store.
        // DeleteAll then clears whatever an earlier process with the same id left behind.
        storePath_ = (std::filesystem::temp_directory_path() /
                      ("pellmark-player-" + std::to_string(::getpid()) + ".db"))
                         .string();
        engine::KeyValueStore::Instance().Open(storePath_);
        engine::KeyValueStore::Instance().DeleteAll();
        GameDataManager::ClearLoadedTables();
        StaticDatas::ResetToDefaults();
        GameDataLoader::LoadAll();
        PlayerState::Current().Reset();  // the state outlives a controller: each test starts fresh
        flow_ = engine::GameObject::Create("GameMenu")->AddComponent<TestFlow>();
        flow_->state = GameState::Playing;
        // Needs the tables, so it comes after LoadAll, and it comes after Reset so that it is not
        // wiped. Player writes into this dictionary, so each test has to fill it anew.
        PlayerState::Current().SlotWeaponIdDic = GameDataManager::DefaultWeaponBySlot;
        PlayerState::Current().SlotOwnedList = {0, 1, 2};
        PlayerState::Current().WeaponLevelDic.clear();
        PlayerState::Current().CurrentSelectedSlotId = 1;
        PlayerState::Current().IsAUTOFire = false;
        world_ = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
        auto* cam = engine::GameObject::Create("MainCamera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 1.6f, 0});
        camera_ = cam->AddComponent<engine::Camera>();
    }

    // The base teardown runs while the three systems still exist; they then go in the reverse of
    // their install order. The store is closed before its file is removed, and the error_code form
    // of remove reports a failure without throwing.
    void TearDown() override {
        EngineFixture::TearDown();
        navigation_.reset();
        animation_.reset();
        physics_.reset();
        GameDataManager::ClearLoadedTables();
        StaticDatas::ResetToDefaults();
        engine::KeyValueStore::Instance().Close();
        std::error_code ec;
        std::filesystem::remove(storePath_, ec);
    }

    // The player with the weapon `weaponId` in hand, after its first frame.
    PlayerController* Player(const std::string& weaponId = "") {
        // With the slot chosen in SetUp, Player("1081") files 1081 under slot 1. This happens
        // before the controller exists, so its first frame already finds the weapon. An empty id
        // keeps what the slot holds.
        if (!weaponId.empty())
            PlayerState::Current().SlotWeaponIdDic[PlayerState::Current().CurrentSelectedSlotId] = weaponId;
        auto* go = engine::GameObject::Create("Player");
        go->setTag("Player");
        player_ = go->AddComponent<PlayerController>();
        player_->camera = camera_;
        Frames(1);
        return player_;
    }
    // Needs a living player: player_ is not cleared when a test destroys the object, so call
    // Player again before the next Arm.
    ArmControllerScript* Arm() const { return player_->armScript.get(); }

    // A body on the fire layer ("Actor") that counts its hits, `size` wide, at `at`.
    HitCounter* Target(const engine::Vector3& at, const engine::Vector3& size = {2, 2, 0.5f},
                       int layer = GameHelper::ActorLayer) {
        auto* go = engine::GameObject::Create("Target");
        go->setLayer(layer);
        go->transform()->setPosition(at);
        go->AddComponent<engine::BoxCollider>()->setSize(size);
        auto* body = go->AddComponent<engine::Rigidbody>();
        // A kinematic body is not moved by gravity or impacts, so the target stays where the test
        // put it.
        body->setIsKinematic(true);
        return go->AddComponent<HitCounter>();
    }

    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::AnimationSystem> animation_;
    std::unique_ptr<engine::NavMeshSystem> navigation_;
    std::string storePath_;
    TestFlow* flow_ = nullptr;
    GameWorld* world_ = nullptr;
    engine::Camera* camera_ = nullptr;
    PlayerController* player_ = nullptr;
};
