/*
 * Runs the collection reward popup from the event that opens it to the button that closes it. The
 * event fills the panel and shows it; closing it either brings the win panel back at once or
 * leaves that to the reward wheel, which gets the same step as a callback. The popup works with
 * the live GameMenu, reading its state and sub-level and setting its flag that skips the next
 * interstitial.
 */
#include "ui/flow/CollectionRewardMenu.h"

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "data/StaticDatas.h"
#include "platform/core/Reflector.h"
#include "ui/flow/GameMenu.h"
#include "ui/flow/MenuAds.h"
#include "ui/flow/SpinWheel.h"

namespace {
// "x250"; built in steps, which GCC 12 checks without a false overflow warning.
std::string CountText(int n) {
    std::string s = "x";
    s += std::to_string(n);
    return s;
}
// Does nothing unless a level has just been won, so a popup opened from the main menu never raises
// the win panel. It only reactivates the panel, without going through GameMenu::ShowWinPanel, so
// the celebration and the win event are not repeated.
void ShowWinPanelAgain() {
    GameMenu* menu = GameMenu::Live();
    if (menu != nullptr && menu->state == GameState::LevelUp && menu->winPanel)
        menu->winPanel->SetActive(true);
}
}  // namespace

bool CollectionRewardMenu::IsShowing() {
    engine::GameObject* panel = live_ ? live_->CollectionRewardPanel.get() : nullptr;
    // Checks the whole hierarchy, so a popup under a hidden parent does not count as showing.
    return panel != nullptr && panel->activeInHierarchy();
}

void CollectionRewardMenu::Awake() {
    live_ = this;
    if (auto* panel = CollectionRewardPanel.get()) panel->SetActive(false);
    EventDispatcher::AddEventListener(Texts::EventShowCollectionReward, this,
                                      &CollectionRewardMenu::OnShowCollectionReward);
}

void CollectionRewardMenu::OnDestroy() {
    // Cleared only by its owner: if another popup has already taken the place, it stays
    // registered.
    if (live_ == this) live_ = nullptr;
    EventDispatcher::RemoveEventListener(Texts::EventShowCollectionReward, this,
                                         &CollectionRewardMenu::OnShowCollectionReward);
}

void CollectionRewardMenu::OnShowCollectionReward(CollectionRewardInfo reward) {
    currentRewardInfo = reward;
    // Only a diamond reward rewrites the icons, count and buttons; for other types they keep the
    // state they had.
    if (reward.Type == RewardType::Diamond) {
        if (auto* go = ImgCannonIcon.get()) go->SetActive(false);
        if (auto* go = ImgDiamondIcon.get()) go->SetActive(true);
        if (auto* t = TextDiamondCount.get()) t->text = CountText(reward.Count);
        if (auto* go = ButtonEquipCannon.get()) go->SetActive(false);
        if (auto* go = ButtonSpinWheel.get()) go->SetActive(true);
    }
    if (auto* panel = CollectionRewardPanel.get()) panel->SetActive(true);
}

void CollectionRewardMenu::OnClickCloseRewardPanel(bool ignoreWinPanel) {
    if (auto* panel = CollectionRewardPanel.get()) panel->SetActive(false);
    if (!ignoreWinPanel) ShowWinPanelAgain();
}

void CollectionRewardMenu::OnClickBtnSpinWheel() {
    MenuAds::Log(std::string(Texts::StatisticsEventCollectionSpinPanelShow), {});
    GameMenu* menu = GameMenu::Live();
    engine::GameObject* wheelPanel = menu != nullptr ? menu->SpinWheelPanel.get() : nullptr;
    SpinWheel* wheel = wheelPanel != nullptr ? wheelPanel->GetComponent<SpinWheel>() : SpinWheel::Instance;
    if (wheel != nullptr) {
        // The wheel is set up before it is activated, and it receives the step that shows the win
        // panel. That is why the popup closes below with true: the win panel must not appear under
        // the wheel.
        wheel->Init(0, 0, ShowWinPanelAgain, SpinOrigin::CollectionDiamond);
        wheel->gameObject()->SetActive(true);
    }
    OnClickCloseRewardPanel(true);
}

void CollectionRewardMenu::OnClickBtnEquipNow() {
    // The popup may be destroyed while the advertisement runs, so the callback holds a reference
    // it can test, not a bare pointer.
    engine::Ref<CollectionRewardMenu> self(this);
    MenuAds::Interstitial("VideoGetConllectionCannon", [self] {
        if (auto* popup = self.get()) popup->OnClickCloseRewardPanel(false);
        GameMenu* menu = GameMenu::Live();
        // The sub-level stays at its last value after the final win, so this holds on the win
        // screen. The flag makes the next level start without an interstitial.
        if (menu != nullptr && menu->currentsubLevel == StaticDatas::SubLevelCount)
            menu->AlreadyRewardVideo = true;
    });
}

void CollectionRewardMenu::Reflect(engine::Reflector& r) {
    r.Field("CollectionRewardPanel", CollectionRewardPanel);
    r.Field("ImgCannonIcon", ImgCannonIcon);
    r.Field("ImgDiamondIcon", ImgDiamondIcon);
    r.Field("ButtonEquipCannon", ButtonEquipCannon);
    r.Field("ButtonSpinWheel", ButtonSpinWheel);
    r.Field("TextDiamondCount", TextDiamondCount);
    r.Method("OnClickCloseRewardPanel", [this](const nlohmann::json& a) {
        // Without an argument the win panel is allowed to return.
        OnClickCloseRewardPanel(!a.empty() && a.at(0).get<bool>());
        return nlohmann::json();
    });
    r.Method("OnClickBtnSpinWheel", [this](const nlohmann::json&) {
        OnClickBtnSpinWheel();
        return nlohmann::json();
    });
    r.Method("OnClickBtnEquipNow", [this](const nlohmann::json&) {
        OnClickBtnEquipNow();
        return nlohmann::json();
    });
}
