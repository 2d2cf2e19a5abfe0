/*
 * Plans a level as a list of sub-levels, then plays one through nested routines: the sub-level
 * waits for each wave in turn, and a wave starts one stream per spawn entry and polls until no
 * enemy is left to come or on record. The streams share the countdown enemySpawnRemain, which both
 * keeps the wave open and picks the spawns that bring an air drop or carry diamonds. Init has to
 * run before NextSubLevel, and levelInfos must stay untouched while a sub-level runs, because the
 * routines hold pointers into it.
 */
#include "battle/EnemySpawner.h"

#include "platform/core/ContentFaults.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "battle/Actor.h"
#include "battle/BalloonHandler.h"
#include "battle/GameWorld.h"
#include "battle/PropHandler.h"
#include "battle/ZombieBombHandler.h"
#include "common/GameFlow.h"
#include "common/MathUtils.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "data/SubLevelPlanner.h"
#include "platform/core/Random.h"
#include "platform/core/Reflector.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {

constexpr float kStep = 0.1f;  // how often waiting loops look again

GameState State() {
    return GameFlow::Current().state;
}

// Streams poll this before each spawn, so a lost battle or a running guide pauses them in place
// and they go on from the same count afterwards.
bool HeldBack() {
    const GameFlow& flow = GameFlow::Current();
    return flow.state == GameState::Lost || flow.IsGuiding();
}

GameWorld& World() {
    if (!GameWorld::Instance) throw std::logic_error("EnemySpawner: no battle world");
    return *GameWorld::Instance;
}

bool IsBossType(const std::string& actorId) {
    return GameDataManager::ActorInfos.at(actorId).IsBoss;
}

GameObject* Create(const std::string& path, const Vector3& position, const Quaternion& rotation) {
    auto prefab = Resources::LoadPrefab(path);
    if (!prefab) throw std::runtime_error("EnemySpawner: no prefab '" + path + "'");
    return Instantiate(*prefab, position, rotation);
}

// Registered actors whose objects are gone no longer hold a wave open.
void ForgetVanished(std::map<int, Ref<Actor>>& registry) {
    // The reference tests false once its actor is gone. SpawnBatchEnemies ends a wave only on an
    // empty registry, so a stale entry would keep it open.
    std::erase_if(registry, [](const auto& entry) { return !entry.second; });
}

}  // namespace

void EnemySpawner::Awake() {
    airDropPlaneEffectPrefab = Resources::LoadPrefab("Effects/RawArts/common/effects_plane");
}

// ---- levels

void EnemySpawner::Init(int level) {
    GameWorld& world = World();
    // The air drop falls on anchors the configuration names; a wrong name is a
    // content fault, reported before anything spawns rather than mid-wave.
    for (const std::string& id : StaticDatas::AirDropAnchorIds)
        if (!world.Anchors.contains(id))
            throw std::runtime_error("EnemySpawner: air-drop anchor '" + id + "' is not in the battle set");
    levelInfos.clear();
    prefabNames.clear();
    totalBigLevelEnemyExceptBossCount = 0;
    world.TotalBigLevelEnemyCount = 0;
    for (const PlannedSubLevel& sub : SubLevelPlanner::Plan(level, world.LastLevelIds, world.LastBossIds)) {
        // Both lists grow together: prefabNames[i] belongs to levelInfos[i], and NextSubLevel
        // indexes them with one number.
        levelInfos.push_back(*sub.Info);
        prefabNames.push_back(sub.Name);
        for (const auto& wave : sub.Info->SpawnInfos) {
            for (const SpawnInfo& s : wave) {
                // Bosses count only in the world's total. Ten walkers and one boss give 10 here
                // and 11 there; ChooseKind takes its shares from the 10.
                if (!IsBossType(s.Actor)) totalBigLevelEnemyExceptBossCount += s.Total;
                world.TotalBigLevelEnemyCount += s.Total;
            }
        }
    }
    // Both remaining counts fall when an enemy is spawned, not when it dies.
    remainBigLevelEnemyExceptBossCount = totalBigLevelEnemyExceptBossCount;
    world.RemainBigLevelEnemyCount = world.TotalBigLevelEnemyCount;
    NextSubLevel(0);
}

