/*
 * Holds the running battle together: a loaded scene brings in the set pieces and indexes their
 * anchor nodes, OnChangeBattleScene moves those pieces to the chosen scene, and Play creates a
 * fresh spawner for a level. The anchor lookups and enemy searches read Anchors and currentEnemies
 * and treat an empty reference in them as absent. A timed mode is a flag, a start time and a
 * duration, announced by events. Placing a scene only marks its navmesh as pending; EnsureNavMesh
 * does the work later. The reflection code at the end exposes the same state and calls to the
 * driver by name.
 */
#include "battle/GameWorld.h"

#include "data/DataLoadError.h"
#include "platform/core/ContentFaults.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "battle/Actor.h"
#include "battle/ActorModelCheck.h"
#include "battle/BattlePlayer.h"
#include "battle/EffectPool.h"
#include "battle/EnemySpawner.h"
#include "battle/Explosion.h"
#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/GameHelper.h"
#include "common/Texts.h"
#include "data/GameDataLoader.h"
#include "data/GameDataManager.h"
#include "data/SceneInfo.h"
#include "data/StaticDatas.h"
#include "platform/core/Engine.h"
#include "platform/core/HeapTrim.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/NamedRoots.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {

// Squared horizontal distance beyond which no enemy is ever chosen.
constexpr float kFarAway = 9999.f;

// Drops the height so that aiming is judged on the ground plane: an offset of (3, 7, 4) becomes
// (3, 0, 4), with a squared length of 25.
Vector3 Horizontal(const Vector3& v) {
    return {v.x, 0.f, v.z};
}

// A missing prefab is logged and gives null, so every piece of the set may be null and has to be
// tested before use.
GameObject* CreateFromResource(std::string_view path, const Vector3& position, const Quaternion& rotation) {
    auto prefab = Resources::LoadPrefab(path);
    if (!prefab) {
        spdlog::error("GameWorld: the battle set has no '{}'", path);
        return nullptr;
    }
    return Instantiate(*prefab, position, rotation);
}

void MoveTo(const Ref<GameObject>& go, const Vector3& position) {
    if (go) go->transform()->setPosition(position);
}

// Enemies of a place that names no anchor rise at the world's own position; a typing slip
// in the tables shows here once, with the first record that uses each such place.
void WarnOfPlacesWithoutAnchor(const std::map<std::string, Ref<Transform>>& anchors) {
    // emplace keeps the first record found for a place and ignores later ones. A place missing in
    // records 3 and 7 of Datas/Levels is listed with record 3, and Datas/Boss is named only for
    // places the levels do not use. Records are counted from 0.
    std::map<std::string, std::string> firstUse;
    const std::pair<const char*, const std::vector<LevelInfo>*> tables[] = {
        {"Datas/Levels", &GameDataManager::LevelInfos}, {"Datas/Boss", &GameDataManager::BossInfos}};
    for (const auto& [table, levels] : tables)
        for (std::size_t i = 0; i < levels->size(); ++i)
            for (const auto& wave : (*levels)[i].SpawnInfos)
                for (const SpawnInfo& entry : wave)
                    if (!anchors.contains(entry.Place))
                        firstUse.emplace(entry.Place, std::string(table) + " record " + std::to_string(i));
    if (firstUse.empty()) return;
    std::string list;
    for (const auto& [place, record] : firstUse)
        list += (list.empty() ? "" : ", ") + ("\"" + place + "\" (" + record + ")");
    spdlog::warn(
        "GameWorld: spawn places without an anchor in the battle set, their enemies rise at the "
        "battle world's position: {}",
        list);
}

}  // namespace

// EffectPool is only forward-declared in the header, so the constructor and destructor must stay
// in this file, where the type is complete and unique_ptr can delete it.
GameWorld::GameWorld() : effects_(std::make_unique<EffectPool>()) {}

GameWorld::~GameWorld() {
    // Cleared only while it still points here, so a world that has since taken over as Instance is
    // left alone.
    if (Instance == this) Instance = nullptr;
}

