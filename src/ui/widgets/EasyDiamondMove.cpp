/*
 * Turns a spawn event into a timed stream of flying icons. The handler loads the template once and
 * hands it to a coroutine, which creates the icons and starts each on its flight.
 */
#include "ui/widgets/EasyDiamondMove.h"

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/resources/Resources.h"
#include "ui/widgets/DiamondSpawner.h"

using namespace engine;

namespace {
constexpr float kIconInterval = 0.02f;
}

void EasyDiamondMove::Start() {
    EventDispatcher::AddEventListener(Texts::EventSpawnUIDiamonds, this, &EasyDiamondMove::OnSpawnUIDiamonds);
    listening_ = true;
}

void EasyDiamondMove::OnDestroy() {
    // Start may not have run, in which case there is no listener to remove.
    if (listening_)
        EventDispatcher::RemoveEventListener(Texts::EventSpawnUIDiamonds, this,
                                             &EasyDiamondMove::OnSpawnUIDiamonds);
}

void EasyDiamondMove::OnSpawnUIDiamonds(const EasyDiamondParameter& p) {
    auto icon = Resources::LoadPrefab(DiamondSpawnerPrefab);
    if (!icon) {
        spdlog::error("EasyDiamondMove: icon template \"{}\" not found", DiamondSpawnerPrefab);
        return;
    }
    StartRoutine(SpawnIcons(p, std::move(icon)));
}

// Both parameters are taken by value because the coroutine outlives the event call, whose
// reference it could not keep. A count of zero or less spawns nothing; ten icons leave over about
// 0.18 s.
Routine EasyDiamondMove::SpawnIcons(EasyDiamondParameter p, std::shared_ptr<const Prefab> icon) {
    for (int i = 0; i < p.Count; ++i) {
        GameObject* go = Instantiate(*icon, p.SpawnPosition, Quat::identity, transform());
        if (DiamondSpawner* spawner = go ? go->GetComponent<DiamondSpawner>() : nullptr)
            spawner->StartMove(p.TargetPosition, p.Type);
        co_await WaitForSeconds{kIconInterval};
    }
}

void EasyDiamondMove::Reflect(Reflector& r) {
    r.Field("DiamondSpawnerPrefab", DiamondSpawnerPrefab);
}
