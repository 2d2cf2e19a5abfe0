#pragma once
// The battle world: builds the battle set on every scene load, starts, advances,
// restarts and continues levels through the enemy spawner, keeps the registry of
// the enemies on the field and answers the queries about them, owns the timed
// power-up modes and spawns short-lived effects.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

class Actor;
class BattlePlayer;
class EffectPool;
class EnemySpawner;
struct SceneInfo;

namespace engine {
class Camera;
}

class GameWorld final : public engine::Component {
    PM_COMPONENT(GameWorld)
public:
    GameWorld();
    ~GameWorld() override;

    static inline GameWorld* Instance = nullptr;

    // The running sub-level name ("12", "BOSS_3"); set by the spawner.
    std::string CurrentPrefabName = "MainScene";
    // Enemies spawned and not yet removed, by UniqueId (spawn order).
    std::map<int, engine::Ref<Actor>> currentEnemies;
    std::vector<int> LastLevelIds;
    std::vector<int> LastBossIds;

    engine::Ref<engine::Transform> PlayerAnchor;
    std::map<std::string, engine::Ref<engine::Transform>> MercenaryAnchors;
    std::map<std::string, engine::Ref<engine::Transform>> Anchors;
    engine::Ref<engine::GameObject> AnchorInfo, CameraBase, Boundary, DefenseGate, Player;

    bool IsInfinityAmmo = false;
    float StartInfinityAmmoTime = 0.f, InfinityAmmoDuration = 0.f;
    bool IsRapidReload = false;
    float StartRapidReloadTime = 0.f, RapidReloadDuration = 0.f;
    bool IsFence = false;
    float StartFenceTime = 0.f, FenceDuration = 0.f;
    bool IsUseTempWeapon = false;

    int TotalBigLevelEnemyCount = 0;
    int RemainBigLevelEnemyCount = 0;

    engine::Ref<engine::GameObject> enemySpawnerObject;
    engine::Ref<EnemySpawner> enemySpawner;
    bool lastLevelContinue = false;

    // The player controller on the object tagged "Player" (none before Start).
    BattlePlayer* PlayerCtrl() const;

    void Play(int level);
    void NextSubLevel(int subLevel);
    void Restart();
    void ContinueGame();
    void OnChangeBattleScene(const SceneInfo& sceneInfo);
    // Bakes the navmesh of the battle scene last placed, once: the menus never walk on it, so
    // a start-up reaches the menu without the bake and the first level (or enemy) pays for it.
    void EnsureNavMesh();

    void EnterInfinityAmmo(float duration);
    void EnterRapidReload(float duration);
    void EnterFence(float duration);

    void OnActorDied(const Actor& actor);

    // The anchor of that name, or this object's own node when there is none.
    engine::Transform* GetAnchorById(const std::string& id) const;
    // One of the configured air-drop anchors; throws std::out_of_range when the
    // configuration names an anchor the battle set does not have.
    engine::Transform* GetRandomAirDropAnchor() const;
    // A point along the gate line, drawn anew on each call.
    engine::Vector3 GetTargetPosition() const;

    Actor* FindAimClosestEnemy(const Actor& actor, float minAngle) const;
    Actor* FindDistanceClosestEnemy(const Actor& actor) const;
    // The same two searches from plain points, for callers without an actor.
    Actor* FindAimClosestEnemy(const engine::Vector3& aimBase, const engine::Vector3& aimPoint,
                               float minAngle) const;
    Actor* FindDistanceClosestEnemy(const engine::Vector3& from, const Actor* self) const;

    // Shows the effect for `life` seconds (a copy put away earlier, or a new one); none for an
    // empty or missing path. It is gone or inactive after its life: callers use it at once only.
    engine::GameObject* SpawnEffect(std::string_view prefabName, const engine::Vector3& position,
                                    const engine::Quaternion& rotation, float life);
    const EffectPool& effects() const { return *effects_; }
    engine::Camera* MainCamera();

    // Builds the battle set; runs on every scene-loaded notification.
    void SceneWasLoaded();
    // Fills the anchor maps from the children of AnchorInfo's "AnchorPoints"; one warning
    // lists the spawn places of the level tables that name no anchor of the set.
    void BuildAnchors();

    void Reflect(engine::Reflector& r) override;
    static void RegisterNamedRoot();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EndExpiredModes();
    void ReflectMethods(engine::Reflector& r);
    void WriteRegistries(nlohmann::json& json) const;

    int sceneLoadedListener_ = 0;
    bool navMeshPending_ = false;
    std::string navMeshScene_;  // the scene whose navmesh waits to be baked
    std::unique_ptr<EffectPool> effects_;
    engine::Ref<engine::Component> playerComponent_;
    engine::Ref<engine::Camera> mainCamera_;
};
