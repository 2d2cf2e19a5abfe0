#pragma once
// The flow controller's reach into the parts beside it: the battle world and its
// gate, the saved game, the advertising and analytics wrappers, the SDK helper and
// the tutorial. Each is one replaceable function, so the flow can be tested with
// recording doubles and runs with whatever parts the program links; the program
// installs the real ones (FlowPorts::InstallDefaults) at start-up.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
struct SceneInfo;

struct FlowPorts {
    using Callback = std::function<void()>;

    // Battle world.
    std::function<void(int level)> WorldPlay;
    std::function<void(int subLevel)> WorldNextSubLevel;
    Callback WorldRestart;
    Callback WorldContinueGame;
    std::function<void(const SceneInfo&)> WorldChangeScene;
    std::function<std::string()> CurrentPrefabName;
    // Remaining and total enemies of the level in play.
    std::function<int()> RemainEnemies, TotalEnemies;
    // Whether a timed power-up (0 infinite ammunition, 1 rapid reload, 2 fence) is on, with its
    // start time and duration.
    std::function<bool(int kind, float& start, float& duration)> PowerUpTimer;
    Callback GateInitHealth;
    std::function<int()> GateHealth;

    // Saved game.
    Callback LoadProgress;
    Callback SaveProgress;
    std::function<bool(const std::string& weaponId)> WeaponOwned;
    std::function<int(const std::string& weaponId)> WeaponLevel;
    std::function<bool(int slot)> SlotOwned;
    std::function<int()> SelectedSlot;
    // The weapon placed in a slot (empty when none), selecting a slot (which raises
    // "EventUpdateSlotSelected"), and unlocking one.
    std::function<std::string(int slot)> SlotWeaponId;
    std::function<void(int slot)> SelectSlot;
    std::function<bool(int slot)> CheckSlotCanUnlock;
    std::function<void(int slot, Callback done)> UnlockSlot;
    // A temporary weapon is in hand (kept by the battle world).
    std::function<bool()> IsUseTempWeapon;
    std::function<void(bool)> SetUseTempWeapon;
    // Automatic fire: read, and written when the player toggles it.
    std::function<bool()> GetAutoFire;
    std::function<void(bool)> SetAutoFire;

    // Advertising: a rewarded video with its reward, end and failure callbacks, and an
    // interstitial whose completion runs exactly once.
    std::function<void(const std::string& tag, const std::string& level, const std::string& prefab,
                       Callback onReward, Callback onEnd, Callback onFail)>
        PlayRewardVideo;
    std::function<void(const std::string& tag, const std::string& level, Callback onDone)> PlayInterstitialAd;
    // Analytics: an event name followed by alternating keys and values.
    std::function<void(const std::string& name, const std::vector<std::string>& keyValues)> LogEvent;
    // The SDK helper's page, quest and branch reports: a call name and its arguments.
    std::function<void(const std::string& call, const std::vector<std::string>& args)> SdkLog;
    // Consent answers of the SDK helper.
    std::function<bool()> IsEurope, IsPersonalizedAdAgree;
    std::function<void(bool)> SetPersonalizedAdAgree;

    // Tutorial: whether a step is guiding, its events and its targets.
    std::function<bool()> IsGuiding;
    std::function<void(const std::string& event)> GuideEvent;
    std::function<void(const std::string& name, engine::GameObject* target)> RegisterGuideTarget;

    // Whether the rate prompt has been shown for good.
    std::function<bool()> IsNewRateShown;
    // Opens the reward wheel after a win with the run's coins and diamonds; the wheel calls
    // onClose when the player leaves it.
    std::function<void(int baseCoins, int baseDiamonds, Callback onClose)> InitSpinWheel;

    // Audio: pause or resume every game sound.
    std::function<void(bool paused)> PauseAllAudio;

    // The ports in use.
    static FlowPorts& Get();
    // Fills every port with the parts this program has; unset ports do nothing.
    static void InstallDefaults();
    // Clears every port (tests start from here and set only what they record).
    static void Reset();
};