void GameWorld::Awake() {
    Instance = this;
    // A broken table, or an enemy model without a node the actor looks up, is refused here
    // with its file and record named, not mid-level.
    try {
        // Both steps share one try: a DataLoadError from the tables skips the model check and is
        // reported by itself.
        GameDataLoader::LoadAll();
        ActorModelCheck::CheckAll();
    } catch (const DataLoadError& e) {
        engine::ContentFaults::Report(e.what());
    }
    // The callback captures this, so it must be removed before the world goes. Without a running
    // engine the id stays 0, which OnDestroy takes to mean that there is nothing to remove.
    if (Engine* eng = Engine::Current())
        sceneLoadedListener_ = eng->AddSceneLoadedListener([this](const std::string&) { SceneWasLoaded(); });
}

void GameWorld::Start() {
    // The result is dropped on purpose: the call is made to fill playerComponent_. If no player is
    // found yet, later calls search again.
    PlayerCtrl();
}

void GameWorld::OnDestroy() {
    if (Engine* eng = Engine::Current(); eng && sceneLoadedListener_ != 0)
        eng->RemoveSceneLoadedListener(sceneLoadedListener_);
    // Back to 0, so that a second call would not remove the listener again.
    sceneLoadedListener_ = 0;
    effects_->Release();
    if (Instance == this) Instance = nullptr;
}

BattlePlayer* GameWorld::PlayerCtrl() const {
    // The cache holds the base component type, hence the cast. An empty reference casts to null
    // and falls through to the search by tag.
    if (auto* cached = dynamic_cast<BattlePlayer*>(playerComponent_.get())) return cached;
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) return nullptr;
    for (const auto& c : player->components()) {
        if (auto* ctrl = dynamic_cast<BattlePlayer*>(c.get())) {
            // Filling the cache does not change what callers can observe, so the method stays
            // const for them and casts constness away here.
            const_cast<GameWorld*>(this)->playerComponent_ = c.get();
            return ctrl;
        }
    }
    return nullptr;
}

// ---- battle set

void GameWorld::SceneWasLoaded() {
    // References into the previous set are dropped before the new one is created. mainCamera_ is
    // among them, so MainCamera looks inside the new CameraBase the next time it is asked.
    MercenaryAnchors.clear();
    Anchors.clear();
    PlayerAnchor = nullptr;
    mainCamera_ = nullptr;
    CameraBase = CreateFromResource("ScenePrefabs/CameraBase", Vec3::zero, Quat::identity);
    Boundary = CreateFromResource("ScenePrefabs/Boundary", Vec3::zero, Quat::identity);
    DefenseGate = CreateFromResource("ScenePrefabs/DefenseGate", Vec3::zero, Quat::identity);
    Player = CreateFromResource("ScenePrefabs/Player", Vec3::zero, Quat::identity);
    AnchorInfo = CreateFromResource("ScenePrefabs/Infos", Vec3::zero, Quat::identity);
    // Has to come after AnchorInfo is created, since the anchors are read from its children. The
    // whole set stands at the origin until OnChangeBattleScene moves it.
    BuildAnchors();
}

void GameWorld::BuildAnchors() {
    if (!AnchorInfo) return;
    Transform* points = GameHelper::GetTransformByName(AnchorInfo->transform(), "AnchorPoints");
    if (!points) {
        spdlog::error("GameWorld: ScenePrefabs/Infos has no AnchorPoints");
        return;
    }
    for (Transform* child : points->children()) {
        const std::string& name = child->gameObject()->name();
        // The player's node "101" is kept out of MercenaryAnchors although it starts with 1. So
        // "102" lands in MercenaryAnchors and Anchors, "300" in Anchors only, and "101" in
        // PlayerAnchor and Anchors.
        if (name == "101")
            PlayerAnchor = child;
        else if (name.starts_with('1'))
            MercenaryAnchors[name] = child;
        Anchors[name] = child;
        // The nodes serve as markers for positions, so they are switched off once recorded; the
        // maps go on referring to them.
        child->gameObject()->SetActive(false);
    }
    WarnOfPlacesWithoutAnchor(Anchors);
}

