#pragma once
// The row of the three weapon slot buttons, shared by the main menu and the battle.
// A click switches to the slot's weapon; in the main menu it also unlocks a slot
// whose condition is met and opens the weapon list on the slot.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Animation;
}
class BtnWeaponSlot;

class SlotButtonsGroup : public engine::Component {
    PM_COMPONENT(SlotButtonsGroup)
public:
    std::vector<engine::Ref<BtnWeaponSlot>> BtnWeaponSlots;

    void OnClickBtnSwitchWeapon(int slot);
    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void InitAll();
    void OnUpdateSlotSelected(const int& slot);
    void OnTriggerTempWeapon(const std::string& weaponId);
    void OnRecoverLastSelectSlotOnTemp();
    void OpenWeaponList(int slot);
    void PlayClip(std::string_view clip);
    void Subscribe(bool on);
};