void EnemySpawner::NextSubLevel(int subLevel) {
    // A plan without sub-levels also ends here when Init asks for number 0: the error is logged
    // and no routine starts.
    if (subLevel < 0 || subLevel >= static_cast<int>(levelInfos.size())) {
        spdlog::error("EnemySpawner: the level has no sub-level {}", subLevel);
        return;
    }
    const auto s = static_cast<size_t>(subLevel);
    World().CurrentPrefabName = prefabNames[s];
    enemySpawner = StartRoutine(SpawnEnemies(&levelInfos[s]));
}

void EnemySpawner::ExitBattle() {
    // Only the last started stream has a handle to stop. Earlier ones end by themselves when their
    // loop next sees the Ready state.
    StopRoutine(enemySpawner);
    StopRoutine(placeEnemiesSpawner);
}

// ---- routines

Routine EnemySpawner::SpawnEnemies(const LevelInfo* level) {
    while (HeldBack()) co_await WaitForSeconds{kStep};
    // Waves run strictly in turn. After a return to the menu each wave left returns at once, so
    // the loop runs out without spawning.
    for (const auto& wave : level->SpawnInfos) co_await SpawnBatchEnemies(&wave);
    co_await NextFrame{};
    // The win is reported only from Playing. In another state, such as Lost, the loop keeps
    // looking, so a battle that returns to Playing can still be won.
    for (;;) {
        const GameState state = State();
        if (state == GameState::Ready) co_return;
        if (state == GameState::Playing) {
            GameFlow::Current().ToWin();
            co_return;
        }
        co_await WaitForSeconds{kStep};
    }
}

Routine EnemySpawner::SpawnBatchEnemies(const std::vector<SpawnInfo>* spawnInfos) {
    if (State() == GameState::Ready) co_return;
    GameWorld& world = World();
    world.currentEnemies.clear();
    int total = 0;
    for (const SpawnInfo& s : *spawnInfos) total += s.Total;
    // Must be set before the streams start, since each of them lowers it. The plans below count
    // over the whole wave, not over one stream.
    enemySpawnRemain = total;
    PlanAirDrop(total);
    PlanDiamonds(total);
    // The streams run side by side, and each start overwrites the handle of the one before.
    for (const SpawnInfo& s : *spawnInfos) placeEnemiesSpawner = StartRoutine(SpawnPlaceEnemies(&s));
    for (;;) {
        ForgetVanished(world.currentEnemies);
        // The wave stays open while a spawn is outstanding or a registered enemy remains. A wave
        // with a total of 0 passes this test at once and ends without a wait.
        const bool spawning = State() != GameState::Ready && enemySpawnRemain != 0;
        if (!spawning && world.currentEnemies.empty()) co_return;
        co_await WaitForSeconds{kStep};
        // Back at the menu: the rest of this wave is dropped.
        if (State() == GameState::Ready) co_return;
    }
}

Routine EnemySpawner::SpawnPlaceEnemies(const SpawnInfo* spawnInfo) {
    GameWorld& world = World();
    Transform* anchor = world.GetAnchorById(spawnInfo->Place);
    // A layout written for another scene: loud, so a content slip cannot play on unnoticed.
    if (anchor == world.transform())
        engine::ContentFaults::Report("level layout " + world.CurrentPrefabName + ": spawn field Place '" +
                                      spawnInfo->Place + "' is no anchor of the scene " +
                                      GameFlow::Current().player.CurrentSceneName +
                                      "; enemies rise at the battle world");
    if (spawnInfo->Delay > 0.f) co_await WaitForSeconds{spawnInfo->Delay};
    // A stream of no enemies spawns none (the count is checked before each spawn).
    int remaining = spawnInfo->Total;
    while (remaining > 0) {
        if (State() == GameState::Ready) co_return;
        while (HeldBack()) co_await WaitForSeconds{kStep};
        // SpawnActor picks the special kind from the remaining count before it is lowered below:
        // of ten enemies, the first sees 10.
        Actor* actor = SpawnActor(spawnInfo->Actor, nullptr, anchor->position(), anchor->rotation());
        world.currentEnemies[actor->UniqueId] = actor;
        --remaining;
        // Lowered before AfterSpawn, which compares it with the planned indexes: in a wave of ten
        // the first enemy is matched as 9 and the last as 0.
        --enemySpawnRemain;
        --world.RemainBigLevelEnemyCount;
        if (!IsBossType(spawnInfo->Actor)) --remainBigLevelEnemyExceptBossCount;
        AfterSpawn(*actor);
        // Holds back only this stream until its enemy dies or the time runs out; the wave's other
        // streams go on.
        if (spawnInfo->IsAwaitDead && State() != GameState::Ready)
            co_await AwaitDeath(Ref<Actor>(actor), spawnInfo->MaxAwaitTime);
        // Leaves before the interval, so the last enemy is not followed by an idle wait.
        if (remaining < 1) co_return;
        co_await WaitForSeconds{spawnInfo->Interval};
    }
}

