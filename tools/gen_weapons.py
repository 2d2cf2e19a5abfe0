#!/usr/bin/env python3
"""Writes the player's weapons to assets/ as text: the first-person weapon models
under "Weapons/" (one per record of Datas/Weapons.json with a model name), their
animator controllers, the projectiles and casings they create, the crosshairs
under "UIPrefab/CrossHair/" and the weapon and super-fire sounds.

    python3 tools/gen_weapons.py            # writes the files
    python3 tools/gen_weapons.py --check    # exits 1 when the files differ from the output

A model is a pair of arms holding a gun, both built from primitives, the gun's
silhouette telling the kinds apart (pistol, revolver, rifle, sniper with its
scope, shotgun, launcher with its fat tube, bow, minigun with its barrel ring,
flamethrower with its tank, melee blades and hammer, the hand grenade, the super
fire cannon). Every model carries the weapon component with its kind's flags, the
aim values, an animator with the states the weapon code follows (Draw, Idle, Fire,
Reload, and per kind Reload Close, Hold, Throw, Spin, Attack 1-3), a muzzle with
flash sprites and a light, and a fire point ("BulletSpawnPoint") at the barrel's end.

The model's own magazine size is the first level's "Ammo" of Datas/WeaponLvUp.json;
its reload clip lasts the record's "ReloadDuration", so a reload at speed 1 takes
what the shop shows. Output is deterministic.
"""
import asset_writer
import json
import math
import os
import sys

from prefab_nodes import node, part, r3, renderer
from weapon_models import SUPER_FIRES, arms_parts, gun_parts

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

OUT = {}

STEEL = "#737A84"
DARK = "#464A52"
WOOD = "#7A4A2A"
BRASS = "#C8A040"


def emit(path, obj):
    OUT[path] = json.dumps(obj, indent=1, ensure_ascii=False) + "\n"


def load(name):
    with open(os.path.join(ASSETS, "Datas", name + ".json"), encoding="utf-8") as f:
        return json.load(f)

# ----------------------------------------------------------------- kinds ----


def kind_of(w):
    p = w["PrefabName"]
    if p.startswith("Melee_"):
        return "melee"
    if p.startswith("Shotgun_"):
        return "shotgun"
    if p.startswith("GrenadeLauncher_"):
        return "launcher"
    if p.startswith(("Crossbow_", "Bow_")) or p == "Temp_RocketLauncher":
        return "projectile"
    if p == "Temp_HandGrenade":
        return "grenade"
    if p == "Temp_Flamethrower":
        return "flamethrower"
    if p.startswith("Minigun_"):
        return "minigun"
    return "gun"


# Shots per second of the rate-limited shots, by model.
FIRE_RATE = {
    "Pistol_P9": 4.0, "Revolver_Bulldog": 2.2, "Pistol_HandCannon": 1.8, "SMG_Viper": 11.0,
    "MachinePistol_Stinger": 13.0, "Pistol_Marshal": 6.0, "Rifle_Ranch": 1.6, "Carbine_Scout": 8.0,
    "Rifle_Warden": 6.5, "Sniper_Longshot": 0.9, "LMG_Brick": 9.0, "Minigun_Buzzsaw": 16.0,
    "GrenadeLauncher_Thumper": 1.2, "GrenadeLauncher_Drum": 1.6, "Shotgun_Coach": 1.4, "Shotgun_Pump": 1.1,
    "Shotgun_Riot": 3.0, "SuperFire_Cannon": 8.0, "Melee_Machete": 2.0, "Melee_Knife": 3.0,
    "Melee_Katana": 2.2, "Melee_Sledgehammer": 1.1,
}
SOUND = {
    "Pistol_P9": "pistol", "Revolver_Bulldog": "revolver", "Pistol_HandCannon": "revolver", "SMG_Viper": "smg",
    "MachinePistol_Stinger": "smg", "Pistol_Marshal": "pistol", "Rifle_Ranch": "rifle", "Carbine_Scout": "rifle",
    "Rifle_Warden": "rifle", "Sniper_Longshot": "sniper", "LMG_Brick": "rifle", "Minigun_Buzzsaw": "minigun",
    "GrenadeLauncher_Thumper": "launcher", "GrenadeLauncher_Drum": "launcher", "Shotgun_Coach": "shotgun",
    "Shotgun_Pump": "shotgun", "Shotgun_Riot": "shotgun", "SuperFire_Cannon": "rifle", "Crossbow_Hunter": "bow",
    "Bow_Recurve": "bow", "Temp_RocketLauncher": "rocket", "Temp_HandGrenade": "throw",
    "Temp_Flamethrower": "flame_loop", "Melee_Machete": "swing", "Melee_Knife": "swing", "Melee_Katana": "swing",
    "Melee_Sledgehammer": "swing",
}
PROJECTILE = {"GrenadeLauncher_Thumper": "LauncherGrenade", "GrenadeLauncher_Drum": "LauncherGrenade",
              "Crossbow_Hunter": "Bolt", "Bow_Recurve": "Arrow", "Temp_RocketLauncher": "Rocket",
              "Temp_HandGrenade": "HandGrenade"}

# ---------------------------------------------------------------- models ----
# The guns and the arms holding them are built in weapon_models.py.


# Where each family is held (see weapon_prefab). The sniper's view is narrower (40 degrees), so it
# is held farther out to stand where the others do; the tall ones (the rocket tube, the minigun, the
# launchers, the flamethrower, the super fire cannon) ride lower; the wide crossbow and the tall bow
# stand nearer the middle, and the small handguns a little.
HELD = {"default": (0.16, -0.4, 1.8), "pistol": (0.14, -0.4, 1.8), "rocket": (0.12, -0.52, 2.0), "minigun": (0.12, -0.5, 1.8),
        "launcher": (0.14, -0.46, 1.8), "flamethrower": (0.12, -0.5, 1.8), "cannon": (0.14, -0.46, 1.8),
        "crossbow": (0.1, -0.5, 1.8), "bow": (0.12, -0.4, 2.0), "Sniper_Longshot": (0.08, -0.46, 2.4)}