void GameWorld::OnChangeBattleScene(const SceneInfo& sceneInfo) {
    // The anchors are children below AnchorInfo and move along with it, so the maps need no
    // rebuilding after a change of scene.
    for (const auto* go : {&CameraBase, &AnchorInfo, &Boundary, &DefenseGate, &Player})
        MoveTo(*go, sceneInfo.ScenePosition);
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = sceneInfo.FogStartDistance;
    RenderSettings::fogEndDistance = sceneInfo.FogEndDistance;
    RenderSettings::fogColor = sceneInfo.AppliedFogColor();
    // The sky fades from the fog colour at the horizon, where the fogged ground meets it.
    if (Camera* camera = Camera::main()) {
        camera->backgroundColor = sceneInfo.AppliedFogColor();
        camera->skyColor = sceneInfo.SkyColor();
    }
    // Enemies walk on the ground of the scene just placed, from when the first of them needs it.
    navMeshScene_ = sceneInfo.ScenePrefabPath;
    // Placing several scenes in a row only overwrites the name and sets the flag again: three
    // changes in the menu followed by one level cost a single bake.
    navMeshPending_ = true;
}

void GameWorld::EnsureNavMesh() {
    if (!navMeshPending_) return;
    // Cleared before the bake, so a scene without walkable ground is logged once and not tried
    // again until OnChangeBattleScene sets the flag anew.
    navMeshPending_ = false;
    // The test for a navigation system comes first: without one nothing is baked and no error is
    // logged.
    if (NavMeshSystem::Current() && !NavMesh::BakeFromScene(Layers::GetMask({"Ground", "Obstacle"})))
        spdlog::error("GameWorld: the battle scene {} has no walkable ground", navMeshScene_);
}

// ---- levels

void GameWorld::Play(int level) {
    // What the last level and the menus freed goes back to the system before this one fills the heap again.
    ReleaseFreeHeapPages();
    // Done before the spawner exists, so the bake has been tried by the time Init can bring in
    // enemies.
    EnsureNavMesh();
    // The previous spawner is replaced here without ExitBattle, and currentEnemies stays as it is;
    // ending a battle and clearing the field is the work of Restart.
    if (enemySpawnerObject) Object::Destroy(enemySpawnerObject.get());
    enemySpawnerObject = nullptr;
    enemySpawner = nullptr;
    GameObject* go = GameObject::Create("EnemySpawner");
    enemySpawnerObject = go;
    enemySpawner = go->AddComponent<EnemySpawner>();
    enemySpawner->Init(level);
    // Set by ContinueGame and used up by the first level started afterwards. The event goes out
    // after Init, when the new spawner is in place.
    if (lastLevelContinue) {
        lastLevelContinue = false;
        EventDispatcher::TriggerEvent(Texts::EventContinueGameSuperFire);
    }
}

void GameWorld::NextSubLevel(int subLevel) {
    if (enemySpawner) enemySpawner->NextSubLevel(subLevel);
}

void GameWorld::Restart() {
    // A mode cut short here gets the same exit event as one that ran out. The flag is cleared
    // first, so a listener that reads it already finds the mode off.
    if (IsInfinityAmmo) {
        IsInfinityAmmo = false;
        EventDispatcher::TriggerEvent(Texts::EventOnExitInfinityAmmo);
    }
    if (IsRapidReload) {
        IsRapidReload = false;
        EventDispatcher::TriggerEvent(Texts::EventOnExitRapidReload);
    }
    EventDispatcher::TriggerEvent(Texts::EventOnExitFence);
    if (enemySpawnerObject) {
        // ExitBattle needs a living spawner, so it comes before the destroy and before the
        // references are cleared.
        if (enemySpawner) enemySpawner->ExitBattle();
        Object::Destroy(enemySpawnerObject.get());
    }
    enemySpawnerObject = nullptr;
    enemySpawner = nullptr;
    if (BattlePlayer* player = PlayerCtrl()) player->Restart();
    // The entries are cleared together after the loop, because erasing the current one inside it
    // would invalidate the iterator. A reference that is already empty is skipped.
    for (auto& [id, actor] : currentEnemies)
        if (actor) Object::Destroy(actor->gameObject());
    currentEnemies.clear();
}

void GameWorld::ContinueGame() {
    // The blast goes off where the player stands; without a controller, at the player's anchor.
    BattlePlayer* player = PlayerCtrl();
    Vector3 at = PlayerAnchor ? PlayerAnchor->position() : transform()->position();
    if (player) at = player->BattlePosition();
    Explosion::DoRecordExplosion("666", at);
    // GetAnchorById falls back to the world's own node instead of null, so its position can be
    // read unchecked. In a set without "300" the fence appears at the world's position.
    CreateFromResource("Props/Prop_Fence", GetAnchorById("300")->position(), Quat::identity);
    EventDispatcher::TriggerEvent(Texts::EventContinueGameSuperFire);
    // The event above is for the present moment; this flag makes the next Play raise it once more.
    lastLevelContinue = true;
}

