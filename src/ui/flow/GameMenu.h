#pragma once
// The game flow controller: the main menu, play, sub-level transitions, the won
// and the lost level, the paid continue, pause and the return to the menu; and
// the economy around it (currencies, the run's reward counters, delayed credits,
// the trial offer, red dots, collection rewards, the rate prompt). The fields and
// operations that the layers beneath it use live in GameFlow.
#include <map>
#include <string>
#include <vector>

#include "common/GameFlow.h"
#include "platform/core/Object.h"

namespace engine {
class Animation;
class GameObject;
class Text;
}  // namespace engine
class BattleHud;
struct SuperFireInfo;

class GameMenu : public GameFlow {
    PM_COMPONENT(GameMenu)
public:
    // The live controller, as its own type.
    static GameMenu* Live();

    // ---- flow state (the rest is in GameFlow)
    int currentReliveTimes = 0;
    bool AlreadyRewardVideo = false;
    bool isFireDown = false;
    float ShakeMinInterval = 0.2f;
    float lastShakeTime = 0.f;

    // ---- economy (the player's state, run counters among it, is GameFlow::player)
    bool IsSuperFireState = false;
    std::map<std::string, bool> WeaponRedDotDic, WeaponCanUnlockDic, WeaponCanUpgradeDic;
    std::map<int, bool> SlotNewWeaponDic, SlotUpgradeDic;
    // The scene record the last LoadSceneBG chose (an index of the scene table).
    int currentSceneIndex = -1;

    // ---- scene-bound references
    engine::Ref<engine::GameObject> menuPanel, hudPanel, winPanel, losePanel, backPanel;
    engine::Ref<engine::GameObject> scenePanel, superFirePanel, SettingPanel, CollectionPanel, SpinWheelPanel,
        GDPRPanel, GroupWeaponList, MultiplicityEarningPanelObject, CommentPanelObject;
    engine::Ref<engine::GameObject> LoadingMask, BtnPlay, BtnContinue, BtnRetry;
    engine::Ref<BattleHud> BattleHUDPanelRef;
    engine::Ref<engine::Text> TextCoin, TextDiamond;
    engine::Ref<engine::GameObject> ImgCoin, ImgDiamond, HPGroup, ImgSuperFireDisable;
    engine::Ref<engine::Animation> CoinAnimation, DiamondAnimation, winAnimation, loseAnimation, hudAnimation;
    // The battle scene model placed by LoadSceneBG.
    engine::Ref<engine::GameObject> battleScene;

    // ---- flow (bound to controls)
    void Play();
    void NextLevel();
    void ShowLevelInPlay();
    void OnClickContinue();
    void Retry();
    void BackToMain();
    void OnClickBack();
    void CloseBackPanel();
    // The pause panel's way home: time runs again so the delayed return can happen.
    void OnClickHome();
    void OnClickBtnScene();
    void OnClickBtnSuperFire();
    void OnClickBtnCollection();
    void OnClickBtnSetting();
    // A menu panel's back button: hides the panel and shows the main menu again.
    void CloseMenu(const std::string& panelName);
    void OnClickBtnReloadWeapon();
    void OnFireTouchDown();
    void OnFireTouchUp();
    void OnFireTouchDrag();
    void ShowLoading(bool show);
    // The app lost (false) or gained (true) focus.
    void OnApplicationFocus(bool hasFocus) override;

    // ---- flow (called by other parts)
    bool IsGuiding() const override;
    void ToWin() override;
    void ToLost() override;
    void Restart();
    // Undoes the close clip on the panels BackToMain closed, while they are hidden.
    void RewindClosedPanels();
    void SetClosingPanelsTakeTaps(bool takes);
    void Initialize();
    void LevelUp();
    void ShowWinPanel();
    void LoadSceneBG();
    void CheckGDPR();
    // The saved game, through the progress ports (LoadProgress, SaveProgress).
    void SetPlayerData();
    void GetPlayerDatas();
    std::string CurrentPrefabName() const override { return PrefabName(); }

    // ---- economy
    void AddCoin(int n) override;
    // A counter's text: rolled to the new value when the counter rolls, else written at once.
    static void ShowCount(engine::Text* text, int value, bool roll);
    void AddDiamond(int n) override;
    void AddLevelCacheCoin(int coin, bool isHeadKill) override;
    void AddLevelCacheDiamond(int n) override;
    void UpdateRedDot() override;
    void TriggerWeaponMaxLevelFreeTrial();
    std::string GetTrialWeaponId(int& slotId) const;
    void CheckRateShown();
    void UpdateNewCollectionReward();
    void OnClickBtnSpinWheel();
    const SuperFireInfo* CurrentSuperFireInfo();
    // The win-count key of a collection level name ("Boss4" -> "BOSS_4"; "12" stays "12").
    static std::string CollectionLevelKey(const std::string& levelName);

    void Reflect(engine::Reflector& r) override;
    // Makes the live controller's fields readable and writable by name through the automation driver.
    static void RegisterNamedRoot();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RunLevelStartAdDecision();
    int RandomUnlockedScene() const;
    void RaiseSlotNames();
    void ShowCurrencies();
    void OnContinueRewarded();
    void LogLevelEvent(std::string_view name);
    void LogFlow(std::string_view name, const std::vector<std::string>& keyValues = {});
    void Sdk(std::string_view call, const std::vector<std::string>& args);
    std::string PrefabName() const;
    void Save();
    void OnSpinRewardDiamond(const int& n);
    void OnSpinRewardCoin(const int& n);
    void OnSpinRewardSuperFire(const std::string& id);
    void OnShowCollectDailyEarnings();
    void OnShowLoading(const bool& show);
    void Subscribe(bool on);
    void ReflectMethods(engine::Reflector& r);

    const SuperFireInfo* cachedSuperFireInfo_ = nullptr;
    std::string cachedSuperFireId_;
    bool started_ = false;
};
