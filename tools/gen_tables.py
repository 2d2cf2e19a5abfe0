#!/usr/bin/env python3
"""Writes the six data tables of the game to assets/Datas/*.json.

The content is authored here as rules and small hand-written lists; the output is
deterministic (fixed seed), so running the script again gives the same files.

    python3 tools/gen_tables.py            # writes assets/Datas/
    python3 tools/gen_tables.py --check    # exits 1 when the files differ from the output

Battle set anchors used by the tables (the battle set must provide every one):
  ground spawn points "201" .. "214":
    "201".."207"  far row, left to right (enemies walk the whole field)
    "208".."211"  middle row, left to right
    "212".."214"  flanks: left, right and far centre behind cover
  air-drop landing points "215", "216", "233", "234", "235", "236" (configuration)
"""
import argparse
import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "assets", "Datas")

FAR = ["201", "202", "203", "204", "205", "206", "207"]
MID = ["208", "209", "210", "211"]
FLANK = ["212", "213", "214"]
ALL_PLACES = FAR + MID + FLANK

FX = "Effects/RawArts/common/"

# ---------------------------------------------------------------- scenes ----

SCENE_LOOKS = [
    # fog start, fog end, fog colour (0..255): a warm palette, one mood per scene. The fog begins
    # beyond the farthest spawn row (53 m out from the gunner's anchor, plus the camera's setback
    # below), so no enemy rising or walking is greyed out; denser moods close in faster behind it.
    (59, 109, (214, 170, 120)),  # dusty suburb at sunset
    (58, 104, (190, 150, 110)),  # desert gas station
    (56, 97, (150, 160, 170)),  # rainy harbour
    (61, 117, (230, 190, 140)),  # wheat farm
    (55, 90, (120, 110, 100)),  # burnt-out mall
    (58, 106, (200, 130, 90)),  # canyon road
    (57, 100, (170, 180, 160)),  # swamp town
    (62, 124, (240, 210, 170)),  # beach boardwalk
    (54, 86, (100, 95, 110)),  # subway yard at night
    (59, 113, (210, 150, 120)),  # old fort
    (56, 93, (160, 140, 130)),  # factory district
    (61, 120, (225, 200, 160)),  # ranch
    (55, 89, (140, 150, 180)),  # snowy pass
    (59, 110, (215, 165, 130)),  # motel strip
    (56, 96, (180, 120, 100)),  # refinery
    (60, 117, (235, 180, 130)),  # drive-in cinema
    (55, 89, (120, 130, 120)),  # military base
    (63, 130, (245, 200, 150)),  # city rooftop
]


# How far the battle camera stands behind the gunner's anchor, beyond the 0.4 m the looks above
# were set for (tools/gen_content.py places it): fog is measured from the camera.
CAMERA_SETBACK = 4.1


