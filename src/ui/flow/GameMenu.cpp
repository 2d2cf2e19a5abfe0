/*
 * Drives the game from the main menu through a level's sub-levels to a win or a loss and back.
 * Restart sets up the menu, Play starts a battle, and Initialize marks each sub-level as playing.
 * ToWin either leaves the next sub-level to Update or, after the last one, raises the level and
 * shows the win panel; ToLost offers a continue or a retry. The state field decides what a tap or
 * a frame does. Battle, saved game, ads, tutorial and sound are reached through FlowPorts, while
 * other parts of the game are told through EventDispatcher.
 */
#include "ui/flow/GameMenu.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "common/BoundedCount.h"
#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "common/TimerDelay.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/resources/NamedRoots.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "player/ShakeManager.h"
#include "ui/flow/BattleHud.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/MenuAds.h"
#include "ui/widgets/Celebration.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// Stopped first, so that a clip already running starts again from its beginning.
void PlayClip(const engine::Ref<engine::Animation>& anim, std::string_view clip) {
    if (anim) {
        anim->Stop();
        anim->Play(clip);
    }
}
}  // namespace

// Null when there is no instance or when the instance is another kind of GameFlow, so callers must
// test the result.
GameMenu* GameMenu::Live() {
    return dynamic_cast<GameMenu*>(Instance);
}

// ------------------------------------------------------------------ lifecycle

void GameMenu::Awake() {
    // Registered before anything else, so code reached from the steps below already finds this
    // menu through Live().
    Instance = this;
    // The saved data is loaded before the sound switch and the currency texts, which both read it.
    GetPlayerDatas();
    FlowPorts::Get().audio().PauseAll(!player.EnableVoice);
    ShowCurrencies();
    // These three panels are active only until Start, where Restart hides them again.
    SetActive(hudPanel, true);
    SetActive(winPanel, true);
    SetActive(losePanel, true);
    Subscribe(true);
}

void GameMenu::Start() {
    Sdk("LogMainPageShow", {});
    FlowPorts::Get().tutorial().RegisterGuideTarget("MainPlayBtn", BtnPlay.get());
    started_ = true;
    Restart();
}

void GameMenu::OnDestroy() {
    // The stop events go out before the save and before this menu unsubscribes, so anything their
    // listeners change is still in place to be saved.
    EventDispatcher::TriggerEvent(Texts::EventStopTempWeapon);
    EventDispatcher::TriggerEvent(Texts::EventStopSuperFire);
    Save();
    Subscribe(false);
    // Another flow may already have taken the place; it must not be cleared then.
    if (Instance == this) Instance = nullptr;
}

// The two branches mirror each other. An event added to one must be added to the other, or the
// dispatcher would keep a handler of a destroyed menu.
void GameMenu::Subscribe(bool on) {
    if (on) {
        EventDispatcher::AddEventListener(Texts::EventShowLoading, this, &GameMenu::OnShowLoading);
        EventDispatcher::AddEventListener(Texts::EventSpinRewardDiamond, this,
                                          &GameMenu::OnSpinRewardDiamond);
        EventDispatcher::AddEventListener(Texts::EventSpinRewardCoin, this, &GameMenu::OnSpinRewardCoin);
        EventDispatcher::AddEventListener(Texts::EventSpinRewardSuperFire, this,
                                          &GameMenu::OnSpinRewardSuperFire);
        EventDispatcher::AddEventListener(Texts::EventShowCollectDailyEarnings, this,
                                          &GameMenu::OnShowCollectDailyEarnings);
    } else {
        EventDispatcher::RemoveEventListener(Texts::EventShowLoading, this, &GameMenu::OnShowLoading);
        EventDispatcher::RemoveEventListener(Texts::EventSpinRewardDiamond, this,
                                             &GameMenu::OnSpinRewardDiamond);
        EventDispatcher::RemoveEventListener(Texts::EventSpinRewardCoin, this, &GameMenu::OnSpinRewardCoin);
        EventDispatcher::RemoveEventListener(Texts::EventSpinRewardSuperFire, this,
                                             &GameMenu::OnSpinRewardSuperFire);
        EventDispatcher::RemoveEventListener(Texts::EventShowCollectDailyEarnings, this,
                                             &GameMenu::OnShowCollectDailyEarnings);
    }
}

