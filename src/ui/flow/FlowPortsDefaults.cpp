/*
 * Adapts the program's static services to the interfaces the flow calls, and installs them. The
 * adapters hold no data of their own: saved values live in UserData, and the calls go on to
 * GameHelper, OrvaneSDKHelper and the audio listener. They can therefore be replaced through
 * FlowPorts without losing state. InstallDefaults resets all ports before it puts these in.
 */
#include <algorithm>

#include "common/GameFlow.h"
#include "common/GameHelper.h"
#include "monetization/OrvaneSDKHelper.h"
#include "platform/audio/AudioListener.h"
#include "progress/PlayerDataStore.h"
#include "progress/UserData.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/WorldFlowBattle.h"

namespace {

bool Contains(const auto& list, const auto& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The saved game of PlayerDataStore and UserData.
class StoredSavedGame final : public FlowSavedGame {
public:
    void Load() override { PlayerDataStore::Load(GameFlow::Current()); }
    void Save() override { PlayerDataStore::Save(GameFlow::Current()); }
    bool WeaponOwned(const std::string& id) const override { return Contains(UserData::WeaponOwnedList, id); }
    int WeaponLevel(const std::string& id) const override { return UserData::GetWeaponLevel(id); }
    bool SlotOwned(int slot) const override { return Contains(UserData::SlotOwnedList, slot); }
    std::optional<int> SelectedSlot() const override { return UserData::CurrentSelectedSlotId; }
    std::string SlotWeaponId(int slot) const override {
        // Looked up with find, so asking about a slot with no weapon adds no entry to the map.
        const auto it = UserData::SlotWeaponIdDic.find(slot);
        return it != UserData::SlotWeaponIdDic.end() ? it->second : std::string();
    }
    bool SelectSlot(int slot) override {
        UserData::SetCurrentUsedSlotId(slot);
        // True tells the caller that the selection was taken, so it does not announce the change
        // itself.
        return true;
    }
    bool CheckSlotCanUnlock(int slot) const override { return UserData::CheckSlotCanUnlock(slot); }
    void UnlockSlot(int slot, Callback done) override { UserData::UnlockSlot(slot, std::move(done)); }
    bool GetAutoFire() const override { return UserData::IsAUTOFire; }
    void SetAutoFire(bool on) override {
        UserData::IsAUTOFire = on;
        // Set on every call, even when the value is the same as before.
        UserData::HasChangedAUTOFire = true;
    }
    bool IsNewRateShown() const override { return UserData::IsNewRateShown; }
};

// The advertising and analytics wrappers of GameHelper and the SDK helper.
class HelperAds final : public FlowAds {
public:
    bool PlayRewardVideo(const std::string& tag, const std::string& level, const std::string& prefab,
                         Callback onReward, Callback onEnd, Callback onFail) override {
        // The wrappers drop the placement and error details, which the flow's callbacks do not
        // take. They also test for an empty callback, because calling an empty std::function
        // throws.
        GameHelper::PlayRewardVideo(
            [onReward = std::move(onReward)](const engine::AdPlacement&) {
                if (onReward) onReward();
            },
            std::move(onEnd),
            [onFail = std::move(onFail)](const engine::AdError&) {
                if (onFail) onFail();
            },
            tag, level, prefab);
        // The outcome is left to the callbacks. GameMenu::OnClickContinue takes true to mean that
        // they will lower its loading mask.
        return true;
    }
    void PlayInterstitialAd(const std::string& tag, const std::string& level, Callback onDone) override {
        GameHelper::PlayInterstitialAd(std::move(onDone), tag, level);
    }
    void LogEvent(const std::string& name, const std::vector<std::string>& kvs) override {
        GameHelper::LogEvent(name, kvs);
    }
    void SdkLog(const std::string& call, const std::vector<std::string>& args) override {
        OrvaneSDKHelper::Report(call, args);
    }
    bool IsEurope() const override { return OrvaneSDKHelper::IsEurope(); }
    bool IsPersonalizedAdAgree() const override { return OrvaneSDKHelper::IsPersonalizedAdAgree(); }
    void SetPersonalizedAdAgree(bool consent) override { OrvaneSDKHelper::SetPersonalizedAdAgree(consent); }
};

class ListenerAudio final : public FlowAudio {
public:
    // GameMenu::Awake passes the negated EnableVoice setting here, so true means silence.
    void PauseAll(bool paused) override { engine::AudioListener::setPause(paused); }
};

}  // namespace

// The parts of the program the flow reaches: the saved game (PlayerDataStore, UserData), the
// advertising and analytics wrappers of GameHelper, the SDK helper, the battle world and the
// audio listener. The tutorial is installed by its own module (MenuPorts); the reward wheel
// lives in the win panel, so none is installed.
void FlowPorts::InstallDefaults() {
    // Must come first, because it replaces every part with its null object. A tutorial installed
    // earlier is dropped as well, so its module has to install it after this call. References to
    // parts taken before the reset are no longer valid.
    Reset();
    FlowPorts& p = Get();
    // The type of the pointer selects the port: each of these converts to one interface only, and
    // Install stores it in that interface's place.
    p.Install(std::make_unique<WorldFlowBattle>());
    p.Install(std::make_unique<StoredSavedGame>());
    p.Install(std::make_unique<HelperAds>());
    p.Install(std::make_unique<ListenerAudio>());
}