def family_of(prefab):
    """The family whose hold (and look) the model shares."""
    for prefix, family in (("Pistol_", "pistol"), ("Revolver_", "pistol"), ("MachinePistol_", "pistol"),
                           ("SMG_", "smg"), ("Rifle_", "rifle"), ("Carbine_", "rifle"), ("Sniper_", "rifle"),
                           ("LMG_", "rifle"), ("Minigun_", "minigun"), ("Shotgun_", "shotgun"),
                           ("GrenadeLauncher_", "launcher"), ("Temp_RocketLauncher", "rocket"),
                           ("Crossbow_", "crossbow"), ("Bow_", "bow"), ("Temp_Flamethrower", "flamethrower"),
                           ("Melee_", "melee"), ("Temp_HandGrenade", "grenade"), ("SuperFire_", "cannon")):
        if prefab.startswith(prefix):
            return family
    raise SystemExit("gen_weapons: no family for " + prefab)


# -------------------------------------------------------------- animation ----

GUN_REST = (0.0, 0.0, 0.0)


def rot_keys(path, keys):
    return {"path": path, "rotation": [[t] + r3(e) for t, e in keys]}


def pos_keys(path, keys):
    return {"path": path, "position": [[t] + r3(p) for t, p in keys]}


def clip(name, length, loop, bones, events=None):
    c = {"name": name, "length": round(length, 4), "loop": loop, "bones": bones}
    if events:
        c["events"] = events
    return c


def draw_clip():
    return clip("Draw", 0.35, False, [rot_keys("Rig", [(0, (40, 0, 0)), (0.35, (0, 0, 0))]),
                                      pos_keys("Rig", [(0, (0, -0.15, 0)), (0.35, (0, 0, 0))])])


def idle_clip():
    return clip("Idle", 2.0, True, [pos_keys("Rig", [(0, (0, 0, 0)), (1.0, (0, -0.006, 0)), (2.0, (0, 0, 0))])])


def fire_clip(length, kick):
    # The kick pushes the gun straight back: shots leave along the muzzle's direction,
    # which must stay on the aim line while the clip plays.
    return clip("Fire", length, False, [
        pos_keys("Rig/Gun", [(0, GUN_REST), (length * 0.25, (0, 0.004 * kick, -0.05 * kick)), (length, GUN_REST)])])


def reload_clip(length, insert_points=0):
    # Down, the magazine out and back in, up again; one-by-one reloads insert a
    # round at each of `insert_points` evenly spaced points (their start points
    # come from the weapon record's ReloadAnimationPercent).
    bones = [rot_keys("Rig", [(0, (0, 0, 0)), (length * 0.15, (25, -10, 15)), (length * 0.85, (25, -10, 15)),
                              (length, (0, 0, 0))]),
             pos_keys("Rig/Gun/Mag", [(0, (0, 0, 0)), (length * 0.3, (0, -0.25, 0)), (length * 0.6, (0, -0.25, 0)),
                                      (length * 0.75, (0, 0, 0)), (length, (0, 0, 0))])]
    events = None
    if insert_points:
        events = [{"time": round(length * (i + 0.5) / insert_points, 4), "function": "AddOneAmmo"}
                  for i in range(insert_points)]
        bones = [rot_keys("Rig", [(0, (0, 0, 0)), (length * 0.1, (15, -5, 10)), (length * 0.95, (15, -5, 10)),
                                  (length, (0, 0, 0))])]
    return clip("Reload", length, False, bones, events)


def state(name, c, loop=None, speed=None):
    s = {"name": name, "clip": c}
    if loop is not None:
        s["loop"] = loop
    if speed is not None:
        s["speed"] = speed
    return s


def exit_to(frm, to, exit_time=1.0, duration=0.0):
    return {"from": frm, "to": to, "hasExitTime": True, "exitTime": exit_time, "duration": duration}


def on(frm, to, param, mode="If", duration=0.05, threshold=None):
    cond = {"parameter": param, "mode": mode}
    if threshold is not None:
        cond["threshold"] = threshold
    return {"from": frm, "to": to, "conditions": [cond], "duration": duration}


