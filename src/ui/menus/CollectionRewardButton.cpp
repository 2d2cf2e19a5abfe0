/*
 * Keeps the state of one reward: Refresh derives it from the claimed flag and the won count,
 * ShowState draws it, and OnClick turns CanGet into Rewarded. A claim is announced through events
 * and its index is added to the player's list, from which CollectionBox later works out the
 * claimed flag.
 */
#include "ui/menus/CollectionRewardButton.h"

#include "common/EasyDiamondParameter.h"
#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "platform/core/Reflector.h"
#include "ui/flow/GameMenu.h"

namespace {
// "x250"; built in steps, which GCC 12 checks without a false overflow warning.
std::string CountText(int n) {
    std::string s = "x";
    s += std::to_string(n);
    return s;
}
}  // namespace

// The fields are set before Refresh, which reads UnlockedCount and RewardInfo to choose the state.
void CollectionRewardButton::Init(const std::string& collectionId, bool claimed, int unlockedCount,
                                  const CollectionRewardInfo& reward, int index) {
    CollectionId = collectionId;
    UnlockedCount = unlockedCount;
    RewardInfo = reward;
    RewardIndex = index;
    if (auto* icon = ImgIcon.get()) icon->SetSpritePath("UIAssets/" + reward.RewardId);
    if (auto* t = TextCount.get()) t->text = CountText(reward.Count);
    Refresh(claimed);
}

void CollectionRewardButton::Refresh(bool claimed) {
    // A claim outranks the count. Otherwise, with a CollectionCount of 5, 4 won layouts give
    // Locked and 5 give CanGet. UnlockedCount is the number passed to Init and is not counted
    // again here.
    if (claimed)
        State = CollectionRewardState::Rewarded;
    else
        State = UnlockedCount >= RewardInfo.CollectionCount ? CollectionRewardState::CanGet
                                                            : CollectionRewardState::Locked;
    ShowState();
}

void CollectionRewardButton::ShowState() {
    const bool locked = State == CollectionRewardState::Locked;
    // The progress texts are written only while locked, since the other two states hide them.
    if (locked) {
        if (auto* t = TextCurrent.get()) t->text = std::to_string(UnlockedCount);
        if (auto* t = TextTarget.get()) t->text = std::to_string(RewardInfo.CollectionCount);
    }
    if (auto* t = TextCurrent.get()) t->gameObject()->SetActive(locked);
    if (auto* t = TextTarget.get()) t->gameObject()->SetActive(locked);
    if (auto* mask = ImgMask.get()) mask->SetActive(locked);
    if (auto* get = ImgGet.get()) get->SetActive(State == CollectionRewardState::CanGet);
}

void CollectionRewardButton::OnClick() {
    if (State == CollectionRewardState::Locked) {
        EventDispatcher::TriggerEvent(Texts::EventShakeUI);
        return;
    }
    // Past this point the state is CanGet, so a reward already claimed is neither announced nor
    // recorded again.
    if (State == CollectionRewardState::Rewarded) return;
    GameMenu* menu = GameMenu::Live();
    if (RewardInfo.Type == RewardType::Diamond) {
        // Without a live menu or its diamond image the flight ends where it starts, at the button.
        engine::Vector3 to = transform()->position();
        if (menu && menu->ImgDiamond) to = menu->ImgDiamond->transform()->position();
        EventDispatcher::TriggerEvent(
            Texts::EventSpawnUIDiamonds,
            EasyDiamondParameter(transform()->position(), to, DiamondSpawnerType::Diamond, 0));
        // RewardInfo.Count travels in this event; the flight event above does not carry it.
        EventDispatcher::TriggerEvent(Texts::EventSpinRewardDiamond, RewardInfo.Count);
    }
    EventDispatcher::TriggerEvent(Texts::EventShowCollectionReward, RewardInfo);
    // operator[] creates the list if the collection has none yet. The stored index is what makes a
    // later Refresh come out as Rewarded.
    if (menu != nullptr) menu->player.CollectionRewardedIndexsDic[CollectionId].push_back(RewardIndex);
    // Set at once, so a second click is ignored without waiting for a Refresh.
    State = CollectionRewardState::Rewarded;
    ShowState();
}

void CollectionRewardButton::Reflect(engine::Reflector& r) {
    r.Field("ImgIcon", ImgIcon);
    r.Field("ImgMask", ImgMask);
    r.Field("ImgGet", ImgGet);
    r.Field("TextCurrent", TextCurrent);
    r.Field("TextTarget", TextTarget);
    r.Field("TextCount", TextCount);
    r.Field("State", State);
    r.Field("CollectionId", CollectionId);
    r.Field("UnlockedCount", UnlockedCount);
    r.Field("RewardIndex", RewardIndex);
    r.Method("OnClick", [this](const nlohmann::json&) {
        OnClick();
        return nlohmann::json();
    });
}