def scenes():
    out = []
    for i, (start, end, (r, g, b)) in enumerate(SCENE_LOOKS):
        out.append({
            "ScenePrefabPath": "Scenes_%02d" % (i + 1),
            # far apart so no two battle scenes ever overlap
            "ScenePosition": {"x": float((i % 6) * 500), "y": 0.0, "z": float((i // 6) * 500)},
            "FogStartDistance": float(start + CAMERA_SETBACK),
            "FogEndDistance": float(end + CAMERA_SETBACK),
            "FogColor": {"r": float(r), "g": float(g), "b": float(b), "a": 255.0},
        })
    return out

# ---------------------------------------------------------------- actors ----

# id: (prefab, HP, HeadHP, Speed, ForceScale, IsBoss, Level, Attack)
ACTORS = {
    "201": ("Zombie_Walker", 40, 8, 1.0, 1.0, False, 1, 1),
    "202": ("Zombie_Runner", 28, 5, 1.9, 1.3, False, 2, 1),
    "203": ("Zombie_Brute", 130, 26, 0.9, 0.5, False, 4, 1),
    "204": ("Zombie_Riot", 85, 40, 1.1, 0.7, False, 3, 1),  # helmet: tough head
    "205": ("Zombie_Bloater", 210, 14, 0.7, 0.3, False, 5, 1),
    "212": ("Zombie_Imp", 22, 4, 1.6, 1.6, False, 2, 1),  # the type that may spawn shrunken
    # the first bosses a player meets: the butcher's model, slower and lighter
    "300": ("Boss_Butcher", 320, 64, 0.6, 0.2, True, 6, 5),
    "301": ("Boss_Butcher", 600, 110, 0.7, 0.15, True, 10, 5),
    "302": ("Boss_Colossus", 1500, 260, 0.5, 0.05, True, 15, 5),
    "303": ("Boss_Stalker", 600, 100, 1.1, 0.25, True, 12, 5),
}

BOSSES = ["301", "302", "303"]


def actors():
    out = {}
    for aid, (prefab, hp, head, speed, force, boss, level, attack) in ACTORS.items():
        out[aid] = {"Prefab": prefab, "HP": float(hp), "HeadHP": float(head), "Level": level,
                    "Attack": float(attack), "Speed": speed, "ForceScale": force, "IsBoss": boss}
    return out

# ---------------------------------------------------------------- levels ----


def entry(place, actor, total, delay, interval, await_dead=False, max_wait=0.0):
    e = {"Place": place, "Total": total, "Delay": round(delay, 1), "Interval": round(interval, 1), "Actor": actor,
         "IsAwaitDead": await_dead}
    if max_wait > 0:
        e["MaxAwaitTime"] = max_wait
    return e


# The first five levels teach the game: few streams, walkers first, then runners. Each is lighter
# than the boss layout of its level, which closes it.
RAMP = [
    [[entry("203", "201", 3, 1, 3.5), entry("205", "201", 2, 4, 4)]],
    [[entry("202", "201", 3, 1, 4), entry("206", "201", 2, 5, 4.5)],
     [entry("203", "202", 1, 2, 4), entry("205", "201", 3, 1, 3.5)]],
    [[entry("201", "201", 2, 1, 4), entry("203", "212", 1, 3, 4), entry("207", "201", 2, 4, 4)]],
    [[entry("202", "201", 4, 1, 2.5), entry("204", "204", 2, 3, 5), entry("206", "201", 4, 1, 2.5),
      entry("212", "212", 2, 6, 3)],
     [entry("204", "203", 1, 2, 1, True, 12.0)]],
    [[entry("201", "201", 3, 1, 3), entry("203", "204", 2, 2, 4), entry("205", "212", 3, 1, 3),
      entry("207", "201", 3, 2, 3), entry("213", "202", 2, 6, 4)]],
]


def pick_actor(rng, d, boss_allowed=False):
    """A normal enemy for difficulty d in [0, 1]: tougher kinds grow more likely."""
    pool = [("201", 5), ("202", 2 + 4 * d), ("212", 2 + 2 * d), ("204", 1 + 4 * d), ("203", 0.5 + 4 * d),
            ("205", 5 * d)]
    if boss_allowed:
        pool += [(b, 0) for b in BOSSES]
    total = sum(w for _, w in pool)
    r = rng.uniform(0, total)
    for aid, w in pool:
        r -= w
        if r <= 0:
            return aid
    return pool[-1][0]


def random_wave(rng, streams, d, places):
    chosen = rng.sample(places, streams) if streams <= len(places) else [rng.choice(places) for _ in range(streams)]
    wave = []
    for place in chosen:
        actor = pick_actor(rng, d)
        heavy = actor in ("203", "205")
        total = rng.randint(1, 3) if heavy else rng.randint(2, 4 + int(4 * d))
        # streams start spread out and keep a few seconds apart, so a wave arrives as a file, not a wall
        interval = rng.uniform(4.0, 6.0) - 1.5 * d if not heavy else rng.uniform(5.0, 7.5)
        wave.append(entry(place, actor, total, rng.uniform(0.5, 9.0), max(1.5, interval)))
    return wave


def random_level(rng, index, count, first_streams):
    d = index / float(count - 1)
    waves = [random_wave(rng, first_streams, d, ALL_PLACES)]
    # The second wave these layouts once had is still drawn, so the boss layouts drawn after them
    # keep their shapes, and then left out:
    for _ in range(rng.randint(0, 1)):
        random_wave(rng, rng.randint(2, 4 + int(3 * d)), d, ALL_PLACES)
    # a regular sub-level stays lighter than any boss sub-level of its group: the libraries are
    # drawn apart, so a level may pair the largest regular layout with the smallest boss layout.
    # A layout is one wave, and its streams are shorter than a boss wave's escort.
    for e in waves[0]:
        e["Total"] = max(1, (e["Total"] + 1) // 2)
    if rng.random() < 0.3:
        # a closing heavy that must die before the sub-level ends (capped wait)
        waves[-1].append(entry(rng.choice(FAR), rng.choice(["203", "205"]), 1, 2, 1, True, 20.0))
    return waves


# First-wave stream counts of the 35 random layouts: 12 small (<6), 13 medium (6..8), 10 large (>=9).
RANDOM_FIRST_WAVES = [3, 4, 5, 4, 5, 3, 5, 4, 5, 4, 3, 5,
                      6, 7, 8, 6, 7, 8, 6, 7, 8, 6, 7, 8, 7,
                      9, 10, 11, 9, 12, 10, 9, 11, 13, 10]


def levels(rng):
    out = [{"SpawnInfos": waves} for waves in RAMP]
    total = len(RAMP) + len(RANDOM_FIRST_WAVES)
    for i, first in enumerate(RANDOM_FIRST_WAVES):
        out.append({"SpawnInfos": random_level(rng, len(RAMP) + i, total, first)})
    return out

# ------------------------------------------------------------------ boss ----


def boss_wave(rng, bosses, d):
    """One wave: bosses from the far row or the centre cover, escorted by normal enemies."""
    wave = []
    left = bosses
    spots = ["204", "214", "202", "206", "203", "205"]
    i = 0
    while left > 0:
        n = min(left, rng.randint(1, 3))
        boss = BOSSES[0] if d < 0.15 else rng.choice(BOSSES)
        wave.append(entry(spots[i % len(spots)], boss, n, rng.uniform(2, 5), rng.uniform(6, 10)))
        left -= n
        i += 1
    for place in rng.sample(MID + FAR, rng.randint(3, 4 + int(3 * d))):
        wave.append(entry(place, pick_actor(rng, d), rng.randint(2, 4 + int(3 * d)), rng.uniform(0, 4),
                          max(1.0, 3.5 - 1.5 * d)))
    return wave


# Total bosses of each boss layout; the first five (levels 1 to 5) are single bosses.
BOSS_TOTALS = [1, 1, 1, 1, 2,
               2, 3, 1, 2, 3, 2, 1, 3, 2, 3,
               4, 5, 6, 4, 7, 8, 5, 6, 4, 8, 5, 7, 6, 4, 5, 6, 8, 4,
               9, 10, 12, 9, 11, 10, 9, 12, 14, 10, 9, 11]


# The layouts of four bosses and more are drawn only from level 16 on, where the enemies' health
# grows with the level and one in seven normal enemies may arrive hanging from a balloon: a carrier
# must be shot down before it crosses the gate's line, or it takes a heart there. Their normal
# enemies come in thinner streams (a share of what is drawn, so the layouts keep their shapes);
# the bosses still make the boss sub-level the hardest part of its level.
LATE_BOSS_TOTAL = 4
LATE_ESCORT_SHARE = 0.75


def thin_escorts(waves):
    for wave in waves:
        for e in wave:
            if not ACTORS[e["Actor"]][5]:
                e["Total"] = max(1, int(math.ceil(e["Total"] * LATE_ESCORT_SHARE)))


def boss_layouts(rng):
    out = []
    for i, total in enumerate(BOSS_TOTALS):
        d = i / float(len(BOSS_TOTALS) - 1)
        if i < 3:
            # gentle: a few walkers first, then the lone boss with a thin escort
            waves = [[entry(FAR[1 + 2 * k], "201", 2 + (i + k) % 2, 1 + 2 * k, 4) for k in range(2 + i // 2)],
                     [entry("204", "300", 1, 3, 1), entry("202", "201", 2, 4, 5), entry("206", "201", 2, 8, 5)]]
        else:
            split = 1 if total < 4 else rng.randint(1, 3)
            per = [total // split + (1 if k < total % split else 0) for k in range(split)]
            waves = [random_wave(rng, rng.randint(3, 6), d, ALL_PLACES)]
            waves += [boss_wave(rng, n, d) for n in per]
            if total >= LATE_BOSS_TOTAL:
                thin_escorts(waves)
        out.append({"SpawnInfos": waves})
    return out

# --------------------------------------------------------------- weapons ----

# kind: single (plain gun, single shots), auto (plain gun, automatic), shotgun, launcher (grenade
# launcher), projectile (fires on release), minigun, melee, flamethrower, grenade (hand grenade).
# The weapon model "Weapons/<PrefabName>" selects the kind with its own flags.
#
# id, name, prefab, kind, slots, unlock level, coins, diamonds, attack, ammo, reload s, grow, levels, crosshair
WEAPONS = [
    # slot 1: sidearms, owned from the start
    ("1001", "P9 Pistol", "Pistol_P9", "single", [1], 0, 0, 0, 22, 12, 1.2, 2, 8, "1001"),
    ("1002", "Bulldog Revolver", "Revolver_Bulldog", "single", [1], 3, 1200, 0, 48, 6, 1.8, 4, 8, "1001"),
    ("1003", "Hand Cannon", "Pistol_HandCannon", "single", [1], 9, 4200, 0, 75, 7, 1.6, 6, 9, "1001"),
    ("1004", "Viper SMG", "SMG_Viper", "auto", [1, 0], 6, 2600, 0, 14, 30, 1.7, 1, 9, "1002"),
    ("1005", "Stinger Machine Pistol", "MachinePistol_Stinger", "auto", [1], 16, 8800, 0, 18, 24, 1.4, 2, 9,
     "1002"),
    ("1006", "Machete", "Melee_Machete", "melee", [1, 2], 12, 0, 120, 60, 1, 0.5, 5, 7, "1001"),
    ("1007", "Hunter Crossbow", "Crossbow_Hunter", "projectile", [1, 2], 20, 12500, 0, 150, 1, 1.5, 10, 8, "1004"),
    ("1008", "Combat Knife", "Melee_Knife", "melee", [1], 1, 300, 0, 38, 1, 0.4, 3, 6, "1001"),
    ("1009", "Marshal Burst Pistol", "Pistol_Marshal", "single", [1], 28, 0, 260, 40, 15, 1.3, 3, 10, "1001"),
    # slot 0: long guns, slot unlocked at level 5
    ("1021", "Ranch Rifle", "Rifle_Ranch", "single", [0], 7, 3400, 0, 70, 5, 2.2, 5, 8, "1004"),
    ("1022", "Scout Carbine", "Carbine_Scout", "auto", [0], 0, 0, 0, 18, 25, 1.9, 1, 9, "1002"),
    ("1023", "Warden Battle Rifle", "Rifle_Warden", "auto", [0], 14, 7600, 0, 28, 20, 2.0, 2, 9, "1002"),
    ("1024", "Longshot Sniper", "Sniper_Longshot", "single", [0], 22, 14000, 0, 190, 4, 2.8, 12, 10, "1004"),
    ("1025", "Brick LMG", "LMG_Brick", "auto", [0], 32, 0, 340, 24, 60, 3.2, 2, 10, "1002"),
    ("1026", "Buzzsaw Minigun", "Minigun_Buzzsaw", "minigun", [0, 2], 40, 26000, 0, 16, 150, 4.0, 1, 10, "1002"),
    ("1027", "Thumper Launcher", "GrenadeLauncher_Thumper", "launcher", [0, 2], 26, 17000, 0, 160, 4, 2.6, 9, 9,
     "1003"),
    ("1028", "Katana", "Melee_Katana", "melee", [0], 18, 0, 180, 95, 1, 0.5, 7, 8, "1001"),
    # slot 2: heavy weapons, slot unlocked at level 10 for 200 diamonds
    ("1011", "Coach Double Barrel", "Shotgun_Coach", "shotgun", [2], 10, 5200, 0, 16, 2, 1.9, 1, 8, "1003"),
    ("1012", "Pump Shotgun", "Shotgun_Pump", "shotgun", [2], 0, 0, 0, 12, 6, 2.4, 1, 9, "1003"),
    ("1013", "Riot Auto Shotgun", "Shotgun_Riot", "shotgun", [2], 24, 15500, 0, 14, 10, 2.6, 1, 10, "1003"),
    ("1014", "Drum Grenade Launcher", "GrenadeLauncher_Drum", "launcher", [2], 34, 0, 380, 140, 8, 3.4, 8, 10,
     "1003"),
    ("1015", "Recurve Bow", "Bow_Recurve", "projectile", [2], 15, 8200, 0, 120, 1, 1.2, 8, 7, "1004"),
    ("1016", "Sledgehammer", "Melee_Sledgehammer", "melee", [2], 30, 20500, 0, 140, 1, 0.8, 9, 8, "1001"),
    # temporary weapons (air drops), used from the temporary-weapon slot 3
    ("1052", "Flamethrower", "Temp_Flamethrower", "flamethrower", [3], 0, 0, 0, 6, 200, 2.0, 1, 5, "1002"),
    ("1053", "Frag Grenade", "Temp_HandGrenade", "grenade", [3], 0, 0, 0, 260, 5, 1.0, 10, 5, "1003"),
    ("1054", "Rocket Launcher", "Temp_RocketLauncher", "projectile", [3], 0, 0, 0, 400, 4, 2.5, 15, 5, "1003"),
    # the weapon of the super-fire slot 4
    ("1081", "Super Fire", "SuperFire_Cannon", "auto", [4], 0, 0, 0, 80, 40, 1.0, 4, 5, "1002"),
]

# Blast records: no slot, no levels; each blast adds one level growth term.
# id, name, attack, grow, radius, force, effect
BLASTS = [
    ("666", "Continue Blast", 5000, 20, 60.0, 9000.0, FX + "effects_blast_continue"),
    ("667", "Explosive Barrel", 180, 8, 6.0, 2400.0, FX + "effects_explode_barrel"),
    ("668", "Bomb Zombie", 140, 6, 5.0, 2000.0, FX + "effects_explode_bomb"),
]

KIND_TYPE = {"single": 1, "auto": 2, "shotgun": 3, "launcher": 4, "melee": 5, "minigun": 6, "projectile": 7,
             "flamethrower": 8, "grenade": 9}
AIMED = {"single", "auto", "shotgun", "projectile"}
EXPLOSIVE = {"launcher": (5.0, 1800.0), "grenade": (6.0, 2200.0)}


# The weapons of the slots keep upgrading for far longer than their tables name, so a saving
# player meets an upgrade every level or two through level 30 instead of a weapon at its last
# level and coins piling up. The reward wheel's multiples pay on every coin collected since the
# game started, so a player who plays on for an hour meets windfalls of many levels' pay: the long
# tail of levels is what they buy. Its price rises steeply only up to what two late levels pay,
# then by a few percent a level, so the next upgrade after a windfall is in reach again soon and
# the tail lasts the richest player to level 30. The first GROWN_LEVELS past the table's
# own raise everything; the levels after them, up to SLOT_LEVELS in all, add a little attack and
# nothing else, so the tail does not run away (and the magazine, which the reload animation is
# cut for, stays as it was).
GROWN_LEVELS = 16
SLOT_LEVELS = 100
PRICE_GROWTH = 1.17
PRICE_CAP = 2000
TAIL_PRICE_GROWTH = 1.03
TAIL_ATTACK_GROWTH = 0.06


def slot_weapon(w):
    return bool(set(w[4]) & {0, 1, 2})


def upgrade_levels(w):
    return SLOT_LEVELS if slot_weapon(w) else w[12]


def attack_grow(w):
    """From level 20 the enemies gain health by the level (a walker's more than triples); a slot
    weapon's level growth term keeps its damage in step: about 0.15 of its attack a level."""
    return max(w[11], int(round(0.15 * w[8]))) if slot_weapon(w) else w[11]


def level_curve(levels_count, attack, ammo, grown_levels):
    """Attack, magazine and reload speed rise over the grown levels, then the attack alone rises;
    prices rise geometrically."""
    rows = []
    # a slot weapon's first upgrade costs less than the first two levels pay, so every player buys
    # one early
    base_price = (20 if levels_count > grown_levels else 60) + int(attack * 4)
    capped = 0
    for k in range(levels_count):
        grown = min(k, grown_levels - 1)
        grown_ammo = ammo if ammo <= 1 else ammo + int(round(ammo * 0.12 * grown))
        last = k == levels_count - 1
        coins = 0 if last else int(round(base_price * (PRICE_GROWTH ** k) / 10.0)) * 10
        if levels_count > grown_levels and coins > PRICE_CAP:
            coins = int(round(PRICE_CAP * (TAIL_PRICE_GROWTH ** capped) / 10.0)) * 10
            capped += 1
        diamond = 0 if last or k < levels_count - 3 else 10 * (k - levels_count + 4)
        grown_attack = attack * (1.0 + 0.2 * grown + TAIL_ATTACK_GROWTH * (k - grown))
        rows.append({"Level": k + 1, "Reload": round(1.0 + 0.09 * grown, 2), "Ammo": grown_ammo,
                     "Attack": round(grown_attack, 1), "Coins": coins, "Diamond": diamond})
    return rows


def weapon_levels_of(w):
    grown = w[12] + (GROWN_LEVELS if slot_weapon(w) else 0)
    return level_curve(upgrade_levels(w), w[8], w[9], grown)


def weapon_record(w):
    wid, name, prefab, kind, slots, unlock, coins, diamond, attack, ammo, reload, grow, lv, cross = w
    grow, lv = attack_grow(w), upgrade_levels(w)
    rec = {
        "ID": wid, "Name": name, "PrefabName": prefab,
        "HitActorName": FX + "effects_hit_blood", "HitActorLife": 1.5,
        "HitSceneName": FX + "effects_hit_dust", "HitSceneLife": 2.0,
        "CrossHair": cross, "Attack": float(attack), "LevelAttackGrow": grow, "SlotLimit": slots,
        "UnlockLevel": unlock, "Coins": coins, "Diamond": diamond, "ReloadDuration": reload,
        "IsAimFire": kind in AIMED, "ReloadOneByOne": kind == "shotgun",
        "TypeId": KIND_TYPE[kind], "HolderName": "RightHand", "HaveFullAuto": kind in ("auto", "minigun"),
        "MeleeType": 1 if kind == "melee" else 0, "BodyHorivontalOffset": 0.0, "BodyVerticalOffset": 0.0,
        "BulletName": FX + "effects_bullet",
        "MuzzleName": "" if kind in ("melee", "grenade") else FX + "effects_muzzle",
        "FireCount": 1,
    }
    if kind == "shotgun":
        # one start point per round left, so a reload from any count looks right
        max_ammo = weapon_levels_of(w)[-1]["Ammo"]
        rec["ReloadAnimationPercent"] = [round(i / float(max_ammo), 3) for i in range(max_ammo)]
    if kind in EXPLOSIVE or wid == "1054":
        radius, force = EXPLOSIVE.get(kind, (7.0, 2600.0))
        rec.update({"HitExplodeName": FX + "effects_explode", "HitExplodeLife": 2.5, "ExplodeRadius": radius,
                    "ExplodeForce": force})
    return rec


def weapons():
    out = [weapon_record(w) for w in WEAPONS]
    for wid, name, attack, grow, radius, force, effect in BLASTS:
        out.append({"ID": wid, "Name": name, "PrefabName": "", "Attack": float(attack), "LevelAttackGrow": grow,
                    "IsAimFire": False, "HitExplodeName": effect, "HitExplodeLife": 3.0, "ExplodeRadius": radius,
                    "ExplodeForce": force})
    return out


def weapon_levels():
    return {w[0]: weapon_levels_of(w) for w in WEAPONS}


def readme(tables):
    """assets/Datas/README.md: the resource and anchor names the tables use, for the content issues."""
    out = ["# Data tables", "",
           "Written by `tools/gen_tables.py` (edit the generator, then run `python3 tools/gen_tables.py`;",
           "`--check` tells whether the files are current). Loaded once per process by `GameDataLoader`;",
           "a fault stops loading with the file and the record named.", "",
           "## Names the tables use", "",
           'Battle set anchors (children of "AnchorPoints"): ground spawn points "201" to "214"',
           '("201"-"207" far row left to right, "208"-"211" middle row left to right, "212" left flank,',
           '"213" right flank, "214" far centre behind cover); air-drop points "215", "216", "233"-"236"',
           "(configuration `AirDropAnchorIds`).", "",
           'Scenes: "Scenes_01" ... "Scenes_18" (`ScenePrefabPath`, also the scene id).', "",
           'Enemies ("Avatars/" + Prefab; type "212" may also spawn shrunken as "Avatars/Zombie_Imp_s"):', "",
           "| id | Prefab | HP | HeadHP | Speed | ForceScale | boss |", "|---|---|---|---|---|---|---|"]
    for aid, a in tables["Actors"].items():
        out.append("| %s | %s | %g | %g | %g | %g | %s |" % (aid, a["Prefab"], a["HP"], a["HeadHP"], a["Speed"],
                                                       a["ForceScale"], "yes" if a["IsBoss"] else ""))
    out += ["", 'Weapons ("Weapons/" + PrefabName; the model\'s own flags select its kind):', "",
            "| id | name | PrefabName | kind | slots | unlock level | crosshair |", "|---|---|---|---|---|---|---|"]
    for w in WEAPONS:
        out.append("| %s | %s | %s | %s | %s | %d | %s |" % (w[0], w[1], w[2], w[3], ", ".join(map(str, w[4])), w[5],
                                                          w[13]))
    effects = sorted({v for w in tables["Weapons"] for v in w.values() if isinstance(v, str) and v.startswith(FX)})
    out += ["", "Slot 3 is the temporary-weapon slot: the pickups carry the weapon ids 1052 (flamethrower), 1053",
            "(hand grenade) and 1054 (rocket launcher). Slot 4 is the super-fire slot, weapon 1081.", "",
            "Blast records (no slot, no levels): 666 continue blast, 667 explosive barrel, 668 bomb zombie.", "",
            "Effects: " + ", ".join('"%s"' % e for e in effects) + ".", "",
            'Crosshairs ("UIPrefab/CrossHair/" + id): "1001" dot, "1002" ring, "1003" wide spread, "1004" scope.',
            ""]
    return "\n".join(out)

# ------------------------------------------------------------------ main ----


def tables():
    rng = random.Random(20190628)
    return {
        "SceneData": scenes(),
        "Actors": actors(),
        "Levels": levels(rng),
        "Boss": boss_layouts(rng),
        "Weapons": weapons(),
        "WeaponLvUp": weapon_levels(),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--out", default=OUT_DIR, help="output folder")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    stale = []
    content = tables()
    files = {name + ".json": json.dumps(value, indent=1) + "\n" for name, value in content.items()}
    files["README.md"] = readme(content)
    for name, text in files.items():
        path = os.path.join(args.out, name)
        if args.check:
            old = open(path).read() if os.path.exists(path) else ""
            if old != text:
                stale.append(path)
            continue
        with open(path, "w") as f:
            f.write(text)
    if stale:
        print("out of date: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