// Looks at the actor once per step through a reference that turns null when the object goes. Steps
// spent in the Lost state do not count towards the limit, and a limit of 0 or less means waiting
// for the death however long it takes.
Routine EnemySpawner::AwaitDeath(Ref<Actor> actor, float maxAwaitTime) {
    float waited = 0.f;
    for (;;) {
        co_await WaitForSeconds{kStep};
        if (State() == GameState::Lost) continue;
        if (!actor || !actor->IsAliving()) co_return;
        waited += kStep;
        if (maxAwaitTime > 0.f && waited >= maxAwaitTime) co_return;
    }
}

// ---- plans

void EnemySpawner::PlanAirDrop(int total) {
    // Cleared first, so a wave that plans no drop does not inherit the one before.
    airDropIndex = -1;
    airDropType = DropType::None;
    if (total <= 0) return;
    if (Random::value() >= StaticDatas::LevelAirDropProb) return;
    // Places the drop by counting back from the total. Ten enemies give a span of 4; a picked j of
    // 2 makes the index 8, which matches once 8 are left, right after the second spawn. The total
    // is above 0 here, so the span is at least 1.
    const int span = static_cast<int>(std::ceil(static_cast<float>(total) * 0.4f));
    const int j = MathUtils::GetRandomIndexs(span, 1).front();
    airDropIndex = total - j;
    float weights = 0.f;
    // The weights need not add up to 1, because the roll is drawn from 0 to their sum.
    for (const auto& [type, weight] : StaticDatas::LevelAirDropProbDic) weights += weight;
    airDropType = PickAirDropType(Random::Range(0.f, weights));
}

// With weights 1, 2 and 1, a roll of 2.5 passes the first sum of 1 and stops at the second, 3. An
// empty table gives None, and AfterSpawn then drops nothing.
DropType EnemySpawner::PickAirDropType(float roll) {
    float sum = 0.f;
    for (const auto& [type, weight] : StaticDatas::LevelAirDropProbDic) {
        sum += weight;
        if (sum >= roll) return type;
    }
    return DropType::None;
}

void EnemySpawner::PlanDiamonds(int total) {
    dropIndexs.clear();
    rewardCount = 0;
    dropPath.clear();
    if (total <= 0) return;
    if (Random::value() >= StaticDatas::LevelDiamondDropProb) return;
    dropType = DropType::Diamond;
    dropPath = "Props/Prop_02";
    const auto& counts = StaticDatas::DiamondDropCountPerLevel;
    const auto& times = StaticDatas::LevelDropTimes;
    // Returning here leaves rewardCount at 0 and dropIndexs empty, which AfterSpawn reads as no
    // diamonds in this wave.
    if (counts.size() < 2 || times.size() < 2) {
        spdlog::error("EnemySpawner: DiamondDropCountPerLevel and LevelDropTimes need two values each");
        return;
    }
    rewardCount = Random::Range(counts[0], counts[1]);
    const int t = Random::Range(times[0], times[1]);
    // The clamp keeps the number of carriers within the wave: 8 drawn for 5 enemies asks for 5
    // indexes.
    dropIndexs = MathUtils::GetRandomIndexs(total, std::clamp(t, 0, total));
}

void EnemySpawner::AfterSpawn(Actor& actor) {
    // An index of -1 means no drop is planned. The countdown passes each value once in a wave, so
    // the planned drop falls once.
    if (airDropIndex >= 0 && airDropIndex == enemySpawnRemain && airDropType != DropType::None) DropFromAir();
    if (!dropIndexs.empty() && rewardCount > 0 && !dropPath.empty()) GiveDiamonds(actor);
}

