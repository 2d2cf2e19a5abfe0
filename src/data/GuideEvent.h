#pragma once

// What the game tells the tutorial; stored as its int value.
enum class GuideEvent {
    AtOnce = 0,
    UpdateMainMenu = 1,
    StartPlay = 2,
    EnterFire = 3,
    UnlockSlot2 = 4,
    OpenWeaponListToUpgrade = 5,
    OpenWeaponListToUnlock = 6,
    UpgradeWeapon = 7,
    UnlockWeapon = 8,
    SelectWeapon = 9,
    EnterLevel3 = 10,
    UseSuperFire = 11,
    ClickSlot0 = 12,
    ClickAUTOFire = 13,
};
