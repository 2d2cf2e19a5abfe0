/*
 * Shows one super fire with its price and handles buying and choosing it. Init reads the unlock
 * terms and sets which parts are visible: bought, level too low, or open for purchase. A click
 * that meets both terms asks for an interstitial and finishes in CompletePurchase; other clicks go
 * to the menu, which selects or shakes. Items also listen to a shared event, so a change in one
 * makes the others recheck their price colour against the remaining diamonds.
 */
#include "ui/SuperFireItem.h"

#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "platform/resources/Reflector.h"
#include "ui/FlowPorts.h"
#include "ui/GameMenu.h"
#include "ui/MenuAds.h"
#include "ui/SuperFireMenu.h"

namespace {
void Show(engine::Component* c, bool on) {
    if (c != nullptr) c->gameObject()->SetActive(on);
}
void Show(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}
}  // namespace

void SuperFireItem::Awake() {
    // Each item listens for itself; OnDestroy must remove the same event, object and method, or
    // the dispatcher would go on calling a destroyed item.
    EventDispatcher::AddEventListener(Texts::EventUpdateSuperFireItem, this, &SuperFireItem::OnUpdateItem);
    if (auto* b = Btn.get()) listener_ = b->onClick.AddListener([this] { OnClick(); });
}

void SuperFireItem::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventUpdateSuperFireItem, this, &SuperFireItem::OnUpdateItem);
    if (auto* b = Btn.get()) b->onClick.RemoveListener(listener_);
}

void SuperFireItem::OnUpdateItem() {
    RefreshPriceColour();
}

void SuperFireItem::Init(int index, const std::string& id, SuperFireMenu* menu) {
    Index = index;
    SuperFireId = id;
    Menu = menu;
    if (auto* icon = SuperFireIcon.get()) {
        icon->SetSpritePath("UIAssets/" + id);
        icon->SetNativeSize();
    }
    // There is no random entry here, so the index is used unshifted, unlike in SceneItem; at()
    // throws if it is out of range.
    UnlockInfo = GameDataManager::SuperFireInfoDatas.at(static_cast<std::size_t>(index));
    const GameFlow& flow = GameFlow::Current();
    unlocked = std::find(flow.UnlockedSuperFireIds.begin(), flow.UnlockedSuperFireIds.end(), id) !=
               flow.UnlockedSuperFireIds.end();
    Show(ImgUnlocked.get(), unlocked);
    // The casts give the braced list one element type, without which the loop could not deduce it
    // from mixed Image and Text pointers.
    for (engine::Component* c :
         {static_cast<engine::Component*>(ImgLockedFG.get()),
          static_cast<engine::Component*>(TextLevel.get()),
          static_cast<engine::Component*>(TextReachLevel.get()),
          static_cast<engine::Component*>(ImgGet.get()), static_cast<engine::Component*>(TextDiamond.get())})
        Show(c, !unlocked);
    Show(ImgLocked.get(), !unlocked);
    if (auto* t = TextDiamond.get()) t->text = std::to_string(UnlockInfo.UnlockDiamond);
    if (auto* t = TextName.get()) t->text = UnlockInfo.Name;
    if (unlocked) return;
    RefreshPriceColour();
    const int level = flow.currentLevel;
    if (level < UnlockInfo.UnlockLevel) {
        // Level 4 of 10 leaves 0.6 filled; at the unlock level this branch is no longer taken.
        if (auto* fg = ImgLockedFG.get())
            fg->fillAmount = 1.f - static_cast<float>(level) / static_cast<float>(UnlockInfo.UnlockLevel);
        if (auto* t = TextLevel.get())
            t->text = std::to_string(level) + "/" + std::to_string(UnlockInfo.UnlockLevel);
        if (auto* t = TextReachLevel.get()) t->text = "reach level " + std::to_string(UnlockInfo.UnlockLevel);
        Show(ImgLockedFG.get(), true);
        Show(ImgGet.get(), false);
        return;
    }
    Show(ImgGet.get(), true);
    Show(ImgLockedFG.get(), false);
    Show(TextLevel.get(), false);
    Show(TextReachLevel.get(), false);
    // Holding exactly the price is enough: 80 diamonds for a price of 80 stay white, 79 turn grey.
    if (auto* get = ImgGet.get()) get->color = flow.Diamond < UnlockInfo.UnlockDiamond ? kGrey : kWhite;
}

void SuperFireItem::RefreshPriceColour() {
    if (auto* t = TextDiamond.get())
        t->color = GameFlow::Current().Diamond < UnlockInfo.UnlockDiamond ? kRed : kWhite;
}

void SuperFireItem::OnClick() {
    const GameFlow& flow = GameFlow::Current();
    if (!unlocked && flow.currentLevel >= UnlockInfo.UnlockLevel &&
        flow.Diamond >= UnlockInfo.UnlockDiamond) {
        MenuAds::Log(std::string(Texts::StatisticsEventBuySuperFire), {});
        // Held as a Ref since the item can be destroyed while the interstitial is up; the callback
        // checks it before use.
        engine::Ref<SuperFireItem> self(this);
        MenuAds::Interstitial("VideoBuySuperFire", [self] {
            if (auto* item = self.get()) item->CompletePurchase();
        });
        EventDispatcher::TriggerEvent(Texts::EventUpdateSuperFireItem);
        return;
    }
    if (Menu != nullptr) Menu->OnSelectedItem(Index);
    EventDispatcher::TriggerEvent(Texts::EventUpdateSuperFireItem);
}

void SuperFireItem::CompletePurchase() {
    // Stops a repeated completion from adding the id and taking the diamonds twice.
    if (unlocked) return;
    unlocked = true;
    GameMenu* menu = GameMenu::Live();
    if (menu == nullptr) return;
    // OnSelectedItem below searches this list, so the id has to be added first for the new super
    // fire to be selected.
    menu->UnlockedSuperFireIds.push_back(SuperFireId);
    if (auto& sdk = FlowPorts::Get().SdkLog) sdk("LogBuy", {UnlockInfo.Id});
    menu->AddDiamond(-UnlockInfo.UnlockDiamond);
    Show(ImgGet.get(), false);
    Show(TextDiamond.get(), false);
    menu->SetPlayerData();
    if (Menu != nullptr) Menu->OnSelectedItem(Index);
    // Raised after the diamonds are taken, so other items compare with the reduced amount: with
    // 100 held and 80 spent, a price of 50 turns red.
    EventDispatcher::TriggerEvent(Texts::EventUpdateSuperFireItem);
}

void SuperFireItem::SetSelected(bool on) {
    Show(ImgSelected.get(), on);
}

void SuperFireItem::Reflect(engine::Reflector& r) {
    r.Field("Index", Index);
    r.Field("SuperFireId", SuperFireId);
    r.Field("unlocked", unlocked);
    r.Field("Btn", Btn);
    r.Field("SuperFireIcon", SuperFireIcon);
    r.Field("ImgSelected", ImgSelected);
    r.Field("ImgUnlocked", ImgUnlocked);
    r.Field("ImgLocked", ImgLocked);
    r.Field("ImgLockedFG", ImgLockedFG);
    r.Field("ImgGet", ImgGet);
    r.Field("RedDot", RedDot);
    r.Field("TextLevel", TextLevel);
    r.Field("TextReachLevel", TextReachLevel);
    r.Field("TextDiamond", TextDiamond);
    r.Field("TextName", TextName);
    r.Method("OnClick", [this](const nlohmann::json&) {
        OnClick();
        return nlohmann::json();
    });
}