std::string EnemySpawner::AirDropPrefabPath(DropType type) {
    switch (type) {
        case DropType::HP:
            return "Props/Prop_03";
        case DropType::ExplosiveBarrel:
            return "Props/Prop_04";
        case DropType::FenceTrigger:
            return "Props/Prop_05";
        case DropType::InfinityAmmo:
            return "Props/Prop_06";
        case DropType::RapidReload:
            return "Props/Prop_07";
        case DropType::Flamethrower:
            return "Props/Prop_08";
        case DropType::HandGrenade:
            return "Props/Prop_09";
        case DropType::RPG:
            return "Props/Prop_10";
        default:
            return {};
    }
}

void EnemySpawner::DropFromAir() {
    GameWorld& world = World();
    if (airDropPlaneEffectPrefab) {
        // The plane is only a show: it starts at anchor "300", goes after two seconds, and the
        // drop below does not depend on it.
        GameObject* plane =
            Instantiate(*airDropPlaneEffectPrefab, world.GetAnchorById("300")->position(), Quat::identity);
        Object::Destroy(plane, 2.f);
    }
    const std::string path = AirDropPrefabPath(airDropType);
    if (path.empty()) return;
    // Starts 20 units above a random air-drop anchor.
    const Vector3 at = world.GetRandomAirDropAnchor()->position() + Vec3::up * 20.f;
    GameObject* drop = Create(path, at, Quat::identity);
    // Only the health pickup gets its reward and life from here; the other drops are left as their
    // prefabs make them.
    if (airDropType != DropType::HP) return;
    if (auto* pickup = drop->GetComponent<PropHandler>()) {
        DropInfo info;
        info.Type = DropType::HP;
        info.PrefabPath = path;
        info.RewardCount = 1;
        info.Life = 10.f;
        pickup->Init(info);
    }
}

void EnemySpawner::GiveDiamonds(Actor& actor) {
    if (std::find(dropIndexs.begin(), dropIndexs.end(), enemySpawnRemain) == dropIndexs.end()) return;
    DropInfo info;
    info.Type = dropType;
    info.PrefabPath = dropPath;
    // Whole-number split: 7 diamonds over 3 carriers give 2 each, so one is lost, while 2 over 3
    // give 1 each through the minimum. The divisor is not 0, since the search above found an
    // entry.
    info.RewardCount = std::max(1, rewardCount / static_cast<int>(dropIndexs.size()));
    info.Life = 3.f;
    actor.DropInfo = info;
}

// ---- enemies

EnemySpawner::Kind EnemySpawner::ChooseKind(const std::string& id, bool isBoss) {
    const int level = GameFlow::Current().player.currentLevel;
    const auto total = static_cast<float>(totalBigLevelEnemyExceptBossCount);
    const int remain = remainBigLevelEnemyExceptBossCount;
    const auto share = [total](float f) { return static_cast<int>(std::floor(total * f)); };
    if (level < StaticDatas::StartRandomSpecialEnemyLevel) {
        // With ten enemies the shares are 6 and 7, so the fourth and fifth to spawn fly. On level
        // 2 the share is 3, which makes the eighth carry the bomb.
        if (level == 3 && (remain == share(0.6f) || remain == share(0.7f))) return Kind::Fly;
        if (level == 2 && remain == share(0.3f)) return Kind::Bomb;
        return Kind::Normal;
    }
    if (isBoss || currentSpecialEnemyCount >= StaticDatas::MaxSpecialEnemyCountPerLevel) return Kind::Normal;
    const auto& p = StaticDatas::SpecialEnemyProb;
    // A probability missing from a short table counts as 0 instead of being read past the end.
    const auto prob = [&](size_t i) { return i < p.size() ? p[i] : 0.f; };
    // One roll is tested against stacked bands. With 0.1, 0.1 and 0.2, a roll of 0.05 flies, 0.15
    // is a bomb, 0.3 may be small and 0.5 is normal.
    const float r = Random::value();
    if (r <= prob(0)) {
        ++currentSpecialEnemyCount;
        return Kind::Fly;
    }
    if (r <= prob(0) + prob(1)) {
        // A full bomb quota falls back to a normal enemy, so the chance of a small one does not
        // grow.
        if (currentBombEnemyCount >= StaticDatas::MaxBombEnemyCountPerLevel) return Kind::Normal;
        ++currentBombEnemyCount;
        ++currentSpecialEnemyCount;
        return Kind::Bomb;
    }
    const auto& small = StaticDatas::EnemyCanBeSmallIds;
    if (r <= prob(0) + prob(1) + prob(2) && std::find(small.begin(), small.end(), id) != small.end()) {
        ++currentSpecialEnemyCount;
        return Kind::Small;
    }
    return Kind::Normal;
}