def controller(w, kind, magazine):
    p = w["PrefabName"]
    params = [{"name": "Shoot", "type": "Trigger"}, {"name": "Hold", "type": "Trigger"},
              {"name": "Throw", "type": "Trigger"}, {"name": "isAiming", "type": "Bool"},
              {"name": "Spin Up", "type": "Bool"}]
    params += [{"name": "Attack %d" % i, "type": "Trigger"} for i in (1, 2, 3)]
    rate = FIRE_RATE.get(p, 2.0)
    states = [state("Draw", draw_clip()), state("Idle", idle_clip())]
    trans = [exit_to("Draw", "Idle")]
    reload_len = float(w.get("ReloadDuration", 1.5))
    if kind in ("gun", "shotgun", "launcher", "minigun", "flamethrower", "projectile"):
        # Every gun is paced by its fire rate (see "automaticFire" below); the kick stays shorter.
        fire_len = min(0.7 / rate, 0.35)
        kick = 2.2 if kind in ("shotgun", "launcher") else (0.5 if kind == "minigun" else 1.0)
        states.append(state("Fire", fire_clip(fire_len, kick)))
        trans.append(exit_to("Fire", "Idle"))
        one_by_one = bool(w.get("ReloadOneByOne"))
        points = len(w.get("ReloadAnimationPercent") or []) if one_by_one else 0
        states.append(state("Reload", reload_clip(reload_len, points)))
        trans.append(exit_to("Reload", "Idle"))
        if one_by_one:
            states.append(state("Reload Close", clip("Reload Close", 0.25, False, [
                rot_keys("Rig", [(0, (15, -5, 10)), (0.25, (0, 0, 0))])])))
            trans.append(exit_to("Reload Close", "Idle"))
    if kind == "minigun":
        # Shots while spinning go through the "Shoot" trigger (isAiming), so the barrels keep turning.
        params[3]["default"] = True
        spin = clip("Spin", 0.2, True, [rot_keys("Rig/Gun", [(0, (0, 0, 0)), (0.1, (0, 0, 1.5)), (0.2, (0, 0, 0))])])
        states += [state("Spin Up Start", clip("Spin Up Start", 0.5, False, [
            pos_keys("Rig/Gun", [(0, GUN_REST), (0.5, (0, 0, -0.01))])])), state("Spin", spin)]
        trans += [on("Idle", "Spin Up Start", "Spin Up"), exit_to("Spin Up Start", "Spin"),
                  on("Spin", "Idle", "Spin Up", "IfNot", 0.2), on("Spin Up Start", "Idle", "Spin Up", "IfNot", 0.1)]
    if kind in ("grenade", "projectile"):
        hold = clip("Hold", 0.5, True, [pos_keys("Rig", [(0, (0, 0.02, -0.05)), (0.25, (0, 0.025, -0.06)),
                                                         (0.5, (0, 0.02, -0.05))])])
        states.append(state("Hold", hold))
        trans.append(on("Idle", "Hold", "Hold"))
        if kind == "grenade":
            throw = clip("Throw", 0.6, False, [rot_keys("Rig", [(0, (-30, 0, 0)), (0.2, (40, 0, 0)), (0.6, (0, 0, 0))])],
                         [{"time": 0.2, "function": "GrenadeThrow"}, {"time": 0.22, "function": "StartHideGrenadeTimer"}])
            states.append(state("Throw", throw))
            trans += [on("Hold", "Throw", "Throw"), exit_to("Throw", "Idle")]
        else:
            release = clip("Release", 0.2, False, [pos_keys("Rig/Gun", [(0, (0, 0, -0.05)), (0.2, GUN_REST)])])
            states.append(state("Release", release))
            trans += [on("Hold", "Release", "Shoot"), exit_to("Release", "Idle")]
    if kind == "melee":
        heavy = p == "Melee_Sledgehammer"
        swing_len = 0.8 if heavy else 0.4
        swings = {1: ((-20, 60, 20), (30, -60, -20)), 2: ((-60, 0, 0), (50, 0, 0)), 3: ((-10, -60, -30), (20, 60, 30))}
        for i, (a, b) in swings.items():
            c = clip("Attack %d" % i, swing_len, False, [rot_keys("Rig", [(0, (0, 0, 0)), (swing_len * 0.3, a),
                                                                         (swing_len * 0.6, b), (swing_len, (0, 0, 0))])],
                     [{"time": round(swing_len * 0.5, 4), "function": "MeleeStrike"}])
            states.append(state("Attack %d" % i, c))
            trans += [on("Idle", "Attack %d" % i, "Attack %d" % i), exit_to("Attack %d" % i, "Idle")]
    return {"parameters": params, "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Draw",
                                              "states": states, "transitions": trans}]}

# ------------------------------------------------------------ model parts ----


MUZZLE_SIDE = "Weapons/Muzzle/FlashSide"
MUZZLE_FRONT = "Weapons/Muzzle/FlashFront"


def write_muzzle_sprites():
    # A tongue of flame seen from the side (hot white core, orange edge, soft glow) and a star seen
    # from the front; both fade out at their edges so no quad outline shows.
    glow = {"type": "radialGradient", "center": [32, 32], "innerRadius": 4, "radius": 31,
            "innerColor": "#FFE6A6C0", "color": "#FF9A3000"}
    emit(MUZZLE_SIDE + ".sprite", {"width": 64, "height": 64, "shapes": [
        glow,
        {"type": "polygon", "points": [[2, 32], [20, 22], [40, 26], [62, 32], [40, 38], [20, 42]],
         "color": "#FFB04AE0"},
        {"type": "polygon", "points": [[6, 32], [22, 27], [44, 31], [22, 37]], "color": "#FFF6D8FF"}]})
    star = [[32 + r * c, 32 + r * s] for r, c, s in
            [(30 if i % 2 == 0 else 9, math.cos(i * 0.3927), math.sin(i * 0.3927))
             for i in range(16)]]
    emit(MUZZLE_FRONT + ".sprite", {"width": 64, "height": 64, "shapes": [
        glow, {"type": "polygon", "points": [[round(x, 1), round(y, 1)] for x, y in star], "color": "#FFC060E0"},
        {"type": "circle", "center": [32, 32], "radius": 8, "color": "#FFF8E0FF"}]})


