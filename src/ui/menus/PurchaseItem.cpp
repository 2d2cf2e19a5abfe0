/*
 * Draws an entry's lock state and carries its purchase through two steps. TryPurchase checks the
 * conditions and asks for the interstitial, whose end calls the derived class's CompletePurchase;
 * Pay then checks again and grants the item. The unlocked flag ties these together, as it decides
 * the look and blocks a second purchase.
 */
#include "ui/menus/PurchaseItem.h"

#include "common/CameraSound.h"
#include "common/EventSounds.h"
#include "platform/core/Reflector.h"
#include "ui/flow/FlowPorts.h"
#include "ui/flow/GameMenu.h"
#include "ui/flow/MenuAds.h"
#include "ui/menus/PurchaseMenu.h"
#include "ui/widgets/Celebration.h"

void PurchaseItem::Show(engine::Component* c, bool on) {
    if (c != nullptr) c->gameObject()->SetActive(on);
}

void PurchaseItem::Show(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

void PurchaseItem::Awake() {
    // The listener's id is kept because the lambda captures this; OnDestroy needs it to detach the
    // entry from the button.
    if (auto* b = Btn.get())
        listener_ = b->onClick.AddListener([this] {
            CameraSound::Play(EventSounds::Tap);
            OnClick();
        });
}

void PurchaseItem::OnDestroy() {
    if (auto* b = Btn.get()) b->onClick.RemoveListener(listener_);
}

void PurchaseItem::SetSelected(bool on) {
    Show(ImgSelected.get(), on);
}

// First sets every part by the unlocked flag alone, then hides what does not fit the player's
// level.
bool PurchaseItem::ShowLock(int unlockLevel) {
    Show(ImgUnlocked.get(), unlocked);
    Show(ImgLocked.get(), !unlocked);
    Show(ImgLockedFG.get(), !unlocked);
    Show(TextLevel.get(), !unlocked);
    Show(TextReachLevel.get(), !unlocked);
    Show(ImgGet.get(), !unlocked);
    if (unlocked) return false;
    const int level = GameFlow::Current().player.currentLevel;
    // At level 3 of 12 the cover is filled to 1 - 3/12 = 0.75 and the text reads 3/12, so the
    // cover shrinks as the level rises.
    if (level < unlockLevel) {
        if (auto* fg = ImgLockedFG.get())
            fg->fillAmount = 1.f - static_cast<float>(level) / static_cast<float>(unlockLevel);
        if (auto* t = TextLevel.get()) t->text = std::to_string(level) + "/" + std::to_string(unlockLevel);
        if (auto* t = TextReachLevel.get()) t->text = "reach level " + std::to_string(unlockLevel);
        Show(ImgGet.get(), false);
        return false;
    }
    // Level reached: the progress parts go, and ImgGet stays visible from above.
    Show(ImgLockedFG.get(), false);
    Show(TextLevel.get(), false);
    Show(TextReachLevel.get(), false);
    return true;
}

// True means only that the interstitial was requested; nothing has been paid or granted yet.
bool PurchaseItem::TryPurchase(int unlockLevel, int unlockDiamond, std::string_view logEvent,
                               const char* tag) {
    const GameFlow& flow = GameFlow::Current();
    if (unlocked || flow.player.currentLevel < unlockLevel ||
        !flow.player.CanAfford({.diamonds = unlockDiamond}))
        return false;
    MenuAds::Log(std::string(logEvent), {});
    // The callback holds a Ref instead of this, and completes nothing if the entry can no longer
    // be reached when the interstitial ends.
    engine::Ref<PurchaseItem> self(this);
    MenuAds::Interstitial(tag, [self] {
        if (auto* item = self.get()) item->CompletePurchase();
    });
    return true;
}

bool PurchaseItem::Pay(std::vector<std::string> PlayerState::*owned, const std::string& id,
                       const std::string& recordId, int diamonds) {
    // If two requests end one after the other, the second stops here, so the id is not added or
    // paid for twice.
    if (unlocked) return false;
    GameMenu* menu = GameMenu::Live();
    // The diamonds may have gone while the interstitial showed: nothing is granted unpaid.
    // The item is owned before it is paid, so the red dots that paying refreshes see it.
    if (menu == nullptr || !menu->player.CanAfford({.diamonds = diamonds})) return false;
    unlocked = true;
    (menu->player.*owned).push_back(id);
    FlowPorts::Get().ads().SdkLog("LogBuy", {recordId});
    menu->Spend({.diamonds = diamonds});
    Show(ImgGet.get(), false);
    // Saved after both the grant and the payment, so the stored progress holds the two together.
    menu->SetPlayerData();
    Celebration::AfterPurchase(*transform());
    return true;
}

void PurchaseItem::SelectInMenu() {
    if (Menu != nullptr) Menu->OnSelectedItem(Index);
}

void PurchaseItem::ReflectShared(engine::Reflector& r) {
    r.Field("Index", Index);
    r.Field("unlocked", unlocked);
    r.Field("Btn", Btn);
    r.Field("ImgSelected", ImgSelected);
    r.Field("ImgUnlocked", ImgUnlocked);
    r.Field("ImgLocked", ImgLocked);
    r.Field("ImgLockedFG", ImgLockedFG);
    r.Field("ImgGet", ImgGet);
    r.Field("RedDot", RedDot);
    r.Field("TextLevel", TextLevel);
    r.Field("TextReachLevel", TextReachLevel);
    r.Method("OnClick", [this](const nlohmann::json&) {
        OnClick();
        return nlohmann::json();
    });
}