Actor* EnemySpawner::SpawnActor(const std::string& id, const std::string* weaponId, const Vector3& position,
                                const Quaternion& rotation) {
    const ActorInfo& info = GameDataManager::ActorInfos.at(id);
    // Chosen before the prefab is loaded, because a small enemy has a prefab of its own with the
    // suffix "_s".
    const Kind kind = ChooseKind(id, info.IsBoss);
    const std::string path = "Avatars/" + info.Prefab + (kind == Kind::Small ? "_s" : "");
    GameObject* body = Create(path, position, rotation);
    auto* actor = body->GetComponent<Actor>();
    if (!actor) {
        // The object already exists, so it is destroyed before the throw; otherwise it would stay
        // in the scene unregistered.
        Object::Destroy(body);
        throw std::runtime_error("EnemySpawner: '" + path + "' carries no Actor");
    }
    // Unique names let the driver and the logs tell enemies of one type apart.
    body->setName(body->name() + "-" + std::to_string(actor->UniqueId));
    // Points into the actor table, so that entry must outlive the enemy.
    actor->Info = &info;
    actor->ActorType = ActorType::Normal;
    // Runs with the type still Normal for every kind; AddKindExtras sets the special type
    // afterwards.
    actor->Init();
    AddKindExtras(*actor, kind, position, rotation);
    // No stream arms its enemies; an armed enemy would need the shooting rig.
    if (weaponId)
        spdlog::warn("EnemySpawner: enemy '{}' asked for weapon {}, enemies carry none", id, *weaponId);
    return actor;
}

void EnemySpawner::AddKindExtras(Actor& actor, Kind kind, const Vector3& position,
                                 const Quaternion& rotation) {
    switch (kind) {
        case Kind::Fly: {
            actor.ActorType = ActorType::Fly;
            GameObject* balloon = Create("Units/10001/10001", position, rotation);
            if (auto* handler = balloon->GetComponent<BalloonHandler>()) handler->Init(&actor);
            break;
        }
        case Kind::Bomb: {
            actor.ActorType = ActorType::Bomb;
            GameObject* bomb = Create("Units/10002/10002", position, rotation);
            if (auto* handler = bomb->GetComponent<ZombieBombHandler>()) handler->Init(&actor);
            break;
        }
        case Kind::Small: {
            actor.ActorType = ActorType::Small;
            GameObject* mark = Create("Effects/RawArts/common/effects_LB", position, rotation);
            Transform* t = mark->transform();
            // Parented first, then the local pose is reset, so the mark sits at the actor's origin
            // and follows it.
            t->SetParent(actor.transform(), false);
            t->setLocalPosition(Vec3::zero);
            t->setLocalRotation(Quat::identity);
            t->setLocalScale(Vec3::one);
            break;
        }
        case Kind::Normal:
            break;
    }
}

void EnemySpawner::Reflect(Reflector& r) {
    r.Field("levelInfos", levelInfos);
    r.Field("prefabNames", prefabNames);
    r.Field("enemySpawnRemain", enemySpawnRemain);
    r.Field("totalBigLevelEnemyExceptBossCount", totalBigLevelEnemyExceptBossCount);
    r.Field("remainBigLevelEnemyExceptBossCount", remainBigLevelEnemyExceptBossCount);
    r.Field("currentSpecialEnemyCount", currentSpecialEnemyCount);
    r.Field("currentBombEnemyCount", currentBombEnemyCount);
    r.Field("dropIndexs", dropIndexs);
    r.Field("dropType", dropType);
    r.Field("rewardCount", rewardCount);
    r.Field("dropPath", dropPath);
    r.Field("airDropIndex", airDropIndex);
    r.Field("airDropType", airDropType);
}
