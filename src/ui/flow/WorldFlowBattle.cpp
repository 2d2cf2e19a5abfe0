/*
 * Passes the flow's commands and questions to the live battle world and gate, looking both up
 * through their static pointers on each call. Without a world or gate, commands are dropped and
 * questions get a neutral answer, so callers need no check of their own.
 */
#include "ui/flow/WorldFlowBattle.h"

#include "battle/DefenseGate.h"
#include "battle/GameWorld.h"

namespace {
// Fetched anew each time and not stored, so no pointer to an earlier world is kept between calls.
GameWorld* World() {
    return GameWorld::Instance;
}
}  // namespace

void WorldFlowBattle::Play(int level) {
    if (GameWorld* w = World()) w->Play(level);
}

void WorldFlowBattle::NextSubLevel(int subLevel) {
    if (GameWorld* w = World()) w->NextSubLevel(subLevel);
}

void WorldFlowBattle::Restart() {
    if (GameWorld* w = World()) w->Restart();
}

void WorldFlowBattle::ContinueGame() {
    if (GameWorld* w = World()) w->ContinueGame();
}

void WorldFlowBattle::ChangeScene(const SceneInfo& scene) {
    if (GameWorld* w = World()) w->OnChangeBattleScene(scene);
}

std::optional<std::string> WorldFlowBattle::CurrentPrefabName() const {
    // The optional always holds a value: without a world it is an empty string, not nullopt.
    return World() ? World()->CurrentPrefabName : std::string();
}

std::optional<int> WorldFlowBattle::RemainEnemies() const {
    // Zero means either no enemies left or no world, and the caller cannot tell which.
    return World() ? World()->RemainBigLevelEnemyCount : 0;
}

std::optional<int> WorldFlowBattle::TotalEnemies() const {
    return World() ? World()->TotalBigLevelEnemyCount : 0;
}

// For kinds 0 to 2 with a live world, start and duration are written even when the power-up is off
// and the result is false. Otherwise they keep the caller's values, so read them only after true.
bool WorldFlowBattle::PowerUpTimer(int kind, float& start, float& duration) const {
    GameWorld* w = World();
    if (!w) return false;
    switch (kind) {
        case 0:
            start = w->StartInfinityAmmoTime, duration = w->InfinityAmmoDuration;
            return w->IsInfinityAmmo;
        case 1:
            start = w->StartRapidReloadTime, duration = w->RapidReloadDuration;
            return w->IsRapidReload;
        case 2:
            start = w->StartFenceTime, duration = w->FenceDuration;
            return w->IsFence;
        default:
            return false;
    }
}

void WorldFlowBattle::GateInitHealth() {
    if (DefenseGate::self) DefenseGate::self->InitHealth();
}

std::optional<int> WorldFlowBattle::GateHealth() const {
    return DefenseGate::self ? DefenseGate::self->Health : 0;
}

bool WorldFlowBattle::IsUseTempWeapon() const {
    return World() && World()->IsUseTempWeapon;
}

void WorldFlowBattle::SetUseTempWeapon(bool on) {
    if (GameWorld* w = World()) w->IsUseTempWeapon = on;
}
