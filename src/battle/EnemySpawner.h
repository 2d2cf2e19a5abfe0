#pragma once
// Runs one level of enemies: the level's sub-levels one at a time, each
// sub-level's waves one after another and a wave's spawn streams side by side.
// It makes special enemies, air drops and diamond carriers, keeps the level's
// enemy counters and reports the end of a sub-level to the flow.
#include <memory>
#include <string>
#include <vector>

#include "data/DropType.h"
#include "data/LevelInfo.h"
#include "data/SpawnInfo.h"
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/routine/Routine.h"

class Actor;
namespace engine {
class Prefab;
}

class EnemySpawner final : public engine::Component {
    PM_COMPONENT(EnemySpawner)
public:
    std::vector<LevelInfo> levelInfos;
    std::vector<std::string> prefabNames;
    int enemySpawnRemain = 0;
    int totalBigLevelEnemyExceptBossCount = 0;
    int remainBigLevelEnemyExceptBossCount = 0;
    int currentSpecialEnemyCount = 0;
    int currentBombEnemyCount = 0;

    // Diamond plan of the running wave.
    std::vector<int> dropIndexs;
    DropType dropType = DropType::Coin;
    int rewardCount = 0;
    std::string dropPath;
    // Air-drop plan of the running wave.
    int airDropIndex = -1;
    DropType airDropType = DropType::None;

    engine::RoutineHandle enemySpawner;
    engine::RoutineHandle placeEnemiesSpawner;

    // Builds the sub-level list of `level` and starts sub-level 0.
    void Init(int level);
    void NextSubLevel(int subLevel);
    // Stops the running sub-level and the last started spawn stream.
    void ExitBattle();

    engine::Routine SpawnEnemies(const LevelInfo* level);
    engine::Routine SpawnBatchEnemies(const std::vector<SpawnInfo>* spawnInfos);
    engine::Routine SpawnPlaceEnemies(const SpawnInfo* spawnInfo);

    // Creates one enemy of type `id` (a key of the actor table), special kind included.
    Actor* SpawnActor(const std::string& id, const std::string* weaponId, const engine::Vector3& position,
                      const engine::Quaternion& rotation);

    // The prefab each drop type is made from; empty for a type the air drop never makes.
    static std::string AirDropPrefabPath(DropType type);
    // The drop type whose running weight sum first reaches `roll`, or None.
    static DropType PickAirDropType(float roll);

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;

private:
    enum class Kind { Normal, Fly, Bomb, Small };
    Kind ChooseKind(const std::string& id, bool isBoss);
    void PlanAirDrop(int total);
    void PlanDiamonds(int total);
    void AfterSpawn(Actor& actor);
    void DropFromAir();
    void GiveDiamonds(Actor& actor);
    void AddKindExtras(Actor& actor, Kind kind, const engine::Vector3& position,
                       const engine::Quaternion& rotation);
    engine::Routine AwaitDeath(engine::Ref<Actor> actor, float maxAwaitTime);

    std::shared_ptr<const engine::Prefab> airDropPlaneEffectPrefab;
};
