#pragma once
// What an entry of the super fire and scene menus shares: locked until bought with
// diamonds once the player's level reaches its unlock level, selectable when unlocked.
// A purchase runs an interstitial first and completes when it ends (at once when none
// is shown).
#include <string>
#include <string_view>
#include <vector>

#include "common/GameFlow.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class PurchaseMenu;

class PurchaseItem : public engine::Component {
public:
    static constexpr engine::Color kWhite{1, 1, 1, 1};
    static constexpr engine::Color kRed{248.f / 255.f, 41.f / 255.f, 70.f / 255.f, 1};
    static constexpr engine::Color kGrey{154.f / 255.f, 156.f / 255.f, 156.f / 255.f, 1};

    int Index = 0;
    PurchaseMenu* Menu = nullptr;
    bool unlocked = false;

    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::Image> ImgLockedFG, ImgGet;
    engine::Ref<engine::GameObject> ImgSelected, ImgUnlocked, ImgLocked, RedDot;
    engine::Ref<engine::Text> TextLevel, TextReachLevel;

    virtual void OnClick() = 0;
    // Runs when the purchase's interstitial has ended.
    virtual void CompletePurchase() = 0;
    void SetSelected(bool on);

protected:
    void Awake() override;
    void OnDestroy() override;

    // Shows the unlocked or the locked look; a locked entry shows its way to the unlock
    // level, or the buy button once the level is reached (then the answer is true).
    bool ShowLock(int unlockLevel);
    // A locked entry at its level, with the diamonds: logs `logEvent` and asks for the
    // interstitial `tag`, whose end completes the purchase. False when it is no purchase.
    bool TryPurchase(int unlockLevel, int unlockDiamond, std::string_view logEvent, const char* tag);
    // The purchase: unlocked, `id` joins the owned list, the diamonds are paid, the buy
    // button hides, the progress is saved and the entry celebrated. False when it was
    // unlocked already.
    bool Pay(std::vector<std::string> PlayerState::*owned, const std::string& id, const std::string& recordId,
             int diamonds);
    // Hands the click on to the menu (select, or shake when locked).
    void SelectInMenu();
    void ReflectShared(engine::Reflector& r);
    static void Show(engine::Component* c, bool on);
    static void Show(engine::GameObject* go, bool on);

private:
    int listener_ = 0;
};
