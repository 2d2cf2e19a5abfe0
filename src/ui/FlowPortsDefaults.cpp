/*
 * Connects the flow's ports to the real game. InstallDefaults clears the shared set and then lets
 * one helper per area fill in its functions. Most are thin lambdas that look up their target when
 * called, so installing them needs no battle world or gate to exist yet. Where a target can be
 * missing, commands do nothing and queries return a neutral value such as 0, false or an empty
 * string.
 */
#include <algorithm>

#include "battle/DefenseGate.h"
#include "battle/GameWorld.h"
#include "common/GameFlow.h"
#include "common/GameHelper.h"
#include "common/OrvaneSDKHelper.h"
#include "platform/audio/AudioListener.h"
#include "progress/PlayerDataStore.h"
#include "progress/UserData.h"
#include "ui/FlowPorts.h"

namespace {

// The battle world and its gate, whichever are live when the flow asks.
void InstallBattlePorts(FlowPorts& p) {
    // Captures nothing and reads Instance again at each call. Storing the pointer itself would
    // leave the ports with null, or with a destroyed world, once the world changes.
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
    // The return value says whether the power-up is on. Start and duration are filled in for a
    // known kind even when it is off; without a world, or for an unknown kind, they keep what the
    // caller put there.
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
    // The flag lives in the world, so setting it without one is dropped and reading it back gives
    // false.
    p.SetUseTempWeapon = [world](bool on) {
        if (GameWorld* w = world()) w->IsUseTempWeapon = on;
    };
}

// Works for lists of different element types: weapon ids are strings, slots are ints. The search
// is linear.
bool Contains(const auto& list, const auto& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

void InstallProgress(FlowPorts& p) {
    p.LoadProgress = [] { PlayerDataStore::Load(GameFlow::Current()); };
    p.SaveProgress = [] { PlayerDataStore::Save(GameFlow::Current()); };
    p.WeaponOwned = [](const std::string& id) { return Contains(UserData::WeaponOwnedList, id); };
    p.WeaponLevel = [](const std::string& id) { return UserData::GetWeaponLevel(id); };
    p.SlotOwned = [](int slot) { return Contains(UserData::SlotOwnedList, slot); };
    p.SelectedSlot = [] { return UserData::CurrentSelectedSlotId; };
    p.SlotWeaponId = [](int slot) {
        // Uses find because operator[] would add an empty entry for a slot that was only asked
        // about.
        const auto it = UserData::SlotWeaponIdDic.find(slot);
        return it != UserData::SlotWeaponIdDic.end() ? it->second : std::string();
    };
    p.SelectSlot = [](int slot) { UserData::SetCurrentUsedSlotId(slot); };
    p.CheckSlotCanUnlock = [](int slot) { return UserData::CheckSlotCanUnlock(slot); };
    p.UnlockSlot = [](int slot, FlowPorts::Callback done) { UserData::UnlockSlot(slot, std::move(done)); };
    p.GetAutoFire = [] { return UserData::IsAUTOFire; };
    p.SetAutoFire = [](bool on) {
        UserData::IsAUTOFire = on;
        // Set on every write, even when the new value equals the old one, so it records that a
        // choice was made.
        UserData::HasChangedAUTOFire = true;
    };
    p.IsNewRateShown = [] { return UserData::IsNewRateShown; };
}

// Adapts the port's plain callbacks to the ones GameHelper expects, dropping the placement and the
// error, and moves the callbacks ahead of the texts.
void PlayRewardVideo(const std::string& tag, const std::string& level, const std::string& prefab,
                     FlowPorts::Callback onReward, FlowPorts::Callback onEnd, FlowPorts::Callback onFail) {
    GameHelper::PlayRewardVideo(
        [onReward = std::move(onReward)](const engine::AdPlacement&) {
            // Calling an empty std::function throws, so a caller that passes no reward callback
            // needs this test; the failure callback is guarded the same way.
            if (onReward) onReward();
        },
        std::move(onEnd),
        [onFail = std::move(onFail)](const engine::AdError&) {
            if (onFail) onFail();
        },
        tag, level, prefab);
}

void InstallServices(FlowPorts& p) {
    p.PlayRewardVideo = PlayRewardVideo;
    p.PlayInterstitialAd = [](const std::string& tag, const std::string& level, FlowPorts::Callback onDone) {
        // The callback comes last in the port but first in GameHelper, hence the changed order.
        GameHelper::PlayInterstitialAd(std::move(onDone), tag, level);
    };
    p.LogEvent = [](const std::string& name, const std::vector<std::string>& kvs) {
        GameHelper::LogEvent(name, kvs);
    };
    p.SdkLog = [](const std::string& call, const std::vector<std::string>& args) {
        OrvaneSDKHelper::Report(call, args);
    };
    p.IsEurope = [] { return OrvaneSDKHelper::IsEurope(); };
    p.IsPersonalizedAdAgree = [] { return OrvaneSDKHelper::IsPersonalizedAdAgree(); };
    p.SetPersonalizedAdAgree = [](bool consent) { OrvaneSDKHelper::SetPersonalizedAdAgree(consent); };
}

}  // namespace

// The parts of the program the flow reaches: the saved game (PlayerDataStore, UserData), the
// advertising and analytics wrappers of GameHelper, the SDK helper and the battle world.
// The tutorial's ports are filled by its own module; the flow treats an empty port as
// "nothing to do".
void FlowPorts::InstallDefaults() {
    FlowPorts& p = Get();
    // p refers to the shared set, so this clears it in place and nothing from an earlier setup
    // lingers. Ports filled by other modules are wiped as well, so those modules must install
    // theirs after this call.
    p = FlowPorts{};
    p.PauseAllAudio = [](bool paused) { engine::AudioListener::setPause(paused); };
    InstallBattlePorts(p);
    InstallProgress(p);
    InstallServices(p);
}