def muzzle_nodes(tip, kind, bore):
    side = lambda name, pos, rot: node(name, pos, rot, (0.16, 0.08, 1), active=False, comps=[
        {"type": "SpriteRenderer", "sprite": MUZZLE_SIDE, "pixelsPerUnit": 64, "color": [1.0, 0.9, 0.7, 1.0]}])
    nodes = [node("BulletSpawnPoint", (0, bore, tip)),
             side("MuzzleSideL", (-0.03, bore, tip + 0.03), (0, 90, 0)),
             side("MuzzleSideR", (0.03, bore, tip + 0.03), (0, -90, 0)),
             side("MuzzleTop", (0, bore + 0.03, tip + 0.03), (90, 0, 0)),
             node("MuzzleFront", (0, bore, tip + 0.01), (0, 180, 0), (0.12, 0.12, 1), active=False,
                  comps=[{"type": "SpriteRenderer", "sprite": MUZZLE_FRONT, "pixelsPerUnit": 64,
                          "color": [1.0, 0.92, 0.75, 1.0]}]),
             # A short light at the muzzle: it lights the gun, the hands and the ground near them.
             node("FlashLight", (0, bore + 0.015, tip + 0.12), comps=[{"type": "Light", "color": [1.0, 0.8, 0.5, 1.0],
                                                                   "intensity": 2.4, "lightType": "Point",
                                                                   "range": 6.0}]),
             node("SpriteA", (0, 0, 0), active=False, comps=[{"type": "SpriteRenderer", "sprite": MUZZLE_SIDE,
                                                               "color": [1.0, 0.9, 0.7, 1.0]}]),
             node("SpriteB", (0, 0, 0), active=False, comps=[{"type": "SpriteRenderer", "sprite": MUZZLE_SIDE,
                                                               "color": [1.0, 0.75, 0.5, 0.95]}])]
    smoke_color = "#B0B0B080" if kind != "flamethrower" else "#FF8A30FF"
    smoke = {"type": "ParticleSystem", "playOnAwake": False, "looping": kind == "flamethrower",
             "simulationSpace": "World", "material": {"color": "#FFFFFF", "shading": "unlit", "transparent": True},
             "duration": 0.5, "startLifetime": [0.3, 0.6] if kind != "flamethrower" else [0.4, 0.7],
             "startSpeed": [0.3, 0.8] if kind != "flamethrower" else [9, 13],
             "startSize": [0.05, 0.12] if kind != "flamethrower" else [0.3, 0.9], "startColor": smoke_color,
             "rateOverTime": 0 if kind != "flamethrower" else 90, "shape": "Cone", "shapeRadius": 0.02,
             "shapeAngle": 10, "gravityModifier": -0.05 if kind != "flamethrower" else -0.2,
             "colorOverLifetime": [smoke_color, smoke_color[:7] + "00"],
             "blendMode": "Alpha" if kind != "flamethrower" else "Additive"}
    if kind != "flamethrower":
        smoke["bursts"] = [{"time": 0.0, "count": 4}]
    nodes.append(node("Smoke", (0, bore, tip + 0.04), comps=[smoke]))
    if kind in ("gun", "minigun"):
        # A tracer: one hot streak that leaves the muzzle along the shot and burns out down range.
        nodes.append(node("Tracer", (0, bore, tip + 0.05), comps=[{
            "type": "ParticleSystem", "playOnAwake": False, "looping": False, "simulationSpace": "World",
            "material": {"color": "#FFFFFF", "shading": "unlit", "transparent": True},
            "duration": 0.1, "startLifetime": [0.07, 0.09], "startSpeed": [140, 160], "startSize": [0.07, 0.09],
            "startColor": "#FFE7A0FF", "colorOverLifetime": ["#FFE7A0FF", "#FFB04A00"], "rateOverTime": 0,
            "bursts": [{"time": 0.0, "count": 1}], "shape": "Cone", "shapeRadius": 0.0, "shapeAngle": 0.5,
            "blendMode": "Additive"}]))
    return nodes


def in_hand(kind, p):
    if kind == "grenade":
        return node("InHand", (0.02, 0.0, 0.04), comps=[renderer([
            part("Sphere", (0, 0, 0), (0.07, 0.09, 0.07), "#4A5A30"),
            part("Box", (0, 0.055, 0), (0.025, 0.03, 0.025), STEEL)])])
    if p == "Temp_RocketLauncher":
        return node("InHand", (0, 0.09, 0.53), comps=[renderer([
            part("Cone", (0, 0, 0.03), (0.08, 0.08, 0.08), "#8A9A5A", (90, 0, 0))])])
    if kind == "projectile":
        return node("InHand", (0, 0.074 if p == "Crossbow_Hunter" else 0.0, 0.2), comps=[renderer([
            part("Cylinder", (0, 0, 0), (0.008, 0.2, 0.008), "#6A4A2A", (90, 0, 0)),
            part("Cone", (0, 0, 0.2), (0.02, 0.03, 0.02), STEEL, (90, 0, 0))])])
    return None