void GameMenu::Update() {
    // ToWin only sets the state and advances the sub-level; the next one starts from here, outside
    // the call that reported the win. Initialize turns the state to Playing, so this block runs
    // once for each win.
    if (state == GameState::Win) {
        Initialize();
        FlowPorts::Get().battle().NextSubLevel(currentsubLevel);
    }
    // Raised on every frame while the finger is down, between OnFireTouchDown and OnFireTouchUp.
    if (isFireDown) EventDispatcher::TriggerEvent(Texts::EventOnFireDownStay);
    const float now = engine::Time::time();
    // Limits how often the shake is driven. With an interval of 0.1 s and frames 0.04 s apart, it
    // runs on every third frame, at 0.12 s, because the new start is the current time and not a
    // multiple of the interval.
    if (now - lastShakeTime >= ShakeMinInterval) {
        lastShakeTime = now;
        ShakeManager::DoShake();
    }
}

// ------------------------------------------------------------------ helpers

std::string GameMenu::PrefabName() const {
    // Without a battle the reports still need a name, so the main scene's stands in.
    return FlowPorts::Get().battle().CurrentPrefabName().value_or("MainScene");
}

void GameMenu::LogFlow(std::string_view name, const std::vector<std::string>& keyValues) {
    // The port is fetched on each call and not stored, because Reset and Install replace the
    // objects behind it.
    FlowPorts::Get().ads().LogEvent(std::string(name), keyValues);
}

void GameMenu::LogLevelEvent(std::string_view name) {
    LogFlow(name, {"level", std::to_string(player.currentLevel), "prefabName", PrefabName()});
}

void GameMenu::Sdk(std::string_view call, const std::vector<std::string>& args) {
    FlowPorts::Get().ads().SdkLog(std::string(call), args);
}

void GameMenu::Save() {
    SetPlayerData();
}

void GameMenu::SetPlayerData() {
    FlowPorts::Get().savedGame().Save();
}

void GameMenu::GetPlayerDatas() {
    FlowPorts::Get().savedGame().Load();
}

void GameMenu::ShowCurrencies() {
    ShowCount(TextCoin.get(), player.Coin, false);
    ShowCount(TextDiamond.get(), player.Diamond, false);
}

void GameMenu::RaiseSlotNames() {
    for (int slot = 0; slot < 3; ++slot)
        EventDispatcher::TriggerEvent(Texts::EventUpdateWeaponSlotInfo, slot);
}

// ------------------------------------------------------------------ main menu

void GameMenu::Restart() {
    // Set before the events and calls below, so listeners that look at the state see the menu and
    // not the finished battle.
    state = GameState::Ready;
    EventDispatcher::TriggerEvent(Texts::EventOnLevelChanged, player.currentLevel);
    FlowPorts::Get().battle().Restart();
    SetActive(menuPanel, true);
    Sdk("PlayVideo", {});
    SetActive(hudPanel, false);
    SetActive(winPanel, false);
    SetActive(losePanel, false);
    // Runs after the panels are hidden, so undoing their close clips is not visible.
    RewindClosedPanels();
    currentsubLevel = 0;
    // Must follow the battle's restart and the loaded player data, since it picks the scene from
    // the saved choice and hands it to the battle.
    LoadSceneBG();
    CheckGDPR();
    IsChooseTrialWeapon = false;
    IsShowingWeaponCanTrial = false;
    HasSeenWeaopnTrialVideo = false;
    UpdateRedDot();
    // Slot 1 is announced when the saved game has no selection.
    EventDispatcher::TriggerEvent(Texts::EventUpdateSlotUsed,
                                  FlowPorts::Get().savedGame().SelectedSlot().value_or(1));
    RaiseSlotNames();
    FlowPorts::Get().tutorial().GuideEvent("UpdateMainMenu");
    TriggerWeaponMaxLevelFreeTrial();
}

