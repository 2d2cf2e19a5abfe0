#pragma once

// The control a tutorial step puts its spotlight on; stored as its int value.
enum class GuideObject {
    None = 0,
    MainPlayBtn = 1,
    PlayCtrlPanel = 2,
    WeaponSlot0 = 3,
    WeaponSlot1 = 4,
    WeaponSlot2 = 5,
    UpgradeWeaponBtn = 6,
    UnlockWeaponBtn = 7,
    SecondWeaponItem = 8,
    SuperFireGuideBtn = 9,
    AUTOFireBtn = 10,
};