def weapon_prefab(w, magazine, super_fire=None):
    p = w["PrefabName"]
    kind = kind_of(w)
    parts, mag, tip, bore = gun_parts(p, super_fire)
    gun_children = [node("Mag", comps=[renderer(mag)])] if mag else []
    hand = in_hand(kind, p)
    if hand:
        gun_children.append(hand)
    gun_children.append(node("CasingPoint", (0.04, 0.06, 0.05), (0, 90, 0)))
    gun_children += muzzle_nodes(tip, kind, bore)
    gun = node("Gun", comps=[renderer(parts)] if parts else None, children=gun_children)
    arms = node("Arms", comps=[renderer(arms_parts(family_of(p)))])
    trail = node("Trail", (0, 0, 0.4), active=False, comps=[renderer([
        part("Box", (0, 0, 0), (0.01, 0.3, 0.5), "#FFFFFF")], shading="unlit")]) if kind == "melee" else None
    rig_children = [gun, arms] + ([trail] if trail else [])
    rate = FIRE_RATE.get(p, 2.0)
    g = "Rig/Gun/"
    arm = {"type": "ArmControllerScript", "ammo": magazine, "fireRate": rate,
           # Aimed fire keeps the tap input set while the aim is on a target, and taps are not
           # rate-limited: with the tap path off, guns, shotguns and launchers fire through the
           # hold path only, at their fire rate, without double shots.
           "automaticFire": kind in ("gun", "shotgun", "launcher"),
           "bulletDistance": 12 if kind == "flamethrower" else 500, "bulletForce": 20 if kind != "shotgun" else 6,
           "isMeleeWeapon": kind == "melee", "useShotgunSpread": kind == "shotgun",
           "spreadSize": 1.4 if p != "Shotgun_Coach" else 1.8, "pellets": 10 if p != "Shotgun_Coach" else 14,
           "projectileWeapon": kind == "projectile", "grenadeLauncher": kind == "launcher",
           "grenade": kind == "grenade", "flamethrower": kind == "flamethrower", "minigun": kind == "minigun",
           "superFire": p == "SuperFire_Cannon", "reloadTime": 0.35, "showGrenadeTimer": 0.75,
           "bulletSpawnPoint": g + "BulletSpawnPoint", "mainAudioSource": ".:AudioSource",
           "shootSound": "Sounds/Weapons/" + SOUND.get(p, "pistol"), "reloadSound": "Sounds/Weapons/reload",
           "useMuzzleflash": kind in ("gun", "shotgun", "launcher", "minigun"),
           "sideMuzzle": [g + "MuzzleSideL", g + "MuzzleSideR"], "topMuzzle": [g + "MuzzleTop"],
           "frontMuzzle": [g + "MuzzleFront"],
           "muzzleflashSideSprites": [g + "SpriteA:SpriteRenderer", g + "SpriteB:SpriteRenderer"],
           "useLightFlash": kind in ("gun", "shotgun", "launcher", "minigun", "flamethrower"),
           "lightFlash": g + "FlashLight:Light", "playSmoke": kind in ("gun", "shotgun", "launcher"),
           "smokeParticles": g + "Smoke:ParticleSystem",
           "playTracers": kind in ("gun", "minigun"),
           "bulletTracerParticles": g + "Tracer:ParticleSystem" if kind in ("gun", "minigun") else None,
           "casingOnReload": kind == "gun" and p.startswith("Revolver_"), "casingDelay": 0.3,
           "casingPrefab": "Weapons/Casings/" + ("Shell" if kind == "shotgun" else "Brass"),
           "casingSpawnPoints": [g + "CasingPoint"],
           "hasBulletInMag": bool(mag), "bulletInMag": [g + "Mag"] if mag else [], "enableBulletTimer": 0.6,
           "metalImpactPrefab": "Weapons/Impacts/Metal", "metalImpactStaticPrefab": "Weapons/Impacts/Metal",
           "woodImpactPrefab": "Weapons/Impacts/Wood", "woodImpactStaticPrefab": "Weapons/Impacts/Wood",
           "concreteImpactPrefab": "Weapons/Impacts/Concrete",
           "concreteImpactStaticPrefab": "Weapons/Impacts/Concrete",
           "dirtImpactPrefab": "Weapons/Impacts/Dirt", "dirtImpactStaticPrefab": "Weapons/Impacts/Dirt"}
    if kind == "melee":
        arm["weaponTrail"] = "Rig/Trail"
    if p in PROJECTILE:
        arm["projectile"] = "Weapons/Projectiles/" + PROJECTILE[p]
    if hand:
        arm["currentProjectile"] = g + "InHand"
    # Where the model is held, in the camera's axes (the model sits at half of it): right of the
    # centre and above the slot row, left of the thumb's buttons (reload, AUTO, the ammo count beside
    # them), so no control and no text sits on the gun; the forearms leave the screen at its bottom.
    held = HELD.get(p) or HELD.get(family_of(p), HELD["default"])
    aim = {"type": "AimScript", "aimSpeed": 6.5, "moveSpeed": 15,
           "defaultPosition": r3(held), "fovSpeed": 3,
           "defaultFov": 40 if p == "Sniper_Longshot" else 60}
    comps = [arm, aim, {"type": "Animator", "controller": "Weapons/Animator/" + p, "speed": 1},
             {"type": "AudioSource", "loop": False, "playOnAwake": False}]
    return node(p, comps=comps, children=[node("Rig", children=rig_children)])

# ------------------------------------------------------------- projectiles ---

# Rockets and grenades sound the blast every explosion shares (tools/gen_sounds.py).
BLAST_SOUND = "Sounds/Events/blast"


