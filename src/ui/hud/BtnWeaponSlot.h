#pragma once
// One weapon slot button of the slot row. In the main menu it shows what the slot
// needs to be unlocked, its red dots and the free-trial mark; in battle it only
// shows the weapon and which slot is in use.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
struct WeaponInfo;

class BtnWeaponSlot : public engine::Component {
    PM_COMPONENT(BtnWeaponSlot)
public:
    int cacheSlotId = -1;
    std::shared_ptr<WeaponInfo> cacheWeaponInfo;

    engine::Ref<engine::GameObject> ImgBackground, ImgLock, ImgUnlock, ImgVideo, ImgUsed, ImgSelected,
        ImgNewWeapon, ImgCanUpgrade, ImgFreeTrial, TextUnlockDiamond;
    engine::Ref<engine::Image> ImgWeapon;
    engine::Ref<engine::Text> TextUnlockLevel, TextSlot;

    void Init(int slot);
    void OnUpdateSlotSelected(const int& slot);
    void OnUpdateRedDot();
    void OnUpdateWeaponTrial();
    // "<color=#FF8170FF>text</color>" when the condition is not met, the text itself otherwise.
    static std::string Colored(const std::string& text, bool met);

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnUpdateWeaponSlotName(const int& slot);
    void OnCloseGroupWeaponList(const bool& open, const int& slot);
    void ShowLocked();
    void SetDiamondText(const std::string& text);
};
