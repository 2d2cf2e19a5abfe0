/*
 * Builds the tutorial table as a chain of steps, each naming its predecessor, the event that
 * triggers it, the event that completes it, its overlay and the control it points at. Step 102 is
 * the predecessor of 103, 200 and 202, so the chain branches there. The table is filled during
 * dynamic initialisation, so static initialisers in other source files must not rely on its
 * contents.
 */
#include "data/StaticDatas.h"

namespace {

// Pass only the overlay's short name: "GuideStep1" becomes "UIPrefab/Guide/GuideStep1". Steps may
// share an overlay, as 103 and 107 do. A nullopt closeIds leaves the closing list to a later step:
// 103 has none, and 104 lists both 103 and 104.
GuideStaticData Step(int id, int preId, GuideEvent trigger, GuideEvent complete, const char* overlay,
                     GuideObject control, std::optional<std::vector<int>> closeIds) {
    // The initialisers are positional, so their order must match the member order of
    // GuideStaticData.
    return GuideStaticData{
        id, preId, trigger, complete, std::string("UIPrefab/Guide/") + overlay, control, std::move(closeIds)};
}

}  // namespace

// Press play; drag on the fire area; upgrade slot 1's weapon; use the super fire at level 3;
// unlock slot 2; unlock slot 1's second weapon. After 102, automatic fire is taught either
// through slot 0 (200, 201) or directly (202); the three close together.
std::vector<GuideStaticData> StaticDatas::GuideStaticDatas{
    Step(101, 0, GuideEvent::UpdateMainMenu, GuideEvent::StartPlay, "GuideStep1", GuideObject::MainPlayBtn,
         std::vector{101}),
    Step(102, 101, GuideEvent::StartPlay, GuideEvent::EnterFire, "GuideStep2", GuideObject::PlayCtrlPanel,
         std::vector{102}),
    Step(103, 102, GuideEvent::UpdateMainMenu, GuideEvent::OpenWeaponListToUpgrade, "GuideStep3",
         GuideObject::WeaponSlot1, std::nullopt),
    Step(104, 103, GuideEvent::AtOnce, GuideEvent::UpgradeWeapon, "GuideStep4", GuideObject::UpgradeWeaponBtn,
         std::vector{103, 104}),
    Step(105, 104, GuideEvent::EnterLevel3, GuideEvent::UseSuperFire, "GuideStep7",
         GuideObject::SuperFireGuideBtn, std::vector{105}),
    Step(106, 105, GuideEvent::UpdateMainMenu, GuideEvent::UnlockSlot2, "GuideStep6",
         GuideObject::WeaponSlot2, std::vector{106}),
    Step(107, 106, GuideEvent::UpdateMainMenu, GuideEvent::OpenWeaponListToUnlock, "GuideStep3",
         GuideObject::WeaponSlot1, std::nullopt),
    Step(108, 107, GuideEvent::AtOnce, GuideEvent::SelectWeapon, "GuideStep5", GuideObject::SecondWeaponItem,
         std::nullopt),
    Step(109, 108, GuideEvent::AtOnce, GuideEvent::UnlockWeapon, "GuideStep4", GuideObject::UnlockWeaponBtn,
         std::vector{107, 108, 109}),
    Step(200, 102, GuideEvent::StartPlay, GuideEvent::ClickSlot0, "GuideStep200", GuideObject::WeaponSlot0,
         std::nullopt),
    Step(201, 200, GuideEvent::AtOnce, GuideEvent::ClickAUTOFire, "GuideStep201", GuideObject::AUTOFireBtn,
         std::vector{200, 201, 202}),
    Step(202, 102, GuideEvent::StartPlay, GuideEvent::ClickAUTOFire, "GuideStep201", GuideObject::AUTOFireBtn,
         std::vector{200, 201, 202}),
};
