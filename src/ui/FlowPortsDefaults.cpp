#include <algorithm>

#include "battle/DefenseGate.h"
#include "battle/GameWorld.h"
#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "platform/audio/AudioListener.h"
#include "ui/FlowPorts.h"
#include "ui/MessageBoxModel.h"

// The parts of the program the flow reaches. Ports whose part is not linked into
// this program stay empty; the flow treats an empty port as "nothing to do" (an
// interstitial that is not there completes at once, a video that cannot start
// changes nothing). Until the saved game answers for them, the slots are those of
// a new player: the default slots owned, each holding its default weapon.
namespace {

// The battle world and its gate, whichever are live when the flow asks.
void InstallBattlePorts(FlowPorts& p) {
    const auto world = [] { return GameWorld::Instance; };
    p.WorldPlay = [world](int level) {
        if (GameWorld* w = world()) w->Play(level);
    };
    p.WorldNextSubLevel = [world](int subLevel) {
        if (GameWorld* w = world()) w->NextSubLevel(subLevel);
    };
    p.WorldRestart = [world] {
        if (GameWorld* w = world()) w->Restart();
    };
    p.WorldContinueGame = [world] {
        if (GameWorld* w = world()) w->ContinueGame();
    };
    p.WorldChangeScene = [world](const SceneInfo& scene) {
        if (GameWorld* w = world()) w->OnChangeBattleScene(scene);
    };
    p.CurrentPrefabName = [world] { return world() ? world()->CurrentPrefabName : std::string(); };
    p.RemainEnemies = [world] { return world() ? world()->RemainBigLevelEnemyCount : 0; };
    p.TotalEnemies = [world] { return world() ? world()->TotalBigLevelEnemyCount : 0; };
    p.PowerUpTimer = [world](int kind, float& start, float& duration) {
        GameWorld* w = world();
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
    };
    p.GateInitHealth = [] {
        if (DefenseGate::self) DefenseGate::self->InitHealth();
    };
    p.GateHealth = [] { return DefenseGate::self ? DefenseGate::self->Health : 0; };
    p.IsUseTempWeapon = [world] { return world() && world()->IsUseTempWeapon; };
    p.SetUseTempWeapon = [world](bool on) {
        if (GameWorld* w = world()) w->IsUseTempWeapon = on;
    };
}

}  // namespace

void FlowPorts::InstallDefaults() {
    FlowPorts& p = Get();
    p = FlowPorts{};
    InstallBattlePorts(p);
    // Without an advertising network no video can start: say so, as the ad wrapper does.
    p.PlayRewardVideo = [](const std::string&, const std::string&, const std::string&, Callback, Callback,
                           Callback) {
        EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);  // the wait is over: nothing comes
        MessageBoxModel model;
        model.Content = std::string(Texts::String_NO_VIDEO_CAN_BE_PLAYED);
        EventDispatcher::TriggerEvent(Texts::EventShowMessageBox, true, model);
    };
    p.PauseAllAudio = [](bool paused) { engine::AudioListener::setPause(paused); };
    static int selected =
        GameDataManager::DefaultSlotIds.empty() ? 0 : GameDataManager::DefaultSlotIds.front();
    p.SlotOwned = [](int slot) {
        const auto& owned = GameDataManager::DefaultSlotIds;
        return std::find(owned.begin(), owned.end(), slot) != owned.end();
    };
    p.SlotWeaponId = [](int slot) {
        auto it = GameDataManager::DefaultWeaponBySlot.find(slot);
        return it != GameDataManager::DefaultWeaponBySlot.end() ? it->second : std::string();
    };
    p.WeaponOwned = [](const std::string& id) {
        for (const auto& [slot, weapon] : GameDataManager::DefaultWeaponBySlot)
            if (weapon == id) return true;
        return false;
    };
    p.SelectedSlot = [] { return selected; };
    p.SelectSlot = [](int slot) {
        selected = slot;
        EventDispatcher::TriggerEvent(Texts::EventUpdateSlotUsed, slot);
    };
}
