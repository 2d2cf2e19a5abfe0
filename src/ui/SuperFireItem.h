/*
 * Holds what an item of the list needs between Init and a click: its index, its terms, the unlock
 * flag and the bound interface parts.
 */
#pragma once
// One super fire of the super fire menu: locked until bought with diamonds once the
// player's level reaches its unlock level, selectable when unlocked.
#include <string>

#include "data/SuperFireInfo.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class SuperFireMenu;

class SuperFireItem : public engine::Component {
    PM_COMPONENT(SuperFireItem)
public:
    static constexpr engine::Color kWhite{1, 1, 1, 1};
    // Colour channels run from 0 to 1, so 8-bit values are divided by 255: 248 becomes about 0.97.
    static constexpr engine::Color kRed{248.f / 255.f, 41.f / 255.f, 70.f / 255.f, 1};
    static constexpr engine::Color kGrey{154.f / 255.f, 156.f / 255.f, 156.f / 255.f, 1};

    int Index = 0;
    std::string SuperFireId;
    // Set by Init to the menu that made the item; calls through it are guarded against null.
    SuperFireMenu* Menu = nullptr;
    SuperFireInfo UnlockInfo;
    // Worked out from the controller's list in Init and set by CompletePurchase.
    bool unlocked = false;

    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::Image> SuperFireIcon, ImgLockedFG, ImgGet;
    engine::Ref<engine::GameObject> ImgSelected, ImgUnlocked, ImgLocked, RedDot;
    engine::Ref<engine::Text> TextLevel, TextReachLevel, TextDiamond, TextName;

    void Init(int index, const std::string& id, SuperFireMenu* menu);
    void OnClick();
    void SetSelected(bool on);
    void RefreshPriceColour();
    void CompletePurchase();

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnUpdateItem();
    int listener_ = 0;
};