def projectile_prefabs():
    layer = "Bullet"
    rocket = node("Rocket", layer=layer, comps=[
        {"type": "Rigidbody", "mass": 1, "useGravity": False, "drag": 0},
        {"type": "CapsuleCollider", "radius": 0.08, "height": 0.5, "direction": 2},
        {"type": "ProjectileScript", "force": 1800, "despawnTime": 8, "radius": 7, "power": 1600,
         "isArrow": False, "ExplosionSoundClip": BLAST_SOUND},
        renderer([part("Cylinder", (0, 0, 0), (0.08, 0.22, 0.08), "#8A9A5A", (90, 0, 0)),
                  part("Cone", (0, 0, 0.26), (0.08, 0.08, 0.08), "#8A9A5A", (90, 0, 0)),
                  part("Box", (0, 0, -0.2), (0.2, 0.02, 0.06), DARK)])],
        children=[node("Trail", (0, 0, -0.25), comps=[{
            "type": "ParticleSystem", "playOnAwake": True, "looping": True, "simulationSpace": "World",
            "material": {"color": "#FFFFFF", "shading": "unlit", "transparent": True}, "duration": 1.0,
            "startLifetime": [0.3, 0.6], "startSpeed": [0.2, 0.6], "startSize": [0.15, 0.35],
            "startColor": "#FFB050FF", "rateOverTime": 60, "shape": "Point", "gravityModifier": -0.1,
            "colorOverLifetime": ["#FFB050FF", "#80808060", "#60606000"], "blendMode": "Alpha"}])])
    grenade_shell = node("LauncherGrenade", layer=layer, comps=[
        {"type": "Rigidbody", "mass": 1, "useGravity": True, "drag": 0.05},
        {"type": "SphereCollider", "radius": 0.07},
        {"type": "ProjectileScript", "force": 1300, "despawnTime": 8, "radius": 5, "power": 1400,
         "isArrow": False, "ExplosionSoundClip": BLAST_SOUND},
        renderer([part("Sphere", (0, 0, 0), (0.12, 0.12, 0.16), "#5A6A3A"),
                  part("Cylinder", (0, 0, -0.05), (0.1, 0.03, 0.1), BRASS, (90, 0, 0))])])
    arrow = lambda name, length, color: node(name, layer=layer, comps=[
        {"type": "Rigidbody", "mass": 0.2, "useGravity": True, "drag": 0},
        {"type": "CapsuleCollider", "radius": 0.03, "height": length, "direction": 2},
        {"type": "ProjectileScript", "force": 900 if name == "Arrow" else 1100, "despawnTime": 6, "radius": 1.5,
         "power": 400, "isArrow": True, "ExplosionSoundClip": "Sounds/impact"},
        renderer([part("Cylinder", (0, 0, 0), (0.012, length / 2, 0.012), color, (90, 0, 0)),
                  part("Cone", (0, 0, length / 2 + 0.03), (0.03, 0.04, 0.03), STEEL, (90, 0, 0)),
                  part("Box", (0, 0, -length / 2), (0.05, 0.002, 0.08), "#E04030")])])
    hand = node("HandGrenade", layer=layer, comps=[
        {"type": "Rigidbody", "mass": 0.5, "useGravity": True, "drag": 0.1, "angularDrag": 0.5},
        {"type": "SphereCollider", "radius": 0.08},
        {"type": "GrenadeScript", "grenadeTimer": 2.2, "radius": 6, "power": 1800, "minimumForce": 260,
         "maximumForce": 320, "impactSound": "Sounds/Weapons/bounce", "ExplosionSoundClip": BLAST_SOUND},
        renderer([part("Sphere", (0, 0, 0), (0.14, 0.18, 0.14), "#4A5A30"),
                  part("Box", (0, 0.1, 0), (0.05, 0.05, 0.05), STEEL)])])
    emit("Weapons/Projectiles/Rocket.prefab", rocket)
    emit("Weapons/Projectiles/LauncherGrenade.prefab", grenade_shell)
    emit("Weapons/Projectiles/Arrow.prefab", arrow("Arrow", 0.7, "#6A4A2A"))
    emit("Weapons/Projectiles/Bolt.prefab", arrow("Bolt", 0.45, "#3A3A3A"))
    emit("Weapons/Projectiles/HandGrenade.prefab", hand)


def casing_and_impact_prefabs():
    for name, color, size in (("Brass", BRASS, (0.012, 0.02, 0.012)), ("Shell", "#B02A20", (0.02, 0.035, 0.02))):
        emit("Weapons/Casings/%s.prefab" % name, node(name, layer="Bullet", comps=[
            {"type": "Rigidbody", "mass": 0.01, "useGravity": True, "drag": 0.2},
            {"type": "CapsuleCollider", "radius": size[0], "height": size[1] * 2, "direction": 1},
            renderer([part("Cylinder", (0, 0, 0), size, color)])]))
    for name, color in (("Metal", "#FFE0A0FF"), ("Wood", "#8A5A30FF"), ("Concrete", "#B0A8A0FF"),
                        ("Dirt", "#6A4A30FF")):
        emit("Weapons/Impacts/%s.prefab" % name, node(name, comps=[{
            "type": "ParticleSystem", "playOnAwake": True, "looping": False, "simulationSpace": "World",
            "material": {"color": "#FFFFFF", "shading": "unlit", "transparent": True}, "duration": 0.5,
            "startLifetime": [0.2, 0.5], "startSpeed": [1, 3], "startSize": [0.03, 0.08], "startColor": color,
            "rateOverTime": 0, "bursts": [{"time": 0, "count": 10}], "shape": "Cone", "shapeAngle": 35,
            "shapeRadius": 0.02, "gravityModifier": 0.8, "colorOverLifetime": [color, color[:7] + "00"],
            "blendMode": "Additive" if name == "Metal" else "Alpha"}]))

# -------------------------------------------------------------- crosshairs ---

SPRITES = "UIPrefab/CrossHair/Sprites/"


def sprite_files():
    emit(SPRITES + "Bar.sprite", {"width": 12, "height": 48, "shapes": [
        {"type": "roundedRect", "rect": [0, 0, 12, 48], "radius": 5, "color": "#FFFFFFFF"}]})
    emit(SPRITES + "Dot.sprite", {"width": 24, "height": 24, "shapes": [
        {"type": "circle", "center": [12, 12], "radius": 10, "color": "#FFFFFFFF"}]})
    emit(SPRITES + "Ring.sprite", {"width": 128, "height": 128, "shapes": [
        {"type": "ring", "center": [64, 64], "radius": 58, "thickness": 5, "color": "#FFFFFFFF"}]})
    emit(SPRITES + "KillX.sprite", {"width": 96, "height": 96, "shapes": [
        {"type": "polygon", "points": [[8, 16], [16, 8], [88, 80], [80, 88]], "color": "#FFFFFFFF"},
        {"type": "polygon", "points": [[80, 8], [88, 16], [16, 88], [8, 80]], "color": "#FFFFFFFF"}]})