// ---- timed modes

void GameWorld::EnterInfinityAmmo(float duration) {
    // Entering again while the mode runs starts it afresh and does not add time: 10 seconds
    // entered at 100 and again at 106 end at 116, not 120. The fields are set before the event so
    // that listeners read the new values.
    IsInfinityAmmo = true;
    StartInfinityAmmoTime = Time::time();
    InfinityAmmoDuration = duration;
    EventDispatcher::TriggerEvent(Texts::EventOnEnterInfinityAmmo);
}

void GameWorld::EnterRapidReload(float duration) {
    IsRapidReload = true;
    StartRapidReloadTime = Time::time();
    RapidReloadDuration = duration;
    EventDispatcher::TriggerEvent(Texts::EventOnEnterRapidReload);
}

void GameWorld::EnterFence(float duration) {
    IsFence = true;
    StartFenceTime = Time::time();
    FenceDuration = duration;
    EventDispatcher::TriggerEvent(Texts::EventOnEnterFence);
}

void GameWorld::Update() {
    EndExpiredModes();
    // Collect must get the same clock that SpawnEffect passes to the pool, or the lives of the
    // effects would be measured against the wrong time.
    effects_->Collect(Time::timeAsDouble());
}

void GameWorld::EndExpiredModes() {
    // A mode ends in the first frame at or past its limit: entered at 100 for 10 seconds, it ends
    // in the first Update whose time is 110 or more. A duration of 0 therefore ends at the next
    // check.
    const float now = Time::time();
    if (IsInfinityAmmo && now - StartInfinityAmmoTime >= InfinityAmmoDuration) {
        IsInfinityAmmo = false;
        EventDispatcher::TriggerEvent(Texts::EventOnExitInfinityAmmo);
    }
    if (IsRapidReload && now - StartRapidReloadTime >= RapidReloadDuration) {
        IsRapidReload = false;
        EventDispatcher::TriggerEvent(Texts::EventOnExitRapidReload);
    }
}

// ---- registry and queries

void GameWorld::OnActorDied(const Actor& actor) {
    // Erasing an id that is no longer there does nothing, so a call after Restart is harmless.
    // Don't call this from inside a loop over currentEnemies: it would invalidate that loop's
    // iterator. The actor itself is not destroyed here.
    currentEnemies.erase(actor.UniqueId);
    spdlog::debug("despawn:{}", actor.UniqueId);
}

Transform* GameWorld::GetAnchorById(const std::string& id) const {
    // An anchor whose reference has become empty counts as missing, just like an unknown name.
    if (auto it = Anchors.find(id); it != Anchors.end() && it->second) return it->second.get();
    return transform();
}

Transform* GameWorld::GetRandomAirDropAnchor() const {
    const auto& ids = StaticDatas::AirDropAnchorIds;
    if (ids.empty()) throw std::out_of_range("GameWorld: the configuration names no air-drop anchor");
    // The size is passed as the upper bound, which relies on the integer Range leaving that bound
    // out: three ids must give an index of 0, 1 or 2. The empty list is refused above, as it has
    // no valid index.
    const std::string& id = ids[static_cast<size_t>(Random::Range(0, static_cast<int>(ids.size())))];
    auto it = Anchors.find(id);
    if (it == Anchors.end() || !it->second)
        throw std::out_of_range("GameWorld: air-drop anchor '" + id + "' is not in the battle set");
    return it->second.get();
}

Vector3 GameWorld::GetTargetPosition() const {
    // The child count is tested because the point is measured from the gate's first child; without
    // a gate or a child the world's own position is used.
    if (!DefenseGate || DefenseGate->transform()->childCount() == 0) return transform()->position();
    Transform* gate = DefenseGate->transform();
    // Shifts along the gate's own right axis, so the line turns with the gate. With the child at x
    // = 2 and an unrotated gate, x falls between -3 and 7.
    return gate->GetChild(0)->position() + gate->right() * Random::Range(-5.f, 5.f);
}

