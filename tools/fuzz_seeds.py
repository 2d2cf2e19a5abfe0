#!/usr/bin/env python3
"""Turns saved games (prefs.db files the game wrote) into seeds of StoredValuesFuzz.

A seed holds one piece per key of the saved game, in the harness's key order, split by
NUL bytes; a piece's first character says how it is stored: 0 int, 1 float, 2 text, 3 none.
    tools/fuzz_seeds.py OUT_DIR build/release/e2e-data/*/prefs.db
"""
import os
import sqlite3
import sys

# The order of kKeys in fuzz/StoredValuesFuzz.cpp.
KEYS = [
    "CurrentLevel", "DiamondCount", "PPKey_CoinCount", "CurrentAvatarId", "IsRandomScene",
    "CurrentSceneName", "CurrentSuperFireId", "IsEnableVoice", "IsEnableShake", "IsGDPRAgreed",
    "UnlockedAvatarIds", "UnlockedSceneIds", "UnlockedSuperFireIds", "PrefabBreakTimes",
    "CollectionRewardedTimes", "PPKey_CurrentSelectedSlotId", "PPKey_LastEarningCycleTime",
    "PPKey_GrandTotalEarning", "PPKey_IsAUTOFire", "PPKey_HasChangedAUTOFire", "PPKey_SlotWeaponIdDic",
    "PPKey_SlotOwnedList", "PPKey_WeaponOwnedList", "PPKey_WeaponLevelDic", "PPKey_GuideInfoDic",
    "IsNewRateShown", "NewRatePanelShowTimes",
]


def piece(value):
    if value is None:
        return b"3"
    if isinstance(value, int):
        return b"0" + str(value).encode()
    if isinstance(value, float):
        return b"1" + repr(value).encode()
    return b"2" + str(value).encode("utf-8").replace(b"\0", b"")


def seed(db):
    rows = dict(sqlite3.connect(db).execute("select key, value from prefs"))
    return b"\0".join(piece(rows.get(key)) for key in KEYS)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for db in sys.argv[2:]:
        name = os.path.basename(os.path.dirname(db)) or "store"
        with open(os.path.join(out, name), "wb") as f:
            f.write(seed(db))


if __name__ == "__main__":
    main()