def ui_node(name, pos, size, rot=0, sprite=None, color=(1, 1, 1, 1), active=None, extra=None):
    comps = [{"type": "RectTransform", "sizeDelta": list(size), "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
              "pivot": [0.5, 0.5]}]
    if sprite:
        comps.append({"type": "Image", "sprite": SPRITES + sprite, "color": list(color), "raycastTarget": False})
    comps += extra or []
    return node(name, (pos[0], pos[1], 0), (0, 0, rot), comps=comps, active=active)


def crosshair(cid, gap, bar, ring, dot, speeds):
    arms = []
    for i, (name, rot) in enumerate((("Up", 0), ("Left", 90), ("Down", 180), ("Right", 270))):
        a = math.radians(rot + 90)
        arms.append(ui_node(name, (round(math.cos(a) * gap, 2), round(math.sin(a) * gap, 2)), bar, rot, "Bar",
                            color=(1, 1, 1, 0.95)))
    kids = list(arms)
    images = [a["name"] for a in arms]
    if ring:
        kids.append(ui_node("Ring", (0, 0), (ring, ring), sprite="Ring", color=(1, 1, 1, 0.8)))
        images.append("Ring")
    if dot:
        kids.append(ui_node("Dot", (0, 0), (dot, dot), sprite="Dot"))
        images.append("Dot")
    kill_clip = "UIPrefab/CrossHair/Clips/CrossHairKill"
    kill = ui_node("KillMark", (0, 0), (90, 90), 0, "KillX", color=(1, 0.25, 0.2, 1))
    kill["transform"]["scale"] = [0, 0, 0]  # shown by the kill animation only
    kids.append(kill)
    handler = {"type": "CrossHairHandler", "ChangeScaleTransforms": ["Ring"] if ring else [],
               "ChangePositionTransforms": [a["name"] for a in arms],
               "ImgsOnAim": [n + ":Image" for n in images], "AnimationKill": ".:Animation",
               "EnlargeSpeed": speeds[0], "ShrinkSpeed": speeds[1], "MaxScale": speeds[2]}
    anim = {"type": "Animation", "playAutomatically": False, "clip": "CrossHairKill", "clips": [kill_clip]}
    root = node("CrossHair_" + cid, comps=[{"type": "RectTransform", "sizeDelta": [160, 160]}, handler, anim],
                children=kids)
    emit("UIPrefab/CrossHair/%s.prefab" % cid, root)


def crosshairs():
    sprite_files()
    emit("UIPrefab/CrossHair/Clips/CrossHairKill.clip", {"name": "CrossHairKill", "length": 0.45, "loop": False,
                                                        "bones": [{"path": "KillMark", "scale": [
                                                            [0, 0, 0, 0], [0.12, 1.3, 1.3, 1.3],
                                                            [0.3, 1.0, 1.0, 1.0], [0.45, 0, 0, 0]]}]})
    crosshair("1001", 22, (8, 26), 0, 10, (6, 3, 1.8))      # handguns and blades: a tight cross
    crosshair("1002", 30, (8, 34), 0, 8, (3, 2.5, 2.2))     # automatics: a wider cross that spreads
    crosshair("1003", 52, (10, 24), 110, 0, (8, 2, 1.5))    # shotguns and launchers: a ring with ticks
    crosshair("1004", 40, (5, 60), 40, 6, (10, 4, 1.3))     # rifles and bows: long thin lines

# ------------------------------------------------------------------ sounds ---


def env(a, d, s, r):
    return {"attack": a, "decay": d, "sustain": s, "release": r}


def shot(noise_len, low, high, lowpass, gain=1.2, seed=1, tail=0.2):
    return {"gain": gain, "layers": [
        {"type": "noise", "color": "white", "duration": noise_len, "volume": 1.0, "lowpass": lowpass, "seed": seed,
         "envelope": env(0.001, noise_len * 0.3, 0.25, noise_len * 0.6)},
        {"type": "tone", "wave": "sine", "frequency": high, "endFrequency": low, "duration": noise_len,
         "volume": 0.8, "envelope": env(0.001, 0.05, 0.3, 0.08)},
        {"type": "noise", "color": "brown", "start": 0.02, "duration": tail, "volume": 0.4, "lowpass": 900,
         "seed": seed + 1, "envelope": env(0.01, 0.08, 0.2, tail * 0.6)}]}