Actor* GameWorld::FindAimClosestEnemy(const Actor& actor, float minAngle) const {
    // Enemies carry no aiming rig: they aim from the head along where they face.
    const Transform* base = actor.FireBaseTransform ? actor.FireBaseTransform.get() : actor.transform();
    // The aim point lies one step ahead of the base, so subtracting the base in the other overload
    // gives back the forward direction.
    return FindAimClosestEnemy(base->position(), base->position() + actor.transform()->forward(), minAngle);
}

// Despite its name, minAngle is the upper limit: an enemy at that angle or wider is passed over.
// Returns null when no enemy qualifies.
Actor* GameWorld::FindAimClosestEnemy(const Vector3& aimBase, const Vector3& aimPoint, float minAngle) const {
    const Vector3 aim = Horizontal(aimPoint - aimBase);
    Actor* best = nullptr;
    // Compared with squared lengths, so 9999 lets in enemies up to just under 100 units away.
    float bestDistance = kFarAway;
    float limit = minAngle;
    for (const auto& [id, ref] : currentEnemies) {
        Actor* enemy = ref.get();
        if (!enemy || !enemy->IsAliving()) continue;
        const Vector3 v = Horizontal(enemy->CenterPosition() - aimBase);
        const float angle = Vec3::Angle(aim, v);
        const float distance = Vec3::SqrMagnitude(v);
        // Each choice tightens both bounds, and enemies come in order of id. With a limit of 30,
        // one at angle 20 and squared distance 400 is taken, a second at 10 and 225 replaces it,
        // and a third at 5 and 900 does not, being farther away.
        if (angle < limit && distance < bestDistance) {
            best = enemy;
            bestDistance = distance;
            limit = angle;
        }
    }
    return best;
}

Actor* GameWorld::FindDistanceClosestEnemy(const Actor& actor) const {
    // The actor passes itself as self, or it would find itself at distance 0 if it is registered.
    return FindDistanceClosestEnemy(actor.CenterPosition(), &actor);
}

Actor* GameWorld::FindDistanceClosestEnemy(const Vector3& from, const Actor* self) const {
    Actor* best = nullptr;
    float bestDistance = kFarAway;
    for (const auto& [id, ref] : currentEnemies) {
        Actor* enemy = ref.get();
        if (!enemy || enemy == self || !enemy->IsAliving()) continue;
        // Height counts here, unlike in the aim search. The comparison below is strict, so of two
        // enemies equally far the one with the lower id is kept.
        const float distance = Vec3::SqrMagnitude(enemy->CenterPosition() - from);
        if (distance < bestDistance) {
            best = enemy;
            bestDistance = distance;
        }
    }
    return best;
}

// ---- effects and camera

GameObject* GameWorld::SpawnEffect(std::string_view prefabName, const Vector3& position,
                                   const Quaternion& rotation, float life) {
    return effects_->Spawn(prefabName, position, rotation, life, Time::timeAsDouble());
}

Camera* GameWorld::MainCamera() {
    // Looked up on first use and again on each call while none is found. Callers must expect null,
    // for instance when CameraBase failed to load.
    if (!mainCamera_ && CameraBase) mainCamera_ = CameraBase->GetComponentInChildren<Camera>(true);
    return mainCamera_.get();
}

// ---- driver

void GameWorld::Reflect(Reflector& r) {
    r.Field("CurrentPrefabName", CurrentPrefabName);
    r.Field("LastLevelIds", LastLevelIds);
    r.Field("LastBossIds", LastBossIds);
    r.Field("IsInfinityAmmo", IsInfinityAmmo);
    r.Field("StartInfinityAmmoTime", StartInfinityAmmoTime);
    r.Field("InfinityAmmoDuration", InfinityAmmoDuration);
    r.Field("IsRapidReload", IsRapidReload);
    r.Field("StartRapidReloadTime", StartRapidReloadTime);
    r.Field("RapidReloadDuration", RapidReloadDuration);
    r.Field("IsFence", IsFence);
    r.Field("StartFenceTime", StartFenceTime);
    r.Field("FenceDuration", FenceDuration);
    r.Field("IsUseTempWeapon", IsUseTempWeapon);
    r.Field("TotalBigLevelEnemyCount", TotalBigLevelEnemyCount);
    r.Field("RemainBigLevelEnemyCount", RemainBigLevelEnemyCount);
    r.Field("lastLevelContinue", lastLevelContinue);
    r.Field("PlayerAnchor", PlayerAnchor);
    r.Field("AnchorInfo", AnchorInfo);
    r.Field("CameraBase", CameraBase);
    r.Field("Boundary", Boundary);
    r.Field("DefenseGate", DefenseGate);
    r.Field("Player", Player);
    r.Field("enemySpawnerObject", enemySpawnerObject);
    r.Field("enemySpawner", enemySpawner);
    // The maps are written by hand and only on output, so a reader cannot change them through
    // reflection.
    if (r.writing()) WriteRegistries(r.json());
    ReflectMethods(r);
}

