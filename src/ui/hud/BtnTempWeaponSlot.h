#pragma once
// The temporary-weapon button of the battle HUD: it comes in when a weapon drop is
// hit and puts the previous slot back when tapped or when the weapon runs dry.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

class BtnTempWeaponSlot : public engine::Component {
    PM_COMPONENT(BtnTempWeaponSlot)
public:
    int SlotId = 3;
    std::vector<int> DontCacheSlotIds{3, 4};
    int lastSelectedSlotId = 1;
    // The weapon picked up, shown on the button above its DROP label.
    engine::Ref<engine::Image> ImgWeapon;

    void OnClickDropWeapon();
    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Remember(int slot);
    void PlayClip(std::string_view clip);
    void ShowWeapon(const std::string& weaponId);
    void OnTriggerTempWeapon(const std::string& weaponId);
    void OnUpdateSlotSelected(const int& slot);
    void OnRecoverLastSelectSlotOnTemp();
    void OnStopTempWeapon();
    void Subscribe(bool on);
    static bool UsingTemp();
    static void SetUsingTemp(bool on);
};