def sounds():
    w = "Sounds/Weapons/"
    emit(w + "pistol.sound", shot(0.14, 60, 220, 7000, seed=21))
    emit(w + "revolver.sound", shot(0.22, 40, 160, 5000, 1.3, seed=23, tail=0.35))
    emit(w + "smg.sound", shot(0.08, 80, 260, 8000, 1.0, seed=25, tail=0.08))
    emit(w + "rifle.sound", shot(0.16, 45, 200, 6500, 1.25, seed=27, tail=0.25))
    emit(w + "sniper.sound", shot(0.3, 30, 140, 4500, 1.4, seed=29, tail=0.6))
    emit(w + "shotgun.sound", shot(0.28, 35, 120, 3500, 1.4, seed=31, tail=0.45))
    emit(w + "minigun.sound", shot(0.05, 90, 300, 9000, 0.9, seed=33, tail=0.04))
    emit(w + "launcher.sound", {"gain": 1.1, "layers": [
        {"type": "tone", "wave": "square", "frequency": 110, "endFrequency": 50, "duration": 0.18, "volume": 0.6,
         "envelope": env(0.002, 0.05, 0.3, 0.1)},
        {"type": "noise", "color": "pink", "duration": 0.25, "volume": 0.6, "lowpass": 1500, "seed": 35,
         "envelope": env(0.005, 0.08, 0.3, 0.12)}]})
    emit(w + "rocket.sound", {"gain": 1.1, "layers": [
        {"type": "noise", "color": "white", "duration": 0.7, "volume": 0.8, "lowpass": 2500, "seed": 37,
         "envelope": env(0.02, 0.2, 0.5, 0.4)},
        {"type": "tone", "wave": "saw", "frequency": 90, "endFrequency": 200, "duration": 0.6, "volume": 0.3,
         "envelope": env(0.02, 0.2, 0.5, 0.3)}]})
    emit(w + "bow.sound", {"gain": 1.0, "layers": [
        {"type": "tone", "wave": "triangle", "frequency": 320, "endFrequency": 140, "duration": 0.18, "volume": 0.7,
         "envelope": env(0.001, 0.05, 0.2, 0.1)},
        {"type": "noise", "color": "white", "start": 0.01, "duration": 0.25, "volume": 0.4, "lowpass": 3000,
         "seed": 39, "envelope": env(0.01, 0.1, 0.2, 0.12)}]})
    emit(w + "throw.sound", {"gain": 0.9, "layers": [
        {"type": "noise", "color": "pink", "duration": 0.3, "volume": 0.6, "lowpass": 1800, "seed": 41,
         "envelope": env(0.05, 0.1, 0.3, 0.15)}]})
    emit(w + "bounce.sound", {"gain": 0.8, "layers": [
        {"type": "tone", "wave": "sine", "frequency": 900, "endFrequency": 600, "duration": 0.08, "volume": 0.6,
         "envelope": env(0.001, 0.03, 0.2, 0.04)}]})
    emit(w + "flame_loop.sound", {"gain": 0.9, "layers": [
        {"type": "noise", "color": "brown", "duration": 1.2, "volume": 1.0, "lowpass": 1200, "seed": 43,
         "envelope": env(0.05, 0.2, 0.9, 0.2)}]})
    emit(w + "swing.sound", {"gain": 0.9, "layers": [
        {"type": "noise", "color": "white", "duration": 0.25, "volume": 0.7, "lowpass": 2200, "seed": 45,
         "envelope": env(0.04, 0.08, 0.3, 0.1)}]})
    emit(w + "reload.sound", {"gain": 0.8, "layers": [
        {"type": "tone", "wave": "square", "frequency": 1400, "endFrequency": 900, "duration": 0.04, "volume": 0.4,
         "envelope": env(0.001, 0.02, 0.1, 0.02)},
        {"type": "tone", "wave": "square", "frequency": 1100, "endFrequency": 700, "start": 0.35, "duration": 0.05,
         "volume": 0.5, "envelope": env(0.001, 0.02, 0.1, 0.03)}]})
    # The super fires sound unlike each other: a deep boom, a double blast, a buzzing arc, a rising vortex.
    emit("Sounds/bigball.sound", {"gain": 1.3, "layers": [
        {"type": "tone", "wave": "sine", "frequency": 120, "endFrequency": 30, "duration": 0.5, "volume": 1.0,
         "envelope": env(0.005, 0.15, 0.5, 0.3)},
        {"type": "noise", "color": "brown", "duration": 0.5, "volume": 0.6, "lowpass": 700, "seed": 51,
         "envelope": env(0.005, 0.2, 0.3, 0.25)}]})
    emit("Sounds/Shoot1.sound", shot(0.3, 30, 110, 3000, 1.4, seed=53, tail=0.5))
    emit("Sounds/lightning_loop.sound", {"gain": 0.9, "layers": [
        {"type": "tone", "wave": "saw", "frequency": 240, "endFrequency": 260, "duration": 0.6, "volume": 0.5,
         "envelope": env(0.01, 0.1, 0.8, 0.1)},
        {"type": "noise", "color": "white", "duration": 0.6, "volume": 0.4, "lowpass": 6000, "seed": 55,
         "envelope": env(0.01, 0.1, 0.7, 0.1)}]})
    emit("Sounds/blackhole.sound", {"gain": 1.1, "layers": [
        {"type": "tone", "wave": "sine", "frequency": 40, "endFrequency": 180, "duration": 1.2, "volume": 0.8,
         "envelope": env(0.2, 0.3, 0.7, 0.4)},
        {"type": "noise", "color": "pink", "duration": 1.2, "volume": 0.4, "lowpass": 900, "seed": 57,
         "envelope": env(0.3, 0.3, 0.6, 0.4)}]})
    emit("Sounds/Hit1.sound", {"gain": 0.9, "layers": [
        {"type": "tone", "wave": "triangle", "frequency": 500, "endFrequency": 200, "duration": 0.1, "volume": 0.6,
         "envelope": env(0.001, 0.03, 0.2, 0.05)}]})

# -------------------------------------------------------------------- main ---


def generate():
    OUT.clear()
    write_muzzle_sprites()
    weapons = load("Weapons")
    levels = load("WeaponLvUp")
    for w in weapons:
        if not w.get("PrefabName"):
            continue
        entries = levels.get(w["ID"]) or []
        magazine = entries[0]["Ammo"] if entries else 10
        emit("Weapons/%s.prefab" % w["PrefabName"], weapon_prefab(w, magazine))
        emit("Weapons/Animator/%s.controller" % w["PrefabName"], controller(w, kind_of(w), magazine))
        if w["PrefabName"] == "SuperFire_Cannon":
            # One look per super fire, held while it is in force and drawn as its icon.
            for sf in SUPER_FIRES:
                emit("Weapons/%s/%s.prefab" % (w["PrefabName"], sf), weapon_prefab(w, magazine, sf))
    projectile_prefabs()
    casing_and_impact_prefabs()
    crosshairs()
    sounds()
    return dict(OUT)


def main():
    return asset_writer.run("gen_weapons", __doc__.splitlines()[0], generate, ASSETS)

if __name__ == "__main__":
    sys.exit(main())