// References as the driver follows them: paths from the scene root.
void GameWorld::WriteRegistries(nlohmann::json& json) const {
    const auto path = [](const Component* c, std::string_view component) {
        // With a hierarchy path "A/B" and a component "C" the result is "/A/B:C"; with an empty
        // component it is "/A/B".
        std::string p("/");
        p.append(c->transform()->HierarchyPath());
        if (!component.empty()) p.append(":").append(component);
        return nlohmann::json(std::move(p));
    };
    auto& enemies = json["currentEnemies"] = nlohmann::json::object();
    // JSON object keys are strings, hence to_string. An entry whose actor is gone is written as
    // null and not left out, so the driver still sees its id.
    for (const auto& [id, actor] : currentEnemies)
        enemies[std::to_string(id)] = actor ? path(actor.get(), Actor::kTypeName) : nullptr;
    for (const auto* map : {&Anchors, &MercenaryAnchors}) {
        auto& out = json[map == &Anchors ? "Anchors" : "MercenaryAnchors"] = nlohmann::json::object();
        for (const auto& [name, node] : *map) out[name] = node ? path(node.get(), {}) : nullptr;
    }
    // Reads the cache directly and doesn't call PlayerCtrl, so writing the state never starts a
    // search.
    const Component* player = playerComponent_.get();
    json["PlayerCtrl"] = player ? path(player, player->TypeName()) : nullptr;
}

void GameWorld::ReflectMethods(Reflector& r) {
    const auto number = [](const nlohmann::json& args, const char* what) {
        // Checked before indexing, since reading past the end of a const JSON array is undefined.
        // Only the first argument counts, and a fraction passed for an integer is cut: 2.7 becomes
        // level 2.
        if (!args.is_array() || args.empty() || !args[0].is_number())
            throw std::invalid_argument(std::string("expected ") + what);
        return args[0];
    };
    r.Method("Play", [this, number](const nlohmann::json& a) {
        Play(number(a, "a level number").get<int>());
        return nlohmann::json();
    });
    r.Method("NextSubLevel", [this, number](const nlohmann::json& a) {
        NextSubLevel(number(a, "a sub-level number").get<int>());
        return nlohmann::json();
    });
    r.Method("Restart", [this](const nlohmann::json&) {
        Restart();
        return nlohmann::json();
    });
    r.Method("ContinueGame", [this](const nlohmann::json&) {
        ContinueGame();
        return nlohmann::json();
    });
    r.Method("EnterInfinityAmmo", [this, number](const nlohmann::json& a) {
        EnterInfinityAmmo(number(a, "a duration").get<float>());
        return nlohmann::json();
    });
    r.Method("EnterRapidReload", [this, number](const nlohmann::json& a) {
        EnterRapidReload(number(a, "a duration").get<float>());
        return nlohmann::json();
    });
    r.Method("EnterFence", [this, number](const nlohmann::json& a) {
        EnterFence(number(a, "a duration").get<float>());
        return nlohmann::json();
    });
    r.Method("OnChangeBattleScene", [this](const nlohmann::json& a) {
        if (!a.is_array() || a.empty() || !a[0].is_string())
            throw std::invalid_argument("expected a scene id");
        // The id is resolved before anything moves, so an unknown scene leaves the set where it
        // was.
        const SceneInfo* scene = GameDataManager::FindSceneInfo(a[0].get<std::string>());
        if (!scene) throw std::invalid_argument("no battle scene '" + a[0].get<std::string>() + "'");
        OnChangeBattleScene(*scene);
        return nlohmann::json();
    });
}

void GameWorld::RegisterNamedRoot() {
    // Instance is read on each call and not captured, so the root can be registered before a world
    // exists and follows a later one. Without a world nothing is written.
    NamedRoots::Register("GameWorld", [](Reflector& r) {
        if (Instance != nullptr) Instance->Reflect(r);
    });
}