int GameMenu::RandomUnlockedScene() const {
    // Uniform among the scenes the player has; every scene when none of them has a record.
    const auto& scenes = GameDataManager::SceneInfos;
    // Holds indices into SceneInfos, not scenes. With A, B and C where A and C are unlocked it is
    // {0, 2}, and a draw of 1 returns scene 2.
    std::vector<int> candidates;
    for (size_t i = 0; i < scenes.size(); ++i)
        if (std::find(player.UnlockedSceneIds.begin(), player.UnlockedSceneIds.end(),
                      scenes[i].ScenePrefabPath) != player.UnlockedSceneIds.end())
            candidates.push_back(static_cast<int>(i));
    // The upper bound has to be exclusive here and below, as the draw is used as an index. The
    // list must not be empty; LoadSceneBG returns early in that case.
    if (candidates.empty()) return engine::Random::Range(0, static_cast<int>(scenes.size()));
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

void GameMenu::LoadSceneBG() {
    const auto& scenes = GameDataManager::SceneInfos;
    if (scenes.empty()) return;
    // A chosen scene wins unless the player asked for a random one or it has no record.
    int index = -1;
    if (!player.IsRandomScene)
        for (size_t i = 0; i < scenes.size(); ++i)
            if (scenes[i].ScenePrefabPath == player.CurrentSceneName) index = static_cast<int>(i);
    // Still -1 when a random scene was asked for or the saved name matches no entry.
    if (index < 0) index = RandomUnlockedScene();
    currentSceneIndex = index;
    const SceneInfo& info = scenes[static_cast<size_t>(index)];
    // The drawn scene becomes the current one, so the name comparison and the loading below work
    // the same for chosen and random scenes. IsRandomScene is left alone, so the next restart
    // draws again.
    player.CurrentSceneName = info.ScenePrefabPath;
    if (!battleScene)  // a scene model placed with the main scene counts as loaded
        for (const SceneInfo& s : scenes)
            if (engine::GameObject* placed = engine::GameObject::Find(s.ScenePrefabPath)) {
                battleScene = placed;
                break;
            }
    // A model is kept when its name already matches, which spares a reload on each return to the
    // menu. Clearing the reference after Destroy is what makes the next block load the new scene.
    if (battleScene && battleScene->name() != player.CurrentSceneName) {
        engine::Object::Destroy(battleScene.get());
        battleScene = nullptr;
    }
    if (!battleScene) {
        if (auto prefab = engine::Resources::LoadPrefab(player.CurrentSceneName)) {
            engine::GameObject* go = engine::Instantiate(*prefab, nullptr);
            // The instance takes the prefab path as its name, because that is what the comparison
            // above and the search for a placed scene go by.
            go->setName(player.CurrentSceneName);
            go->transform()->setPosition(info.ScenePosition);
            battleScene = go;
        } else {
            spdlog::error("LoadSceneBG: scene '{}' is missing", player.CurrentSceneName);
        }
    }
    // The battle is told even when the model was already loaded or could not be found.
    FlowPorts::Get().battle().ChangeScene(info);
}

void GameMenu::CheckGDPR() {
    FlowAds& ads = FlowPorts::Get().ads();
    // Outside Europe the player is not asked: both consent flags are set here. When both are
    // already set it returns before the save, so ordinary restarts write nothing.
    if (!ads.IsEurope()) {
        const bool agreed = ads.IsPersonalizedAdAgree();
        if (player.IsGDPRAgreed && agreed) return;
        player.IsGDPRAgreed = true;
        if (!agreed) ads.SetPersonalizedAdAgree(true);
        Save();
        return;
    }
    // In Europe the panel comes up on each restart until the player's agreement is recorded.
    if (player.IsGDPRAgreed) return;
    Sdk("LogGdprPageShow", {});
    SetActive(GDPRPanel, true);
}

// Like the super fire and collection buttons, this swaps the menu panel for the one it opens;
// CloseMenu brings the menu panel back.
void GameMenu::OnClickBtnScene() {
    SetActive(scenePanel, true);
    SetActive(menuPanel, false);
    Sdk("StopPlayVideo", {});
    LogFlow(Texts::StatisticsEventOnSceneMenuShow);
}

void GameMenu::OnClickBtnSuperFire() {
    SetActive(superFirePanel, true);
    SetActive(menuPanel, false);
    Sdk("StopPlayVideo", {});
    LogFlow(Texts::StatisticsEventOnSuperFireMenuShow);
}

void GameMenu::OnClickBtnCollection() {
    SetActive(CollectionPanel, true);
    SetActive(menuPanel, false);
    Sdk("StopPlayVideo", {});
    LogFlow(Texts::StatisticsEventOnCollectionMenuShow);
}

void GameMenu::OnClickBtnSetting() {
    LogFlow(Texts::StatisticsEventOnSettingMenuShow);
    // The settings open on top, and the menu panel stays active beneath them.
    SetActive(SettingPanel, true);
}

void GameMenu::CloseMenu(const std::string& panelName) {
    // The name is a path below this object. A name that is not found closes nothing, but the menu
    // panel is still restored.
    if (engine::Transform* t = transform()->Find(panelName)) t->gameObject()->SetActive(false);
    // Only in the Ready state, so closing a panel during a battle or on a result screen does not
    // put the main menu over it.
    if (state == GameState::Ready) SetActive(menuPanel, true);
}

// ------------------------------------------------------------------ a level

void GameMenu::Play() {
    SetActive(backPanel, false);
    SetActive(hudPanel, true);
    // The HUD is activated first and then reset to its fresh look.
    if (BattleHUDPanelRef) BattleHUDPanelRef->InitImage();
    SetActive(menuPanel, false);
    Sdk("StopPlayVideo", {});
    SetActive(winPanel, false);
    SetActive(losePanel, false);
    ShowLevelInPlay();
    // This either calls Initialize at once or leaves it to the end of an interstitial. The steps
    // below do not wait, so the battle may be told to play before the state has turned to Playing.
    RunLevelStartAdDecision();
    FlowPorts::Get().battle().Play(player.currentLevel);
    FlowPorts::Get().battle().GateInitHealth();
    RaiseSlotNames();
    FlowTutorial& tutorial = FlowPorts::Get().tutorial();
    tutorial.GuideEvent("StartPlay");
    if (player.currentLevel == 3) tutorial.GuideEvent("EnterLevel3");
}

void GameMenu::NextLevel() {
    SetActive(winPanel, false);
    currentsubLevel = 0;
    ShowLevelInPlay();
    if (BattleHUDPanelRef) BattleHUDPanelRef->ShowBattleInfo(true);
    RunLevelStartAdDecision();
    // LevelUp has already raised the level when the previous one was won, so this is the new
    // level.
    FlowPorts::Get().battle().Play(player.currentLevel);
}

void GameMenu::ShowLevelInPlay() {
    // The HUD's level numbers follow the level a battle starts, from the main menu or by NEXT
    // LEVEL, whatever changed the level since the menu last drew it.
    EventDispatcher::TriggerEvent(Texts::EventOnLevelChanged, player.currentLevel);
}

void GameMenu::RunLevelStartAdDecision() {
    Sdk("LogQuestBegin", {std::to_string(player.currentLevel)});
    // Reports level 1 and then each fifth level up to 50: 5, 10 and 45 are sent, while 7 and 55
    // are not.
    if (player.currentLevel == 1 || (player.currentLevel <= 50 && player.currentLevel % 5 == 0))
        Sdk("LogByBranch", {"Level" + std::to_string(player.currentLevel)});
    // An interstitial can finish after this menu is gone, so its completion goes through a
    // reference that is tested first.
    auto weak = engine::Ref<GameMenu>(this);
    auto initialize = [weak] {
        if (GameMenu* m = weak.get()) m->Initialize();
    };
    auto interstitial = [&](std::string_view tag) {
        FlowPorts::Get().ads().PlayInterstitialAd(std::string(tag), std::to_string(player.currentLevel),
                                                  initialize);
    };
    // The order sets the priority: a video just watched, then the win count, then the loss count.
    // Only the counter that triggers is cleared. If both have reached their limits, wins show an
    // interstitial now and losses at the next start; a watched video merely postpones either.
    if (AlreadyRewardVideo) {
        Initialize();
    } else if (GameDataManager::LevelSucceedTimes >= StaticDatas::LevelSucceedVideo()) {
        GameDataManager::LevelSucceedTimes = 0;
        interstitial(Texts::VideoParameterManySucceedLevel);
    } else if (GameDataManager::LevelFailedTimes >= StaticDatas::LevelFailedVideo) {
        GameDataManager::LevelFailedTimes = 0;
        interstitial(Texts::VideoParameterManyFailedLevel);
    } else {
        Initialize();
    }
    // The exemption lasts for one level start, whether or not an interstitial was due.
    AlreadyRewardVideo = false;
}

// Begins every sub-level: from the advertisement decision for the first, from Update for the later
// ones. Play and NextLevel set the sub-level to use beforehand, or Restart and ToWin have done so.
void GameMenu::Initialize() {
    Sdk("LogQuestBegin", {std::to_string(player.currentLevel), "SUB", std::to_string(currentsubLevel),
                          PrefabName(), "0", "1"});
    LogFlow(Texts::StatisticsEventOnMainMenuShow);
    IsShowingWeaponCanTrial = false;
    EventDispatcher::TriggerEvent(Texts::EventUpdateWeaponTrial);
    if (AdditionalSuperFireId.empty())
        EventDispatcher::TriggerEvent(Texts::EventSuperFireReady, IsSuperFireState);
    // Sub-levels count from 0 up to and including SubLevelCount. With a count of 4 there are five
    // stages, and the boss warning plays as stage 4 begins.
    if (currentsubLevel == StaticDatas::SubLevelCount && BattleHUDPanelRef)
        BattleHUDPanelRef->PlayBossWarnint();
    // The continues are counted per sub-level. A continue itself does not come through here, so it
    // keeps the count.
    currentReliveTimes = 0;
    // Logged before the change, so the line shows where the sub-level was entered from: Ready, Win
    // or LevelUp.
    spdlog::info("initialize:{}", GameStateName(state));
    state = GameState::Playing;
    SetActive(LoadingMask, false);
    UpdateRedDot();
}

bool GameMenu::IsGuiding() const {
    return FlowPorts::Get().tutorial().IsGuiding();
}

void GameMenu::ToWin() {
    // The name is read once, before the state and level change, so the counter and the report
    // agree.
    const std::string prefab = PrefabName();
    // Indexing creates the entry with 0 on the first win in this prefab. The reference then lets
    // the bounded sum be written straight back into the map.
    int& wins = player.PrefabBreakTimesDic[prefab];
    wins = BoundedCount::Add("PrefabBreakTimes " + prefab, wins, 1);
    spdlog::info("ToWin:{}:{} => {}", player.currentLevel, currentsubLevel, GameStateName(state));
    Sdk("LogQuestCompleted",
        {std::to_string(player.currentLevel), "SUB", std::to_string(currentsubLevel), prefab, "0", "1"});
    if (currentsubLevel >= StaticDatas::SubLevelCount) {
        state = GameState::LevelUp;
        // The whole level is reported in addition to its last sub-level. Both reports must precede
        // LevelUp, which changes the level number they carry.
        Sdk("LogQuestCompleted", {std::to_string(player.currentLevel)});
        LevelUp();
        // Compared after the level has risen: with a start level of 5, winning level 4 is the
        // first win to count.
        if (player.currentLevel >= StaticDatas::LevelVideoStart)
            GameDataManager::LevelSucceedTimes =
                BoundedCount::Add("LevelSucceedTimes", GameDataManager::LevelSucceedTimes, 1);
        ShowWinPanel();
    } else {
        // The new sub-level is not started here; Update sees this state and starts it with the
        // number raised below.
        state = GameState::Win;
        ++currentsubLevel;
    }
}

void GameMenu::LevelUp() {
    player.currentLevel = BoundedCount::Add("currentLevel", player.currentLevel, 1);
    UpdateRedDot();
    // Saved right after the increase, so the won level survives if the player leaves from the win
    // panel.
    Save();
    EventDispatcher::TriggerEvent(Texts::EventUpdateBtnSlots);
}

void GameMenu::ShowWinPanel() {
    const auto& rates = StaticDatas::RateLevels;
    // The level has already gone up, so the one just won is one lower: after winning level 5 the
    // current level is 6, and the list is searched for 5.
    if (std::find(rates.begin(), rates.end(), player.currentLevel - 1) != rates.end()) CheckRateShown();
    SetActive(winPanel, true);
    // Once per level won (not again when the panel comes back after a reward pop-up).
    if (auto* party = winPanel ? winPanel->GetComponent<Celebration>() : nullptr) party->Play();
    if (BattleHUDPanelRef) BattleHUDPanelRef->ShowBattleInfo(false);
    LogLevelEvent(Texts::StatisticsEventOnSucceed);
    // Comes after the win panel is up, since a reward popup may take its place and later bring it
    // back.
    UpdateNewCollectionReward();
}

void GameMenu::ToLost() {
    const std::string prefab = PrefabName();
    Sdk("LogQuestFailed", {std::to_string(player.currentLevel)});
    Sdk("LogQuestFailed",
        {std::to_string(player.currentLevel), "SUB", std::to_string(currentsubLevel), prefab, "0", "1"});
    LogLevelEvent(Texts::StatisticsEventOnFailed);
    state = GameState::Lost;
    SetActive(losePanel, true);
    const int maxRelive = StaticDatas::ReliveMaxTimesPerSubLevel;
    // The count still excludes this loss. With a maximum of 1, the first loss compares 0 and
    // offers a continue, the second compares 1 and offers only a retry. A negative maximum allows
    // any number.
    if (currentReliveTimes < maxRelive || maxRelive < 0) {
        SetActive(BtnContinue, true);
        SetActive(BtnRetry, false);
        PlayClip(loseAnimation, Texts::AnimationLosePanel);
        // The button's own reference is copied into the timer, which therefore does not need this
        // menu to exist when it fires.
        auto retry = BtnRetry;
        // Continue is on screen alone for one second before the retry button joins it.
        TimerDelay::Schedule(1.f, [retry] { SetActive(retry, true); });
    } else {
        SetActive(BtnContinue, false);
        SetActive(BtnRetry, true);
        PlayClip(loseAnimation, Texts::AnimationLosePanelOpenRetry);
    }
    SetActive(hudPanel, false);
    Save();
    // Raised last, after the choice above has used the old value; Initialize sets it back to 0 at
    // the next sub-level.
    currentReliveTimes = BoundedCount::Add("currentReliveTimes", currentReliveTimes, 1);
}

// ------------------------------------------------------------------ continue, retry, home

void GameMenu::OnClickContinue() {
    LogLevelEvent(Texts::StatisticsEventContinueGame);
    // The loading mask goes up before the video is requested, and each way out must lower it: the
    // reward and end callbacks do, and so does the branch for a video that never starts.
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    auto weak = engine::Ref<GameMenu>(this);
    const bool started = FlowPorts::Get().ads().PlayRewardVideo(
        std::string(Texts::VideoParameterContinueGame), std::to_string(player.currentLevel), PrefabName(),
        [weak] {
            if (GameMenu* m = weak.get()) m->OnContinueRewarded();
        },
        [] { EventDispatcher::TriggerEvent(Texts::EventShowLoading, false); },
        [] { MenuAds::ShowVideoFailed(); });
    // No advertising in this program: the video cannot start, and nothing changes.
    if (!started) EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
}

void GameMenu::OnContinueRewarded() {
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
    LogLevelEvent(Texts::StatisticsEventContinueGameSucceed);
    // After a continue in the last sub-level the next decision is the start of a new level, so
    // that start is spared an interstitial.
    if (currentsubLevel == StaticDatas::SubLevelCount) AlreadyRewardVideo = true;
    SetActive(losePanel, false);
    SetActive(hudPanel, true);
    if (BattleHUDPanelRef) BattleHUDPanelRef->InitImage();
    // The battle goes on where it stopped. Initialize is not called, which keeps the sub-level and
    // its count of continues, so the state has to be set to Playing here.
    FlowPorts::Get().battle().ContinueGame();
    state = GameState::Playing;
    FlowPorts::Get().battle().GateInitHealth();
}

void GameMenu::RewindClosedPanels() {
    // The close clip leaves a panel faded out and shrunk; a panel that opens without a
    // motion of its own (the HUD, the lose panel) would come back invisible yet tappable.
    for (const auto* anim : {&winAnimation, &loseAnimation, &hudAnimation})
        if (*anim) (*anim)->Rewind(Texts::AnimationPanelClose);
    // Undoes what BackToMain switched off; otherwise the HUD and result panels of the next battle
    // would not react to taps.
    SetClosingPanelsTakeTaps(true);
}

void GameMenu::SetClosingPanelsTakeTaps(bool takes) {
    for (const auto* anim : {&winAnimation, &loseAnimation, &hudAnimation})
        if (*anim)
            if (auto* group = (*anim)->GetComponent<engine::CanvasGroup>())
                group->interactable = group->blocksRaycasts = takes;
}

void GameMenu::Retry() {
    BackToMain();
}

void GameMenu::BackToMain() {
    PlayClip(winAnimation, Texts::AnimationPanelClose);
    PlayClip(loseAnimation, Texts::AnimationPanelClose);
    PlayClip(hudAnimation, Texts::AnimationPanelClose);
    // Faded out, they stay up until the restart below hides them: their buttons must not take
    // taps meanwhile (an invisible pause button would pause the menu).
    SetClosingPanelsTakeTaps(false);
    // Saved now and not after the delay, so leaving the game during the closing motion loses
    // nothing.
    Save();
    if (player.currentLevel >= StaticDatas::LevelVideoStart)
        GameDataManager::LevelFailedTimes =
            BoundedCount::Add("LevelFailedTimes", GameDataManager::LevelFailedTimes, 1);
    auto weak = engine::Ref<GameMenu>(this);
    // The half second leaves the close clips time to be seen before Restart hides the panels.
    TimerDelay::Schedule(0.5f, [weak] {
        // Both recover events come before Restart, which reads the selected slot and announces it.
        // They are raised even if the menu has been destroyed meanwhile.
        EventDispatcher::TriggerEvent(Texts::EventRecoverLastSelectSlotOnTemp);
        EventDispatcher::TriggerEvent(Texts::EventRecoverLastSelectSlotOnSuper);
        if (GameMenu* m = weak.get()) m->Restart();
    });
}

void GameMenu::OnClickBack() {
    // On the win screen there is no battle left to pause, so back leads straight to the menu.
    if (state == GameState::LevelUp) {
        BackToMain();
        return;
    }
    SetActive(backPanel, true);
    isPaused = true;
    // A scale of 0 freezes scaled game time; CloseBackPanel is the counterpart that sets it to 1
    // again.
    engine::Time::setTimeScale(0.f);
}

void GameMenu::CloseBackPanel() {
    SetActive(backPanel, false);
    isPaused = false;
    engine::Time::setTimeScale(1.f);
}

void GameMenu::OnClickHome() {
    // The pause is lifted first, so the closing clips and the delay in BackToMain begin with time
    // running.
    CloseBackPanel();
    BackToMain();
}

// ------------------------------------------------------------------ fire area and focus

void GameMenu::OnFireTouchDown() {
    isFireDown = true;
}

void GameMenu::OnFireTouchUp() {
    isFireDown = false;
    // Tells listeners that the hold is over, as Update simply stops raising the stay event.
    EventDispatcher::TriggerEvent(Texts::EventOnFireUpStay);
}

void GameMenu::OnFireTouchDrag() {
    FlowTutorial& tutorial = FlowPorts::Get().tutorial();
    if (tutorial.IsGuiding()) tutorial.GuideEvent("EnterFire");
}

void GameMenu::OnClickBtnReloadWeapon() {
    EventDispatcher::TriggerEvent(Texts::EventReloadWeapon);
}

void GameMenu::ShowLoading(bool show) {
    SetActive(LoadingMask, show);
}

void GameMenu::OnShowLoading(const bool& show) {
    ShowLoading(show);
}

void GameMenu::OnApplicationFocus(bool hasFocus) {
    // Only losing the focus matters: the player may not come back, so progress is saved and the
    // place where they left is reported.
    if (hasFocus) return;
    Save();
    LogFlow(Texts::StatisticsEventQuitGameState, {"state", GameStateName(state)});
    LogFlow(Texts::StatisticsEventQuitGameLevel,
            {"level", std::to_string(player.currentLevel) + "," + std::to_string(currentsubLevel)});
    LogFlow(Texts::StatisticsEventQuitGamePrefab, {"prefabName", PrefabName()});
}

// ------------------------------------------------------------------ reflection

void GameMenu::Reflect(engine::Reflector& r) {
    // The base class adds its own fields first; those below belong to this menu.
    GameFlow::Reflect(r);
    r.Field("currentReliveTimes", currentReliveTimes);
    r.Field("AlreadyRewardVideo", AlreadyRewardVideo);
    r.Field("isFireDown", isFireDown);
    r.Field("ShakeMinInterval", ShakeMinInterval);
    r.Field("lastShakeTime", lastShakeTime);
    r.Field("IsSuperFireState", IsSuperFireState);
    r.Field("WeaponRedDotDic", WeaponRedDotDic);
    r.Field("WeaponCanUnlockDic", WeaponCanUnlockDic);
    r.Field("WeaponCanUpgradeDic", WeaponCanUpgradeDic);
    r.Field("SlotNewWeaponDic", SlotNewWeaponDic);
    r.Field("SlotUpgradeDic", SlotUpgradeDic);
    r.Field("menuPanel", menuPanel);
    r.Field("hudPanel", hudPanel);
    r.Field("winPanel", winPanel);
    r.Field("losePanel", losePanel);
    r.Field("backPanel", backPanel);
    r.Field("scenePanel", scenePanel);
    r.Field("superFirePanel", superFirePanel);
    r.Field("SettingPanel", SettingPanel);
    r.Field("CollectionPanel", CollectionPanel);
    r.Field("SpinWheelPanel", SpinWheelPanel);
    r.Field("GDPRPanel", GDPRPanel);
    r.Field("GroupWeaponList", GroupWeaponList);
    r.Field("MultiplicityEarningPanelObject", MultiplicityEarningPanelObject);
    r.Field("CommentPanelObject", CommentPanelObject);
    r.Field("LoadingMask", LoadingMask);
    r.Field("BtnPlay", BtnPlay);
    r.Field("BtnContinue", BtnContinue);
    r.Field("BtnRetry", BtnRetry);
    // The key differs from the member's name, and prefab data has to use the key.
    r.Field("BattleHUDPanel", BattleHUDPanelRef);
    r.Field("TextCoin", TextCoin);
    r.Field("TextDiamond", TextDiamond);
    r.Field("ImgCoin", ImgCoin);
    r.Field("ImgDiamond", ImgDiamond);
    r.Field("HPGroup", HPGroup);
    r.Field("ImgSuperFireDisable", ImgSuperFireDisable);
    r.Field("CoinAnimation", CoinAnimation);
    r.Field("DiamondAnimation", DiamondAnimation);
    r.Field("winAnimation", winAnimation);
    r.Field("loseAnimation", loseAnimation);
    r.Field("hudAnimation", hudAnimation);
    ReflectMethods(r);
}

void GameMenu::ReflectMethods(engine::Reflector& r) {
    // Plain field passes stop here, so the callbacks below are built only when a method is being
    // called.
    if (!r.invoking()) return;
    // Adapts an operation without arguments to the reflector's signature: the arguments are
    // ignored and the result is null. The operation is copied into the returned function, which
    // may outlive this one.
    auto none = [](auto fn) {
        return [fn](const nlohmann::json&) {
            fn();
            return nlohmann::json();
        };
    };
    r.Method("Play", none([this] { Play(); }));
    r.Method("NextLevel", none([this] { NextLevel(); }));
    r.Method("OnClickContinue", none([this] { OnClickContinue(); }));
    r.Method("Retry", none([this] { Retry(); }));
    r.Method("BackToMain", none([this] { BackToMain(); }));
    r.Method("OnClickBack", none([this] { OnClickBack(); }));
    r.Method("CloseBackPanel", none([this] { CloseBackPanel(); }));
    r.Method("OnClickHome", none([this] { OnClickHome(); }));
    r.Method("OnClickBtnScene", none([this] { OnClickBtnScene(); }));
    r.Method("OnClickBtnSuperFire", none([this] { OnClickBtnSuperFire(); }));
    r.Method("OnClickBtnCollection", none([this] { OnClickBtnCollection(); }));
    r.Method("OnClickBtnSetting", none([this] { OnClickBtnSetting(); }));
    r.Method("OnClickBtnSpinWheel", none([this] { OnClickBtnSpinWheel(); }));
    r.Method("OnClickBtnReloadWeapon", none([this] { OnClickBtnReloadWeapon(); }));
    r.Method("LoadSceneBG", none([this] { LoadSceneBG(); }));
    r.Method("SetPlayerData", none([this] { SetPlayerData(); }));
    r.Method("ToWin", none([this] { ToWin(); }));
    r.Method("ToLost", none([this] { ToLost(); }));
    r.Method("CloseMenu", [this](const nlohmann::json& a) {
        CloseMenu(a.empty() ? std::string() : a.at(0).get<std::string>());
        return nlohmann::json();
    });
    r.Method("OnApplicationFocus", [this](const nlohmann::json& a) {
        // A call without an argument counts as losing the focus, so it saves and reports.
        OnApplicationFocus(!a.empty() && a.at(0).get<bool>());
        return nlohmann::json();
    });
    // Needs an integer as its first argument, since at() throws on an empty list. The reply is the
    // balance after the addition; AddDiamond works the same way.
    r.Method("AddCoin", [this](const nlohmann::json& a) {
        AddCoin(a.at(0).get<int>());
        return nlohmann::json(player.Coin);
    });
    r.Method("AddDiamond", [this](const nlohmann::json& a) {
        AddDiamond(a.at(0).get<int>());
        return nlohmann::json(player.Diamond);
    });
}

void GameMenu::RegisterNamedRoot() {
    engine::NamedRoots::Register("GameMenu", [](engine::Reflector& r) {
        // The instance is looked up on each use and not captured at registration, so the name
        // follows whichever menu is alive and reflects nothing when there is none.
        if (Instance != nullptr) Instance->Reflect(r);
    });
}
