#!/usr/bin/env python3
"""Writes the 3D content of the battle to assets/ as text: prefabs, animator
controllers and clips.

    python3 tools/gen_content.py            # writes the files
    python3 tools/gen_content.py --check    # exits 1 when the files differ from the output

Everything is built from primitives (boxes, spheres, capsules, cylinders, cones)
in a low-poly flat-shaded style. The output is deterministic: the same tables give
the same files. The data tables drive it: every enemy model named by
assets/Datas/Actors.json gets a prefab and its shrunken variant "_s", every scene
record of SceneData.json a battle scene coloured after its fog, and every effect
path of Weapons.json a particle recipe.

Layout of the battle set (local coordinates of the battle scene; the scene and the
set are placed at the scene record's position): the player stands at the origin
looking along +Z; the defence gate runs across the road at z = 7; enemies spawn
35 to 52 units out and walk back towards the gate.

Enemy models: an animated skeleton of named bones ("Hips_jnt", "Spine_jnt",
"Spine_jnt 1", "Chest_jnt", "Neck_jnt", "Head_jnt", limbs) carrying the meshes,
then a separate physical ragdoll under "Ragdoll" whose bones carry the same names,
each with a Rigidbody, a collider and a joint to its parent bone. The ragdoll
bones are the body parts: the game's BodyPart component goes on them (see
GAME_COMPONENTS below).
"""
import asset_writer
import json
import math
import os
import random
import sys

from enemy_models import DEFAULT_LOOK, LOOKS, bone_meshes, head_parts
from prefab_nodes import hexc, mix, node, part, r3, renderer

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

COMMON_FX = "Effects/RawArts/common/"
PP_FX = "Effects/RawArts/pp/"

# Game component types that exist (registered by the game). The game's behaviour
# components (Actor, BodyPart, DefenseGate, the pickups ...) are written into the
# prefabs, with the per-model values below, only once their type is listed here:
# the prefab loader skips an unknown type with an error. Field names are the
# game's own; reference fields are relative paths inside the prefab.
GAME_COMPONENTS = {
    # enemies (battle/Actor, BodyPart, Shrink; battle/ActorRagdollAndIK) and their special kinds
    "Actor", "BodyPart", "ActorRagdollAndIK", "Shrink", "AddsustainingForce", "BalloonHandler", "ZombieBombHandler",
}


def game(type_name, **fields):
    """The game component as a list of zero or one entries, by GAME_COMPONENTS."""
    if type_name not in GAME_COMPONENTS:
        return []
    c = {"type": type_name}
    c.update(fields)
    return [c]

OUT = {}  # relative path -> text


def emit(path, obj):
    OUT[path] = json.dumps(obj, indent=1, ensure_ascii=False) + "\n"


def box_collider(size, center=(0, 0, 0), trigger=False):
    c = {"type": "BoxCollider", "size": r3(size), "center": r3(center)}
    if trigger:
        c["isTrigger"] = True
    return c


def nav_box(size, center=(0, 0, 0)):
    return {"type": "NavMeshSource", "shape": "Box", "size": r3(size), "center": r3(center)}


def load_table(name):
    with open(os.path.join(ASSETS, "Datas", name + ".json"), encoding="utf-8") as f:
        return json.load(f)

# ------------------------------------------------------------- skeleton ----

# (bone, parent, local position, humanoid name)
SKELETON = [
    ("Hips_jnt", "", (0, 1.0, 0), "Hips"),
    ("Spine_jnt", "Hips_jnt", (0, 0.1, 0), "Spine"),
    ("Spine_jnt 1", "Spine_jnt", (0, 0.14, 0), None),
    ("Chest_jnt", "Spine_jnt 1", (0, 0.14, 0), "Chest"),
    ("Neck_jnt", "Chest_jnt", (0, 0.22, 0), "Neck"),
    ("Head_jnt", "Neck_jnt", (0, 0.07, 0), "Head"),
    ("LeftShoulder_jnt", "Chest_jnt", (-0.1, 0.17, 0), "LeftShoulder"),
    ("LeftArm_jnt", "LeftShoulder_jnt", (-0.14, 0, 0), "LeftUpperArm"),
    ("LeftForeArm_jnt", "LeftArm_jnt", (0, -0.28, 0), "LeftLowerArm"),
    ("LeftHand_jnt", "LeftForeArm_jnt", (0, -0.26, 0), "LeftHand"),
    ("RightShoulder_jnt", "Chest_jnt", (0.1, 0.17, 0), "RightShoulder"),
    ("RightArm_jnt", "RightShoulder_jnt", (0.14, 0, 0), "RightUpperArm"),
    ("RightForeArm_jnt", "RightArm_jnt", (0, -0.28, 0), "RightLowerArm"),
    ("RightHand_jnt", "RightForeArm_jnt", (0, -0.26, 0), "RightHand"),
    ("LeftUpLeg_jnt", "Hips_jnt", (-0.1, -0.04, 0), "LeftUpperLeg"),
    ("LeftLeg_jnt", "LeftUpLeg_jnt", (0, -0.44, 0), "LeftLowerLeg"),
    ("LeftFoot_jnt", "LeftLeg_jnt", (0, -0.42, 0), "LeftFoot"),
    ("RightUpLeg_jnt", "Hips_jnt", (0.1, -0.04, 0), "RightUpperLeg"),
    ("RightLeg_jnt", "RightUpLeg_jnt", (0, -0.44, 0), "RightLowerLeg"),
    ("RightFoot_jnt", "RightLeg_jnt", (0, -0.42, 0), "RightFoot"),
]
BONE = {b[0]: b for b in SKELETON}


def bone_path(name):
    path = []
    while name:
        path.append(name)
        name = BONE[name][1]
    return "/".join(reversed(path))


def bone_world(name):
    x = y = z = 0.0
    while name:
        p = BONE[name][2]
        x, y, z = x + p[0], y + p[1], z + p[2]
        name = BONE[name][1]
    return (x, y, z)


# Ragdoll bones: (bone, parent bone, shape, centre, size/radius/height, direction, mass,
#                 angular X low/high, Y limit, Z limit)
RAGDOLL = [
    ("Hips_jnt", "", "box", (0, 0, 0), (0.34, 0.22, 0.22), 1, 12, None),
    ("Spine_jnt 1", "Hips_jnt", "capsule", (0, 0.05, 0), (0.13, 0.3), 1, 10, (-30, 30, 20, 20)),
    ("Chest_jnt", "Spine_jnt 1", "box", (0, 0.11, 0), (0.38, 0.26, 0.24), 1, 12, (-25, 25, 20, 20)),
    ("Head_jnt", "Chest_jnt", "sphere", (0, 0.13, 0.01), 0.14, 1, 5, (-40, 40, 40, 30)),
    ("LeftArm_jnt", "Chest_jnt", "capsule", (0, -0.14, 0), (0.055, 0.34), 1, 2.5, (-110, 60, 60, 80)),
    ("LeftForeArm_jnt", "LeftArm_jnt", "capsule", (0, -0.15, 0), (0.045, 0.36), 1, 1.8, (-130, 0, 10, 10)),
    ("RightArm_jnt", "Chest_jnt", "capsule", (0, -0.14, 0), (0.055, 0.34), 1, 2.5, (-110, 60, 60, 80)),
    ("RightForeArm_jnt", "RightArm_jnt", "capsule", (0, -0.15, 0), (0.045, 0.36), 1, 1.8, (-130, 0, 10, 10)),
    ("LeftUpLeg_jnt", "Hips_jnt", "capsule", (0, -0.22, 0), (0.075, 0.46), 1, 7, (-100, 30, 30, 40)),
    ("LeftLeg_jnt", "LeftUpLeg_jnt", "capsule", (0, -0.24, 0.02), (0.065, 0.5), 1, 4.5, (0, 130, 5, 5)),
    ("RightUpLeg_jnt", "Hips_jnt", "capsule", (0, -0.22, 0), (0.075, 0.46), 1, 7, (-100, 30, 30, 40)),
    ("RightLeg_jnt", "RightUpLeg_jnt", "capsule", (0, -0.24, 0.02), (0.065, 0.5), 1, 4.5, (0, 130, 5, 5)),
]


def ragdoll_bone(entry):
    bone, parent, shape, center, dims, direction, mass, limits = entry
    comps = [{"type": "Rigidbody", "mass": mass, "drag": 0.05, "angularDrag": 0.5}]
    if shape == "box":
        comps.append(box_collider(dims, center))
    elif shape == "sphere":
        comps.append({"type": "SphereCollider", "radius": dims, "center": r3(center)})
    else:
        comps.append({"type": "CapsuleCollider", "radius": dims[0], "height": dims[1], "direction": direction,
                      "center": r3(center)})
    if parent:
        lo, hi, ylim, zlim = limits
        comps.append({
            "type": "ConfigurableJoint", "connectedBody": "Ragdoll/" + parent + ":Rigidbody",
            "anchor": [0, 0, 0], "autoConfigureConnectedAnchor": True, "axis": [1, 0, 0], "secondaryAxis": [0, 1, 0],
            "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked",
            "angularXMotion": "Limited", "angularYMotion": "Limited", "angularZMotion": "Limited",
            "lowAngularXLimit": {"limit": lo}, "highAngularXLimit": {"limit": hi},
            "angularYLimit": {"limit": ylim}, "angularZLimit": {"limit": zlim},
            "projectionMode": "PositionAndRotation", "rotationDriveMode": "Slerp"})
    comps += game("BodyPart")
    return node(bone, bone_world(bone), comps=comps)

# ---------------------------------------------------------- enemy looks ----

# The looks of the kinds are built in enemy_models.py.


# The light along an enemy's outline: it keeps a figure apart from a ground of the same dusty tone.
ENEMY_RIM = 0.6
BLOB_SHADOW = COMMON_FX + "BlobShadow"


def blob_shadow(size, follow=None, rest=0.0, strength=0.5, fade=4.0):
    """A soft shadow on the ground under the object (or under `follow`, a path in the prefab)."""
    shadow = {"type": "BlobShadow", "restHeight": round(rest, 3), "fadeHeight": fade}
    if follow:
        shadow["follow"] = follow
    return node("BlobShadow", (0, 0.03, 0), (90, 0, 0), (size, size, 1), comps=[
        {"type": "SpriteRenderer", "sprite": BLOB_SHADOW, "color": [0.05, 0.04, 0.03, strength],
         "pixelsPerUnit": 64}, shadow])


def write_blob_shadow():
    # Dark in the middle, gone at the rim: one sprite for every shadow (64 px = 1 m across).
    emit(BLOB_SHADOW + ".sprite", {"width": 64, "height": 64, "shapes": [
        {"type": "radialGradient", "center": [32, 32], "innerRadius": 6, "radius": 31,
         "innerColor": "#FFFFFFFF", "color": "#FFFFFF00"}]})


def head_node(name, look):
    return node("Head", comps=[renderer(head_parts(name, look), rim=ENEMY_RIM)])


def skeleton_nodes(name, look):
    kids = {b[0]: [] for b in SKELETON}
    roots = []
    for bone, parent, pos, _ in SKELETON:
        comps = []
        parts = bone_meshes(name, bone, look)
        if parts:
            comps.append(renderer(parts, rim=ENEMY_RIM))
        n = node(bone, pos, comps=comps)
        n["_bone"] = bone
        (kids[parent] if parent else roots).append(n)
        kids[bone] = n.setdefault("children", [])
    kids["Head_jnt"].append(head_node(name, look))

    def clean(n):
        n.pop("_bone", None)
        if not n.get("children"):
            n.pop("children", None)
        for ch in n.get("children", []):
            clean(ch)
    for r in roots:
        clean(r)
    return roots


def enemy_prefab(name, look):
    scale = look["scale"]
    human = {hb: bone_path(b) for b, _, _, hb in SKELETON if hb}
    comps = [
        {"type": "Animator", "controller": "Avatars/Animator/Zombies_5.0", "speed": 1, "humanBones": human},
        {"type": "Balancer", "isStanding": True, "threshold": 2.5, "standDelay": 0.3},
        {"type": "ActiveRagdoll", "ragdollRoot": "Ragdoll", "animatedRoot": "Hips_jnt"},
        {"type": "NavMeshAgent", "enabled": False, "speed": 1.2, "acceleration": 8, "angularSpeed": 240,
         "stoppingDistance": 0, "radius": round(0.35 * scale, 3), "height": round(1.8 * scale, 3)},
        {"type": "NavMeshObstacle", "enabled": False, "shape": "Capsule", "radius": 0.35, "height": 1.8,
         "center": [0, 0.9, 0]},
    ] + game("Actor") + game("ActorRagdollAndIK")
    children = skeleton_nodes(name, look) + [node("Ragdoll", children=[ragdoll_bone(e) for e in RAGDOLL]),
                                       blob_shadow(1.0, follow="Hips_jnt", rest=BONE["Hips_jnt"][2][1] * scale)]
    return node(name, scale=(scale, scale, scale), comps=comps, children=children, layer="Actor")


def small_variant(name):
    # The shrunken kind: the same model at under half its size (its agent too).
    return {"name": name + "_s", "prefab": "Avatars/" + name, "transform": {"scale": [0.45, 0.45, 0.45]},
            "overrides": {".:NavMeshAgent": {"radius": 0.16, "height": 0.8}}}


def write_enemies():
    actors = load_table("Actors")
    names = sorted({a["Prefab"] for a in actors.values()})
    for name in names:
        look = LOOKS.get(name, DEFAULT_LOOK)
        emit("Avatars/%s.prefab" % name, enemy_prefab(name, look))
        emit("Avatars/%s_s.prefab" % name, small_variant(name))
    return names

# ------------------------------------------------------------ animation ----


def bpath(bone):
    return bone_path(bone)


def rot_curve(bone, keys):
    return {"path": bpath(bone), "rotation": [[round(t, 3)] + r3(v) for t, v in keys]}


def pos_curve(bone, keys, rot_keys=None):
    c = {"path": bpath(bone), "position": [[round(t, 3)] + r3(v) for t, v in keys]}
    if rot_keys:
        c["rotation"] = [[round(t, 3)] + r3(v) for t, v in rot_keys]
    return c


def merge(curves):
    """Joins curves of the same bone into one entry."""
    by = {}
    order = []
    for c in curves:
        if c["path"] not in by:
            by[c["path"]] = {"path": c["path"]}
            order.append(c["path"])
        by[c["path"]].update({k: v for k, v in c.items() if k != "path"})
    return [by[p] for p in order]


def clip(name, length, loop, curves, events=None):
    c = {"name": name, "length": length, "loop": loop, "bones": merge(curves)}
    if events:
        c["events"] = events
    return c


def cyc(length, values, offset=0.0):
    """Evenly spaced keys over a looping clip, closing on the first value."""
    n = len(values)
    keys = [(length * i / n, values[(i + int(offset)) % n]) for i in range(n)]
    keys.append((length, keys[0][1]))
    return keys


def walk_clip():
    # At speed 1 the shamble covers about 0.5 m a second (two 0.6 m steps in 2.4 s):
    # the actor plays it at twice its walking speed, so the feet keep up with the agent.
    L = 2.4
    cur = [
        pos_curve("Hips_jnt", cyc(L, [(0, 1.0, 0), (0, 0.97, 0), (0, 1.0, 0), (0, 0.97, 0)]),
                  cyc(L, [(0, 6, 2), (0, 0, 0), (0, -6, -2), (0, 0, 0)])),
        rot_curve("Spine_jnt", cyc(L, [(14, 4, 0), (12, 0, 0), (14, -4, 0), (12, 0, 0)])),
        rot_curve("Chest_jnt", cyc(L, [(4, -5, 2), (4, 0, 0), (4, 5, -2), (4, 0, 0)])),
        rot_curve("Head_jnt", cyc(L, [(12, 0, 14), (14, 4, 12), (12, 0, 14), (10, -4, 16)])),
        rot_curve("LeftUpLeg_jnt", cyc(L, [(-22, 0, 0), (-2, 0, 0), (18, 0, 0), (0, 0, 0)])),
        rot_curve("RightUpLeg_jnt", cyc(L, [(18, 0, 0), (0, 0, 0), (-22, 0, 0), (-2, 0, 0)])),
        rot_curve("LeftLeg_jnt", cyc(L, [(6, 0, 0), (12, 0, 0), (8, 0, 0), (42, 0, 0)])),
        rot_curve("RightLeg_jnt", cyc(L, [(8, 0, 0), (42, 0, 0), (6, 0, 0), (12, 0, 0)])),
        rot_curve("LeftFoot_jnt", cyc(L, [(8, 0, 0), (0, 0, 0), (-10, 0, 0), (-18, 0, 0)])),
        rot_curve("RightFoot_jnt", cyc(L, [(-10, 0, 0), (-18, 0, 0), (8, 0, 0), (0, 0, 0)])),
        rot_curve("LeftArm_jnt", cyc(L, [(-78, 0, -6), (-72, 0, -4), (-84, 0, -8), (-72, 0, -4)])),
        rot_curve("RightArm_jnt", cyc(L, [(-84, 0, 8), (-72, 0, 4), (-78, 0, 6), (-72, 0, 4)])),
        rot_curve("LeftForeArm_jnt", cyc(L, [(-12, 0, 0), (-18, 0, 0)])),
        rot_curve("RightForeArm_jnt", cyc(L, [(-18, 0, 0), (-12, 0, 0)])),
    ]
    return clip("Zombie_Walk", L, True, cur)


def idle_clip():
    L = 2.4
    return clip("Zombie_Idle", L, True, [
        pos_curve("Hips_jnt", cyc(L, [(0, 1.0, 0), (0, 0.985, 0)]), cyc(L, [(0, 0, 2), (0, 0, -2)])),
        rot_curve("Spine_jnt", cyc(L, [(10, 0, 3), (12, 0, -3)])),
        rot_curve("Head_jnt", cyc(L, [(14, 8, 18), (18, -6, 10)])),
        rot_curve("LeftArm_jnt", cyc(L, [(-30, 0, -8), (-36, 0, -5)])),
        rot_curve("RightArm_jnt", cyc(L, [(-24, 0, 10), (-30, 0, 6)])),
        rot_curve("LeftForeArm_jnt", cyc(L, [(-20, 0, 0), (-26, 0, 0)])),
        rot_curve("RightForeArm_jnt", cyc(L, [(-14, 0, 0), (-20, 0, 0)])),
        rot_curve("LeftLeg_jnt", cyc(L, [(6, 0, 0), (10, 0, 0)])),
        rot_curve("RightLeg_jnt", cyc(L, [(10, 0, 0), (6, 0, 0)])),
    ])


def spawn_clips():
    # Three ways of rising from the ground; each ends on the standing pose.
    drill = clip("Spawn_0", 1.6, False, [
        pos_curve("Hips_jnt", [(0, (0, -1.0, 0)), (0.8, (0, 0.35, 0)), (1.25, (0, 0.92, 0)), (1.6, (0, 1.0, 0))],
                  [(0, (0, -180, 0)), (0.5, (0, -110, 0)), (1.0, (0, -40, 0)), (1.6, (0, 0, 0))]),
        rot_curve("LeftArm_jnt", [(0, (-175, 0, -10)), (1.0, (-160, 0, -10)), (1.6, (-78, 0, -6))]),
        rot_curve("RightArm_jnt", [(0, (-175, 0, 10)), (1.0, (-160, 0, 10)), (1.6, (-84, 0, 8))]),
        rot_curve("Head_jnt", [(0, (-20, 0, 0)), (1.2, (-10, 0, 0)), (1.6, (12, 0, 14))]),
    ])
    climb = clip("Spawn_1", 2.0, False, [
        pos_curve("Hips_jnt", [(0, (0, -0.7, -0.3)), (0.7, (0, 0.1, -0.1)), (1.4, (0, 0.7, 0)), (2.0, (0, 1.0, 0))],
                  [(0, (70, 0, 0)), (0.7, (55, 0, 0)), (1.4, (25, 0, 0)), (2.0, (0, 0, 0))]),
        rot_curve("LeftArm_jnt", [(0, (-120, 0, -10)), (0.7, (-100, 0, -20)), (2.0, (-78, 0, -6))]),
        rot_curve("RightArm_jnt", [(0, (-110, 0, 10)), (0.9, (-95, 0, 20)), (2.0, (-84, 0, 8))]),
        rot_curve("LeftUpLeg_jnt", [(0, (-80, 0, 0)), (1.4, (-40, 0, 0)), (2.0, (0, 0, 0))]),
        rot_curve("RightUpLeg_jnt", [(0, (-60, 0, 0)), (1.4, (-20, 0, 0)), (2.0, (0, 0, 0))]),
        rot_curve("LeftLeg_jnt", [(0, (100, 0, 0)), (1.4, (60, 0, 0)), (2.0, (6, 0, 0))]),
        rot_curve("RightLeg_jnt", [(0, (90, 0, 0)), (1.4, (40, 0, 0)), (2.0, (8, 0, 0))]),
    ])
    crouch = clip("Spawn_2", 1.4, False, [
        pos_curve("Hips_jnt", [(0, (0, -0.35, 0)), (0.7, (0, 0.5, 0)), (1.4, (0, 1.0, 0))]),
        rot_curve("Spine_jnt", [(0, (45, 0, 0)), (0.9, (30, 0, 0)), (1.4, (14, 0, 0))]),
        rot_curve("LeftUpLeg_jnt", [(0, (-95, 0, 0)), (0.7, (-60, 0, 0)), (1.4, (0, 0, 0))]),
        rot_curve("RightUpLeg_jnt", [(0, (-95, 0, 0)), (0.7, (-60, 0, 0)), (1.4, (0, 0, 0))]),
        rot_curve("LeftLeg_jnt", [(0, (125, 0, 0)), (0.7, (90, 0, 0)), (1.4, (6, 0, 0))]),
        rot_curve("RightLeg_jnt", [(0, (125, 0, 0)), (0.7, (90, 0, 0)), (1.4, (8, 0, 0))]),
        rot_curve("LeftArm_jnt", [(0, (0, 0, -20)), (0.8, (-40, 0, -10)), (1.4, (-78, 0, -6))]),
        rot_curve("RightArm_jnt", [(0, (0, 0, 20)), (0.8, (-40, 0, 10)), (1.4, (-84, 0, 8))]),
    ])
    return [drill, climb, crouch]


def getup_clip():
    return clip("Zombie_GetUp", 2.2, False, [
        pos_curve("Hips_jnt", [(0, (0, 0.22, 0)), (0.7, (0, 0.45, 0)), (1.5, (0, 0.78, 0)), (2.2, (0, 1.0, 0))],
                  [(0, (85, 0, 0)), (0.7, (65, 0, 0)), (1.5, (25, 0, 0)), (2.2, (0, 0, 0))]),
        rot_curve("LeftArm_jnt", [(0, (-150, 0, -20)), (0.7, (-60, 0, -20)), (2.2, (-78, 0, -6))]),
        rot_curve("RightArm_jnt", [(0, (-150, 0, 20)), (0.7, (-60, 0, 20)), (2.2, (-84, 0, 8))]),
        rot_curve("LeftUpLeg_jnt", [(0, (-10, 0, 0)), (0.7, (-85, 0, 0)), (1.5, (-50, 0, 0)), (2.2, (0, 0, 0))]),
        rot_curve("RightUpLeg_jnt", [(0, (-10, 0, 0)), (0.9, (-70, 0, 0)), (1.5, (-30, 0, 0)), (2.2, (0, 0, 0))]),
        rot_curve("LeftLeg_jnt", [(0, (20, 0, 0)), (0.7, (110, 0, 0)), (1.5, (60, 0, 0)), (2.2, (6, 0, 0))]),
        rot_curve("RightLeg_jnt", [(0, (20, 0, 0)), (0.9, (100, 0, 0)), (1.5, (40, 0, 0)), (2.2, (8, 0, 0))]),
    ])


def fly_clip():
    L = 1.6
    return clip("Zombie_Fly", L, True, [
        pos_curve("Hips_jnt", cyc(L, [(0, 1.0, 0), (0, 1.03, 0)]), cyc(L, [(4, 0, 3), (-2, 0, -3)])),
        rot_curve("LeftArm_jnt", cyc(L, [(-172, 0, -6), (-176, 0, -2)])),
        rot_curve("LeftForeArm_jnt", cyc(L, [(-4, 0, 0), (0, 0, 0)])),
        rot_curve("RightArm_jnt", cyc(L, [(-70, 0, 20), (-40, 0, 30), (-60, 0, 15), (-30, 0, 25)])),
        rot_curve("RightForeArm_jnt", cyc(L, [(-30, 0, 0), (-50, 0, 0)])),
        rot_curve("LeftUpLeg_jnt", cyc(L, [(-18, 0, -4), (8, 0, -2)])),
        rot_curve("RightUpLeg_jnt", cyc(L, [(10, 0, 4), (-16, 0, 2)])),
        rot_curve("LeftLeg_jnt", cyc(L, [(30, 0, 0), (45, 0, 0)])),
        rot_curve("RightLeg_jnt", cyc(L, [(42, 0, 0), (26, 0, 0)])),
        rot_curve("Head_jnt", cyc(L, [(-20, 10, 10), (-25, -10, 6)])),
    ])


CLIP_DIR = "Avatars/Clips/"
WEAPON_PARAMS = [{"name": "WeaponType_int", "type": "Int"}, {"name": "MeleeType_int", "type": "Int"},
                 {"name": "Body_Horizontal_f", "type": "Float"}, {"name": "Body_Vertical_f", "type": "Float"},
                 {"name": "FullAuto_b", "type": "Bool"}]


def zombie_controller():
    states = [
        {"name": "Zombie_Idle", "clip": CLIP_DIR + "Zombie_Idle", "loop": True},
        {"name": "Zombie_Walk", "clip": CLIP_DIR + "Zombie_Walk", "loop": True},
        {"name": "Spawn_0", "clip": CLIP_DIR + "Spawn_0"},
        {"name": "Spawn_1", "clip": CLIP_DIR + "Spawn_1"},
        {"name": "Spawn_2", "clip": CLIP_DIR + "Spawn_2"},
        {"name": "Zombie_GetUp", "clip": CLIP_DIR + "Zombie_GetUp"},
    ]
    transitions = [
        {"from": "Any State", "to": "Zombie_GetUp", "conditions": [{"parameter": "GetUp", "mode": "If"}],
         "duration": 0.05, "canTransitionToSelf": False},
        {"from": "Zombie_GetUp", "to": "Zombie_Idle", "hasExitTime": True, "exitTime": 0.95, "duration": 0.05},
    ]
    return {"parameters": [{"name": "GetUp", "type": "Trigger"}] + WEAPON_PARAMS,
            "layers": [{"name": "Base Layer", "weight": 1, "ikPass": True, "defaultState": "Zombie_Idle",
                        "states": states, "transitions": transitions}]}


def fly_controller():
    # Carried by a balloon: every state the actor asks for plays the hanging pose,
    # so a spawn or a walk request never puts a flying body into a ground clip.
    fly = CLIP_DIR + "Zombie_Fly"
    states = [{"name": "Zombie_Fly", "clip": fly, "loop": True},
              {"name": "Zombie_Idle", "clip": fly, "loop": True},
              {"name": "Zombie_Walk", "clip": fly, "loop": True}]
    states += [{"name": "Spawn_%d" % i, "clip": fly, "loop": False, "speed": 3.2} for i in range(3)]
    return {"parameters": [{"name": "GetUp", "type": "Trigger"}] + WEAPON_PARAMS,
            "layers": [{"name": "Base Layer", "weight": 1, "ikPass": True, "defaultState": "Zombie_Fly",
                        "states": states}]}


def write_animation():
    for c in [walk_clip(), idle_clip(), getup_clip(), fly_clip()] + spawn_clips():
        emit(CLIP_DIR + c["name"] + ".clip", c)
    emit("Avatars/Animator/Zombies_5.0.controller", zombie_controller())
    emit("Avatars/Animator/Zombies_fly_5.0.controller", fly_controller())

# ------------------------------------------------------------ battle set ----

# The battle world's components on the gate, the pickups, the power-up crates,
# the fence and the barrel.
GAME_COMPONENTS.update({"DefenseGate", "BarricadeDamage", "PropHandler", "InfinityAmmoTrigger", "RapidReloadTigger",
                        "TempWeaponTrigger", "FenceTrigger", "FenceHandler", "ExplosiveBarrelScript"})

GATE_Z = 7.0
GATE_HALF_WIDTH = 7.0
GATE_TRIGGER_HEIGHT = 14.0
# Ground spawn points: far row left to right, middle row left to right, flanks, far centre.
SPAWN_POINTS = {
    "201": (-12, 44), "202": (-8, 45), "203": (-4, 44), "204": (0, 46), "205": (4, 44), "206": (8, 45),
    "207": (12, 44), "208": (-9, 34), "209": (-3, 35), "210": (3, 35), "211": (9, 34), "212": (-16, 27),
    "213": (16, 27), "214": (0, 53),
}
# Where air drops land (they fall from 20 units above): between the gate and the field.
AIR_DROP_POINTS = {"215": (-5, 13), "216": (5, 13), "233": (-9, 19), "234": (-3, 21), "235": (3, 21),
                   "236": (9, 19)}
PLAYER_ANCHOR = (0, 1.6, 0)
MERCENARY_ANCHORS = {"102": (-2.6, 1.6, 1.0), "103": (2.6, 1.6, 1.0)}
FIELD_ANCHOR = (0, 0, 16)  # "300": air-drop plane and fence line


def table_places():
    """Every spawn place the level and boss tables name, in first-use order."""
    names = []
    for table in ("Levels", "Boss"):
        try:
            data = load_table(table)
        except FileNotFoundError:
            continue
        stack = [data]
        while stack:
            v = stack.pop()
            if isinstance(v, dict):
                if isinstance(v.get("Place"), str) and v["Place"] not in names:
                    names.append(v["Place"])
                stack.extend(reversed(list(v.values())))
            elif isinstance(v, list):
                stack.extend(reversed(v))
    return names


def infos_prefab():
    places = table_places()
    unknown = [p for p in places if p not in SPAWN_POINTS]
    if unknown:
        sys.exit("gen_content: the level tables name spawn places without a position: " + ", ".join(unknown))
    # Markers for looking at a layout (enable them in a dump or a test); never drawn in play.
    marker = lambda color: [
        dict(renderer([part("Sphere", (0, 0.25, 0), (0.5, 0.5, 0.5), color)], shading="unlit"), enabled=False)
    ]
    kids = [node("101", PLAYER_ANCHOR)]
    kids += [node(n, p) for n, p in MERCENARY_ANCHORS.items()]
    kids.append(node("300", FIELD_ANCHOR))
    for n, (x, z) in SPAWN_POINTS.items():
        kids.append(node(n, (x, 0, z), (0, 180, 0), comps=marker("#E04030")))
    for n, (x, z) in AIR_DROP_POINTS.items():
        kids.append(node(n, (x, 0, z), comps=marker("#30A0E0")))
    return node("Infos", children=[node("AnchorPoints", children=kids)])


# The gunner's view. At 540x960 a walker must stand at least 48 px tall at the farthest spawn row
# and 240 px at the gate, which takes a narrow view (a long lens): the camera stands far enough
# behind the gate that the two sizes ask for the same lens, which is then as wide as they allow,
# and the aim turns it over the field. It stands high and looks down a little so the rows of the
# field spread over the tall screen between the HUD's top and the weapon slots.
CAMERA_POSITION = (0, 3.0, -4.5)
CAMERA_PITCH = 7.0  # degrees down at rest
# Degrees across the width of a tall screen (the controller adapts it to the screen's shape).
VIEW_FOV = 21.0


def camera_base_prefab():
    cam = {"type": "Camera", "fieldOfView": VIEW_FOV, "nearClipPlane": 0.1, "farClipPlane": 400,
           "clearFlags": "SolidColor", "backgroundColor": [0.86, 0.72, 0.55, 1], "depth": 0}
    # The battle camera rolls a little on every shot (the shaker shakes its own object).
    shaker = {"type": "EasyCameraShaker", "ShakeDuration": 0.2}
    return node("CameraBase",
                children=[node("MainCamera", CAMERA_POSITION, (CAMERA_PITCH, 0, 0), comps=[cam, shaker],
                                  tag="MainCamera")])


def boundary_prefab():
    walls = []
    for name, pos, size in [("WallLeft", (-20.5, 2, 30), (1, 4, 64)), ("WallRight", (20.5, 2, 30), (1, 4, 64)),
                            ("WallBack", (0, 2, 62.5), (42, 4, 1)), ("WallFront", (0, 2, 3.5), (42, 4, 1))]:
        # Bodies and pickups bounce off; shots and probes pass (they are not scenery).
        walls.append(node(name, pos, comps=[box_collider(size)], layer="Ignore Raycast"))
    # Below the ground: anything that falls out of the field ends here (a killing volume).
    walls.append(node("KillVolume", (0, -6, 30), comps=[box_collider((120, 2, 140), trigger=True)] + game("Shrink"),
                      layer="Ignore Raycast"))
    return node("Boundary", children=walls)


def tape_clip(name, sag, shake):
    # Positions are the tape's local ones under the gate: it hangs on the gate line.
    keys = [(0, (0, 0.95, GATE_Z), (1, 1, 1))]
    if shake:
        keys += [(0.1, (0, 0.95, GATE_Z + 0.12), (1, 1, 1)), (0.2, (0, 0.95 - sag * 0.5, GATE_Z - 0.08), (1, 1, 1))]
    keys.append((0.35, (0, 0.95 - sag, GATE_Z), (1, 1, 1)))
    return {"name": name, "length": 0.35, "loop": False, "bones": [
        {"path": "Tape", "position": [[t] + r3(p) for t, p, _ in keys],
         "rotation": [[t, 0, 0, (6 if sag > 0.3 and t > 0 else 0)] for t, _, _ in keys]}]}


def barricade_pieces():
    """The barricade across the road at the defence line, in the pieces that break away as hearts go:
    (name, parts) in breaking order. Posts stand every 2 m; two rows of planks run between them,
    sandbags lie at their feet; the wire on top is the gate's "Tape" (its clips shake and sag it)."""
    wood, dark_wood, bag, bag_dark = "#8A6440", "#5E4128", "#A89470", "#7E6C4E"
    xs = [-GATE_HALF_WIDTH + i * 2.0 for i in range(8)]
    rng = random.Random(7)
    spans = []
    for i in range(7):
        x0, x1 = xs[i], xs[i + 1]
        cx, w = (x0 + x1) / 2, (x1 - x0) + 0.2
        planks = [part("Box", (cx, y, 0.05), (w, 0.16, 0.05), wood if (i + j) % 2 else dark_wood,
                       (0, 0, rng.uniform(-4, 4))) for j, y in enumerate((0.42, 0.78))]
        planks.append(part("Box", (cx, 0.6, 0.09), (w * 1.02, 0.1, 0.04), dark_wood,
                           (0, 0, 22 if i % 2 else -22)))  # a cross brace
        bags = [part("Box", (cx + dx, 0.12, -0.25), (0.62, 0.24, 0.42), bag if k % 2 else bag_dark,
                     (0, rng.uniform(-8, 8), 0)) for k, dx in enumerate((-0.6, 0.0, 0.6))]
        bags.append(part("Box", (cx - 0.3, 0.34, -0.25), (0.6, 0.2, 0.4), bag, (0, rng.uniform(-8, 8), 0)))
        spans.append((i, planks, bags))
    # Planks go first, from the middle of the road outwards, then the sandbags.
    order = sorted(range(7), key=lambda i: abs(i - 3))
    pieces = [("Planks%d" % i, spans[i][1]) for i in order] + [("Sandbags%d" % i, spans[i][2]) for i in order]
    posts = []
    for x in xs:
        posts.append(part("Box", (x, 0.55, 0), (0.16, 1.1, 0.16), dark_wood))
        posts.append(part("Cone", (x, 1.15, 0), (0.16, 0.12, 0.16), dark_wood))
    return posts, pieces


def gate_prefab():
    posts, pieces = barricade_pieces()
    wire = "#3A3A3C"
    tape_parts = [part("Cylinder", (0, 0, 0), (0.025, GATE_HALF_WIDTH, 0.025), wire, (0, 0, 90)),
                  part("Cylinder", (0, -0.3, 0), (0.025, GATE_HALF_WIDTH, 0.025), wire, (0, 0, 90))]
    tape_parts += [part("Box", (x * 0.5 - GATE_HALF_WIDTH, 0, 0), (0.06, 0.06, 0.06), wire, (45, 45, 0))
                   for x in range(0, int(4 * GATE_HALF_WIDTH) + 1)]  # barbs
    anim = {"type": "Animation", "playAutomatically": False, "clip": "SA_Prop_PoliceTape_04_00",
            "clips": ["Props/Clips/SA_Prop_PoliceTape_04_00", "Props/Clips/SA_Prop_PoliceTape_04_01",
                      "Props/Clips/SA_Prop_PoliceTape_04_02"]}
    # Enemies walk to a point along "GatePoint" (its first child) and die in the
    # trigger volume, which reaches out in front of that line. It stands as high as a balloon
    # carries its enemy over the line (the balloon steers for 5 m above the gate and gusts lift it
    # higher; the carrier's body hangs from that point up): a volume only as tall as a walker let
    # carriers sail over the barricade and swing to and fro behind the camera, alive and out of
    # sight, holding up the level.
    comps = [box_collider((2 * GATE_HALF_WIDTH + 2, GATE_TRIGGER_HEIGHT, 3.0),
                          (0, GATE_TRIGGER_HEIGHT / 2, GATE_Z + 0.6), trigger=True), anim]
    comps += game("DefenseGate", Animation=".:Animation")
    comps += game("BarricadeDamage", Pieces=["Barricade/" + name for name, _ in pieces])
    barricade = node("Barricade", (0, 0, GATE_Z), children=[node(name, comps=[renderer(parts)])
                                                             for name, parts in pieces])
    kids = [node("GatePoint", (0, 0, GATE_Z)),
            node("Posts", (0, 0, GATE_Z), comps=[renderer(posts)]),
            barricade,
            node("Tape", (0, 0.95, GATE_Z), comps=[renderer(tape_parts)])]
    emit("Props/Clips/SA_Prop_PoliceTape_04_00.clip", tape_clip("SA_Prop_PoliceTape_04_00", 0.0, False))
    emit("Props/Clips/SA_Prop_PoliceTape_04_01.clip", tape_clip("SA_Prop_PoliceTape_04_01", 0.15, True))
    emit("Props/Clips/SA_Prop_PoliceTape_04_02.clip", tape_clip("SA_Prop_PoliceTape_04_02", 0.45, True))
    return node("DefenseGate", comps=comps, children=kids, layer="Ignore Raycast")


# The player's components (src/player): the controller, the drag aim and the desktop keys.
GAME_COMPONENTS |= {"PlayerController", "TouchAim", "DesktopWeaponKeys"}


def player_prefab():
    # The player stands behind the gate; the weapon model is created at anchor "101".
    body = renderer([part("Box", (0, 1.1, -0.3), (0.5, 0.6, 0.3), "#3A4A5A")])
    comps = game("PlayerController", defaultFov=VIEW_FOV) + game("TouchAim") + game("DesktopWeaponKeys")
    return node("Player", tag="Player", comps=comps, children=[node("Body", comps=[body], active=False),
                                                               node("AimBase", PLAYER_ANCHOR)])


def write_battle_set():
    emit("ScenePrefabs/CameraBase.prefab", camera_base_prefab())
    emit("ScenePrefabs/Boundary.prefab", boundary_prefab())
    emit("ScenePrefabs/DefenseGate.prefab", gate_prefab())
    emit("ScenePrefabs/Player.prefab", player_prefab())
    emit("ScenePrefabs/Infos.prefab", infos_prefab())

# ---------------------------------------------------------------- scenes ----

FIELD_X = 19.0       # walkable half width
FIELD_Z = (4.0, 60.0)

# Obstacle makers: (rng, palette) -> (parts, footprint size x, z, height). The parts
# are centred on the obstacle's origin on the ground.


def ob_car(rng, pal):
    body = pal["accent"][rng.randrange(len(pal["accent"]))]
    return [part("Box", (0, 0.55, 0), (1.9, 0.7, 4.2), body), part("Box", (0, 1.15, -0.3), (1.7, 0.55, 2.2), body),
            part("Box", (0, 1.15, -0.3), (1.72, 0.4, 2.0), "#2A3440"),
            part("Cylinder", (-0.95, 0.35, 1.3), (0.7, 0.15, 0.7), "#202020", (0, 0, 90)),
            part("Cylinder", (0.95, 0.35, 1.3), (0.7, 0.15, 0.7), "#202020", (0, 0, 90)),
            part("Cylinder", (-0.95, 0.35, -1.3), (0.7, 0.15, 0.7), "#202020", (0, 0, 90)),
            part("Cylinder", (0.95, 0.35, -1.3), (0.7, 0.15, 0.7), "#202020", (0, 0, 90))], (2.0, 4.3, 1.5)


def ob_crates(rng, pal):
    c = pal["wood"]
    parts = [part("Box", (0, 0.6, 0), (1.2, 1.2, 1.2), c), part("Box", (1.1, 0.45, 0.2), (0.9, 0.9, 0.9), c),
             part("Box", (0.2, 1.55, 0.1), (0.7, 0.7, 0.7), c)]
    return parts, (2.4, 1.6, 1.9)


def ob_barrels(rng, pal):
    c = pal["metal"]
    parts = [part("Cylinder", (x, 0.55, z), (0.7, 0.55, 0.7), c) for x, z in ((0, 0), (0.75, 0.3), (0.2, 0.8))]
    return parts, (1.8, 1.8, 1.1)


def ob_rock(rng, pal):
    s = rng.uniform(1.4, 2.6)
    return [part("Sphere", (0, s * 0.3, 0), (s, s * 0.7, s * 0.85), pal["rock"], (0, rng.uniform(0, 90), 8)),
            part("Sphere", (s * 0.45, s * 0.15, 0.2), (s * 0.5, s * 0.4, s * 0.5), pal["rock"])], (s * 1.2, s, s * 0.7)


def ob_tree(rng, pal):
    h = rng.uniform(3.0, 4.5)
    crown = pal["leaf"]
    if pal["tree"] == "pine":
        crown_parts = [part("Cone", (0, h * 0.55, 0), (2.4, h * 0.5, 2.4), crown),
                       part("Cone", (0, h * 0.85, 0), (1.7, h * 0.4, 1.7), crown)]
    elif pal["tree"] == "palm":
        crown_parts = [part("Box", (0, h, 0), (3.2, 0.12, 0.6), crown, (0, a, 12)) for a in (0, 60, 120)]
    elif pal["tree"] == "dead":
        crown_parts = [part("Cylinder", (0.4, h * 0.8, 0), (0.12, 0.7, 0.12), "#4A3A2E", (0, 0, -40)),
                       part("Cylinder", (-0.4, h * 0.7, 0), (0.1, 0.6, 0.1), "#4A3A2E", (0, 0, 45))]
    elif pal["tree"] == "cactus":
        crown_parts = [part("Capsule", (0.45, h * 0.5, 0), (0.3, 0.45, 0.3), crown),
                       part("Capsule", (-0.4, h * 0.35, 0), (0.28, 0.35, 0.28), crown)]
        return [part("Capsule", (0, h * 0.4, 0), (0.5, h * 0.4, 0.5), crown)] + crown_parts, (1.2, 1.2, h)
    else:
        crown_parts = [part("Sphere", (0, h * 0.8, 0), (2.6, 2.2, 2.6), crown),
                       part("Sphere", (0.6, h * 0.65, 0.3), (1.6, 1.4, 1.6), crown)]
    return [part("Cylinder", (0, h * 0.4, 0), (0.35, h * 0.4, 0.35), "#5A4030")] + crown_parts, (0.9, 0.9, h)


def ob_block(rng, pal):
    return [part("Box", (0, 0.5, 0), (2.8, 1.0, 0.9), pal["stone"]),
            part("Box", (0, 1.05, 0), (2.6, 0.1, 0.7), pal["stone"])], (2.9, 1.0, 1.1)


def ob_container(rng, pal):
    c = pal["accent"][rng.randrange(len(pal["accent"]))]
    return [part("Box", (0, 1.3, 0), (2.4, 2.6, 6.0), c)] + [
        part("Box", (1.21, 1.3, z), (0.02, 2.4, 0.12), "#303030") for z in (-2, -1, 0, 1, 2)], (2.5, 6.1, 2.6)


def ob_hay(rng, pal):
    return [part("Cylinder", (0, 0.75, 0), (1.5, 0.9, 1.5), "#D8B65A", (0, 0, 90)),
            part("Cylinder", (1.6, 0.75, 0.3), (1.5, 0.9, 1.5), "#CCA850", (0, 0, 90))], (3.6, 1.8, 1.5)


def ob_sandbags(rng, pal):
    return [part("Box", (x, 0.3 + 0.35 * row, 0), (0.9, 0.35, 0.5), "#9A8A62")
            for row in range(3) for x in (-1.0 + row * 0.25, 0 + row * 0.25, 1.0 - row * 0.25)], (3.0, 0.8, 1.2)


def ob_tank(rng, pal):
    return [part("Cylinder", (0, 1.6, 0), (3.0, 1.6, 3.0), pal["metal"]),
            part("Cylinder", (0, 3.3, 0), (3.1, 0.1, 3.1), "#505050")], (3.0, 3.0, 3.3)


OBSTACLES = {"car": ob_car, "crates": ob_crates, "barrels": ob_barrels, "rock": ob_rock, "tree": ob_tree,
             "block": ob_block, "container": ob_container, "hay": ob_hay, "sandbags": ob_sandbags, "tank": ob_tank}


def deco_house(rng, pal, h=None):
    h = h or rng.uniform(3.5, 7.0)
    w = rng.uniform(5, 8)
    d = rng.uniform(5, 8)
    wall = pal["wall"][rng.randrange(len(pal["wall"]))]
    parts = [part("Box", (0, h / 2, 0), (w, h, d), wall), part("Box", (0, h + 0.4, 0), (w + 0.6, 0.8, d + 0.6),
                                                                 pal["roof"])]
    for i in range(int(w // 2)):
        parts.append(part("Box", (-w / 2 + 1.2 + i * 2, h * 0.6, -d / 2 - 0.01), (0.9, 1.1, 0.04), "#2C3640"))
    return parts


# Themes: (ground, road, obstacles, decoration kind, tree kind, extra palette)
THEMES = [
    ("suburb", ["car", "tree", "crates", "barrels"], "house", "round"),
    ("desert", ["rock", "car", "barrels", "tree"], "house", "cactus"),
    ("harbour", ["container", "crates", "barrels", "block"], "warehouse", "round"),
    ("farm", ["hay", "crates", "tree", "barrels"], "barn", "round"),
    ("mall", ["block", "car", "crates", "barrels"], "warehouse", "dead"),
    ("canyon", ["rock", "rock", "car", "barrels"], "cliff", "cactus"),
    ("swamp", ["tree", "barrels", "crates", "rock"], "house", "dead"),
    ("beach", ["tree", "crates", "rock", "barrels"], "house", "palm"),
    ("subway", ["container", "block", "barrels", "crates"], "warehouse", "dead"),
    ("fort", ["block", "crates", "sandbags", "barrels"], "tower", "round"),
    ("factory", ["container", "tank", "barrels", "crates"], "warehouse", "dead"),
    ("ranch", ["hay", "tree", "crates", "car"], "barn", "round"),
    ("snow", ["rock", "tree", "crates", "car"], "house", "pine"),
    ("motel", ["car", "car", "barrels", "tree"], "house", "palm"),
    ("refinery", ["tank", "barrels", "container", "block"], "warehouse", "dead"),
    ("drivein", ["car", "car", "crates", "tree"], "screen", "round"),
    ("military", ["sandbags", "crates", "container", "barrels"], "tower", "pine"),
    ("rooftop", ["block", "tank", "crates", "barrels"], "skyline", "dead"),
]


def palette(fog, theme):
    fog = tuple(fog)
    ground = mix(fog, (62, 50, 38), 0.62)
    if theme in ("snow",):
        ground = mix(fog, (235, 240, 245), 0.7)
    if theme in ("beach", "desert", "canyon"):
        ground = mix(fog, (200, 160, 100), 0.5)
    if theme in ("farm", "ranch", "suburb", "swamp"):
        ground = mix(ground, (90, 120, 60), 0.45)
    return {
        "ground": hexc(ground), "road": hexc(mix(fog, (50, 48, 46), 0.78)), "line": hexc(mix(fog, (250, 230, 170), 0.7)),
        "wood": hexc(mix(fog, (140, 95, 55), 0.7)), "metal": hexc(mix(fog, (160, 60, 40), 0.6)),
        "rock": hexc(mix(fog, (110, 100, 90), 0.6)), "stone": hexc(mix(fog, (150, 145, 135), 0.6)),
        "yard": hexc(mix(fog, (96, 92, 88), 0.72)),
        "joint": hexc(mix(fog, (58, 56, 54), 0.8)),
        "leaf": hexc(mix(fog, (70, 110, 50) if theme != "snow" else (40, 80, 60), 0.7)),
        "roof": hexc(mix(fog, (120, 50, 40), 0.6)),
        "wall": [hexc(mix(fog, c, 0.55)) for c in ((220, 200, 170), (200, 150, 110), (170, 180, 170))],
        "accent": [hexc(mix(fog, c, 0.65)) for c in ((200, 60, 40), (60, 110, 170), (220, 180, 60), (90, 140, 90))],
        "sun": hexc(mix(fog, (255, 240, 220), 0.6)),
    }


def keep_clear_points():
    pts = [(x, z, 3.2) for x, z in SPAWN_POINTS.values()] + [(x, z, 2.5) for x, z in AIR_DROP_POINTS.values()]
    pts.append((FIELD_ANCHOR[0], FIELD_ANCHOR[2], 3.0))
    return pts


def place_obstacles(rng, pal, kinds, count):
    placed = []
    clear = keep_clear_points()
    tries = 0
    while len(placed) < count and tries < 3000:
        tries += 1
        kind = kinds[rng.randrange(len(kinds))]
        x = rng.uniform(-FIELD_X + 2.5, FIELD_X - 2.5)
        z = rng.uniform(12, 56)
        yaw = rng.choice([0, 90, rng.uniform(-25, 25)])
        if abs(x) < 2.8:  # the road stays open: every spawn point has a way to the gate
            continue
        if any(math.hypot(x - px, z - pz) < r + 1.4 for px, pz, r in clear):
            continue
        if any(math.hypot(x - qx, z - qz) < 4.5 for qx, qz, _ in placed):
            continue
        parts, foot = OBSTACLES[kind](rng, pal)
        fx, fz, h = foot
        n = node("%s_%02d" % (kind.capitalize(), len(placed) + 1), (x, 0, z), (0, yaw, 0), layer="Obstacle",
                 comps=[renderer(parts), box_collider((fx, h, fz), (0, h / 2, 0)), nav_box((fx, h, fz), (0, h / 2, 0))])
        placed.append((x, z, n))
    return [n for _, _, n in placed]


def decoration(rng, pal, kind, tree):
    """Buildings and trees outside the walkable field: silhouettes, no navigation."""
    out = []
    for side in (-1, 1):
        z = 2.0
        i = 0
        while z < 70:
            depth = rng.uniform(6, 10)
            x = side * (FIELD_X + 5 + rng.uniform(0, 3))
            if kind == "cliff":
                s = rng.uniform(5, 9)
                parts = [part("Sphere", (0, s * 0.4, 0), (s * 1.4, s * 1.2, depth * 1.3), pal["rock"])]
            elif kind == "tower" and i % 3 == 0:
                parts = [part("Box", (0, 4, 0), (4, 8, 4), pal["stone"]), part("Box", (0, 8.4, 0), (4.6, 0.8, 4.6),
                                                                                  pal["roof"])]
            elif kind == "skyline":
                h = rng.uniform(12, 30)
                parts = [part("Box", (0, h / 2 - 6, 0), (depth, h, depth), pal["wall"][i % 3])]
            elif kind in ("warehouse", "barn"):
                parts = deco_house(rng, pal, rng.uniform(5, 8))
                if kind == "barn":
                    parts[0]["color"] = pal["roof"]
            elif kind == "screen" and side == 1 and i == 2:
                parts = [part("Box", (0, 7, 0), (1, 8, 16), "#F0EDE5", (0, 0, 0)),
                         part("Cylinder", (0, 1.5, -6), (0.5, 1.5, 0.5), "#555555")]
            else:
                parts = deco_house(rng, pal)
            out.append(node("Building_%s%02d" % ("L" if side < 0 else "R", i + 1), (x, 0, z),
                            (0, rng.uniform(-6, 6), 0), comps=[renderer(parts)]))
            if tree != "dead" or i % 2 == 0:
                tp, _ = ob_tree(rng, dict(pal, tree=tree))
                out.append(node("Tree_%s%02d" % ("L" if side < 0 else "R", i + 1),
                                (side * (FIELD_X + 1.2), 0, z + depth / 2), comps=[renderer(tp)]))
            z += depth + rng.uniform(1, 3)
            i += 1
    return out


def lamp(pal, x, z):
    return node("Lamp", (x, 0, z), comps=[renderer([part("Cylinder", (0, 2.2, 0), (0.14, 2.2, 0.14), "#3A3A3A"),
                                                    part("Box", (0, 4.4, 0.3), (0.3, 0.15, 0.8), "#3A3A3A"),
                                                    part("Box", (0, 4.3, 0.5), (0.24, 0.05, 0.4), "#FFE7A0")])])


def scene_prefab(index, record, theme):
    name, kinds, deco, tree = theme
    rng = random.Random(1000 + index)
    fog = (record["FogColor"]["r"], record["FogColor"]["g"], record["FogColor"]["b"])
    pal = palette(fog, name)
    pal["tree"] = tree
    zc = (FIELD_Z[0] + FIELD_Z[1]) / 2
    ground_parts = [part("Box", (0, -0.05, zc + 10), (90, 0.1, 130), pal["ground"]),
                    part("Box", (0, 0.005, zc), (9, 0.02, FIELD_Z[1] - FIELD_Z[0] + 12), pal["road"])]
    for i in range(12):
        ground_parts.append(part("Box", (0, 0.02, 10 + i * 4.5), (0.18, 0.02, 2.0), pal["line"]))
    # A paved yard behind the gate where the player stands: its joints carry the ground right up to
    # the camera, which would otherwise look down on one flat colour.
    ground_parts.append(part("Box", (0, 0.01, 1.5), (16, 0.02, 9), pal["yard"]))
    for i in range(7):
        ground_parts.append(part("Box", (0, 0.022, -2.5 + i * 1.4), (16, 0.004, 0.07), pal["joint"]))
    for i in range(9):
        ground_parts.append(part("Box", (-7.2 + i * 1.8, 0.022, 1.5), (0.07, 0.004, 9), pal["joint"]))
    ground = node("Ground", layer="Ground", comps=[
        renderer(ground_parts),
        box_collider((90, 1, 130), (0, -0.5, zc + 10)),
        {"type": "NavMeshSource", "shape": "Plane", "size": [2 * FIELD_X, 0, FIELD_Z[1] - FIELD_Z[0]],
         "center": [0, 0, zc]}])
    count = 7 + (index % 4)
    obstacles = node("Obstacles", children=place_obstacles(rng, pal, kinds, count))
    decor = node("Decoration", children=decoration(rng, pal, deco, tree) +
                 [lamp(pal, side * 5.5, z) for side in (-1, 1) for z in (10, 30, 50)])
    # Far walls beyond every fog end, low enough for the sky above them: the ground meets the horizon
    # in the fog colour, which is also where the sky starts.
    backdrop = node("Backdrop", comps=[renderer([
        part("Box", (0, 6, 190), (420, 12, 2), pal["ground"]),
        part("Box", (-170, 6, 40), (2, 12, 320), pal["ground"]),
        part("Box", (170, 6, 40), (2, 12, 320), pal["ground"])], shading="unlit")])
    sun = node("Sun", (0, 30, 0), (50, -30 + index * 7, 0),
               comps=[{"type": "Light", "color": pal["sun"], "intensity": 1.1}])
    return node(record["ScenePrefabPath"], children=[ground, obstacles, decor, backdrop, sun])


def write_scenes():
    records = load_table("SceneData")
    names = []
    for i, rec in enumerate(records):
        emit(rec["ScenePrefabPath"] + ".prefab", scene_prefab(i, rec, THEMES[i % len(THEMES)]))
        names.append(rec["ScenePrefabPath"])
    return names

# ----------------------------------------------------------------- props ----


def pickup(name, parts, collider, mass=1.0, tag=None, children=None, behaviour=(), shadow=0.9):
    comps = [renderer(parts), collider, {"type": "Rigidbody", "mass": mass, "drag": 0.2, "angularDrag": 0.5}]
    comps += list(behaviour)
    children = (children or []) + [blob_shadow(shadow, rest=0.2, strength=0.45)]
    return node(name, comps=comps, layer="Prop", tag=tag, children=children)


def crate(name, color, icon_parts, parachute=True, behaviour=()):
    parts = [part("Box", (0, 0.4, 0), (0.8, 0.8, 0.8), color),
             part("Box", (0, 0.4, 0), (0.84, 0.12, 0.84), "#3A3A3A"),
             part("Box", (0, 0.4, 0), (0.12, 0.84, 0.84), "#3A3A3A")] + icon_parts
    kids = []
    if parachute:
        # Air drops come down under a canopy.
        kids.append(node("Parachute", (0, 2.4, 0), comps=[renderer([
            part("Sphere", (0, 0.3, 0), (2.4, 0.9, 2.4), "#E8E2D0"),
            part("Cylinder", (-0.6, -0.8, 0), (0.02, 1.0, 0.02), "#CCCCCC", (0, 0, -25)),
            part("Cylinder", (0.6, -0.8, 0), (0.02, 1.0, 0.02), "#CCCCCC", (0, 0, 25))])]))
    return pickup(name, parts, box_collider((0.8, 0.8, 0.8), (0, 0.4, 0)), mass=4.0, children=kids,
                  behaviour=behaviour)


def fence_prefab():
    posts = []
    wires = []
    for i in range(9):
        x = -8 + i * 2
        posts.append(part("Box", (x, 0.75, 0), (0.2, 1.5, 0.2), "#5A5A60"))
        posts.append(part("Box", (x, 0.05, 0), (0.5, 0.1, 0.5), "#404040"))
    for y in (0.4, 0.8, 1.2):
        wires.append(part("Box", (0, y, 0), (16, 0.04, 0.04), "#7FE8FF"))
    down = {"name": "FenceDown", "length": 0.3, "loop": False, "bones": [
        {"path": "Posts", "scale": [[0, 1, 1, 1], [0.3, 1, 0.05, 1]], "position": [[0, 0, 0, 0], [0.3, 0, -0.2, 0]]}]}
    emit("Props/Clips/FenceDown.clip", down)
    anim = {"type": "Animation", "playAutomatically": False, "clip": "FenceDown", "clips": ["Props/Clips/FenceDown"]}
    kids = [node("Posts", comps=[renderer(posts + wires)]),
            # Enemies touching the live wires die here (the killing-volume component goes on this node).
            node("KillVolume", (0, 0.8, 0), comps=[box_collider((16, 1.6, 0.8), trigger=True)] + game("Shrink"),
                 layer="Ignore Raycast"),
            node("Sparks", (0, 1.2, 0), comps=[particles(dict(
                looping=True, duration=1, startLifetime=[0.2, 0.4], startSpeed=[1, 3], startSize=[0.05, 0.12],
                startColor="#9FF4FF", rateOverTime=30, shape="Sphere", shapeRadius=0.5, gravityModifier=0.5,
                blendMode="Additive"))])]
    return node("Prop_Fence", comps=[anim] + game("FenceHandler", Life=12.0), children=kids)


def write_props():
    coin = pickup("Prop_01", [part("Cylinder", (0, 0, 0), (0.5, 0.06, 0.5), "#F2C12E", (90, 0, 0)),
                              part("Cylinder", (0, 0, 0), (0.36, 0.07, 0.36), "#E0A820", (90, 0, 0))],
                  {"type": "SphereCollider", "radius": 0.3}, behaviour=game("PropHandler"))
    diamond = pickup("Prop_02", [part("Cone", (0, 0.14, 0), (0.45, 0.28, 0.45), "#6FE3FF"),
                                 part("Cone", (0, -0.14, 0), (0.45, 0.28, 0.45), "#3FB8E8", (180, 0, 0))],
                     {"type": "SphereCollider", "radius": 0.3}, behaviour=game("PropHandler"))
    health = crate("Prop_03", "#F4F0EA", [part("Box", (0, 0.4, -0.42), (0.5, 0.16, 0.02), "#D83A30"),
                                          part("Box", (0, 0.4, -0.42), (0.16, 0.5, 0.02), "#D83A30")],
                   behaviour=game("PropHandler"))
    barrel_parts = [part("Cylinder", (0, 0.6, 0), (0.8, 0.6, 0.8), "#C8372A"),
                    part("Cylinder", (0, 0.9, 0), (0.82, 0.04, 0.82), "#4A4A4A"),
                    part("Cylinder", (0, 0.3, 0), (0.82, 0.04, 0.82), "#4A4A4A"),
                    part("Box", (0, 0.6, -0.41), (0.36, 0.36, 0.02), "#F2D22E")]
    barrel = pickup("Prop_04", barrel_parts, {"type": "CapsuleCollider", "radius": 0.4, "height": 1.2,
                                              "center": [0, 0.6, 0]}, mass=8.0, tag="ExplosiveBarrel",
                    behaviour=game("ExplosiveBarrelScript", explosionPrefab=COMMON_FX + "effects_explode_barrel",
                                   destroyedBarrelPrefab="Props/Prop_04_Wreck"))
    wreck = node("Prop_04_Wreck", comps=[renderer([
        part("Cylinder", (0, 0.25, 0), (0.8, 0.25, 0.8), "#3A2A26"),
        part("Box", (0.3, 0.1, 0.2), (0.4, 0.05, 0.3), "#2A2A2A", (0, 30, 20))])])
    fence_trigger = crate("Prop_05", "#4A7AB8", [part("Box", (x, 0.45, -0.42), (0.06, 0.5, 0.02), "#7FE8FF")
                                                 for x in (-0.2, 0, 0.2)],
                          behaviour=game("FenceTrigger", FencePrefab="Props/Prop_Fence", anchorId="300"))
    infinity = crate("Prop_06", "#3A5AA0", [part("Sphere", (x, 0.4, -0.42), (0.26, 0.26, 0.04), "#F2C12E")
                                            for x in (-0.13, 0.13)],
                     behaviour=game("InfinityAmmoTrigger", InfinityAmmoDuration=15.0))
    rapid = crate("Prop_07", "#3A8A4A", [part("Box", (0, 0.4, -0.42), (0.12, 0.5, 0.02), "#F2E22E", (0, 0, 25))],
                  behaviour=game("RapidReloadTigger", RapidReloadDuration=15.0))
    # The temporary weapons of slot 3: flamethrower, hand grenade, rocket launcher.
    flame = crate("Prop_08", "#D8702A", [part("Cone", (0, 0.4, -0.42), (0.36, 0.5, 0.04), "#F2D22E")],
                  behaviour=game("TempWeaponTrigger", WeaponId="1052"))
    grenade = crate("Prop_09", "#5A6A3A", [part("Sphere", (0, 0.4, -0.44), (0.32, 0.36, 0.08), "#2E3A22")],
                    behaviour=game("TempWeaponTrigger", WeaponId="1053"))
    rpg = crate("Prop_10", "#6A5A4A", [part("Cylinder", (0, 0.4, -0.44), (0.14, 0.3, 0.14), "#2A2A2A", (0, 0, 90)),
                                       part("Cone", (0.38, 0.4, -0.44), (0.16, 0.16, 0.16), "#8A2A1A", (0, 0, -90))],
                behaviour=game("TempWeaponTrigger", WeaponId="1054"))
    for p in (coin, diamond, health, barrel, wreck, fence_trigger, infinity, rapid, flame, grenade, rpg):
        emit("Props/%s.prefab" % p["name"], p)
    emit("Props/Prop_Fence.prefab", fence_prefab())


def write_units():
    # Balloon: the carried enemy hangs at the root; its raised left hand reaches the string.
    visual = node("Balloon", children=[
        node("Envelope", (0, 4.3, 0), comps=[renderer([
            part("Sphere", (0, 0, 0), (1.5, 1.8, 1.5), "#E8463A"),
            part("Cone", (0, -0.95, 0), (0.3, 0.2, 0.3), "#C83A30", (180, 0, 0)),
            part("Sphere", (-0.35, 0.4, -0.55), (0.3, 0.4, 0.2), "#FF9A8A")], shading="smooth")]),
        node("String", (0, 3.0, 0), comps=[renderer([part("Cylinder", (0, 0, 0), (0.02, 0.45, 0.02), "#EEEEEE")])])])
    # Buoyancy: the sustaining force holds the 40 kg balloon and its load against gravity.
    balloon = node("10001", layer="Prop", comps=[
        {"type": "Rigidbody", "mass": 40, "useGravity": True, "drag": 1.5, "angularDrag": 2},
        {"type": "SphereCollider", "radius": 0.95, "center": [0, 4.3, 0]}]
        + game("AddsustainingForce", Force=[0, 392.4, 0])
        + game("BalloonHandler", ForceHandler=".:AddsustainingForce"), children=[visual])
    emit("Units/10001/10001.prefab", balloon)
    sticks = [part("Cylinder", (x, 0.1, 0.16), (0.11, 0.2, 0.11), "#C8372A") for x in (-0.12, 0, 0.12)]
    sticks += [part("Box", (0, 0.1, 0.23), (0.3, 0.12, 0.04), "#2A2A2A"),
               part("Box", (0, 0.12, 0.255), (0.12, 0.05, 0.01), "#FF3A2A")]
    bomb = node("10002", comps=game("ZombieBombHandler"), children=[node("Dynamite", comps=[renderer(sticks)]),
                                   node("Blink", (0, 0.12, 0.27), comps=[particles(dict(
                                       looping=True, duration=0.5, startLifetime=0.25, startSpeed=0, startSize=0.12,
                                       startColor="#FF3020", rateOverTime=4, shape="Point", blendMode="Additive",
                                       simulationSpace="Local"))])])
    emit("Units/10002/10002.prefab", bomb)

# --------------------------------------------------------------- effects ----


def particles(fields):
    f = {"type": "ParticleSystem", "playOnAwake": True, "looping": False, "simulationSpace": "World",
         "material": {"color": "#FFFFFF", "shading": "unlit", "transparent": True}}
    f.update(fields)
    return f


def ps(name, **fields):
    return node(name, comps=[particles(fields)])


def burst(count, time=0.0):
    return [{"time": time, "count": count}]


def fx_blast(color_a, color_b, smoke, scale=1.0, sparks="#FFE08A"):
    return [
        ps("Fireball", duration=1.0, startLifetime=[0.35, 0.7], startSpeed=[3 * scale, 8 * scale],
           startSize=[0.8 * scale, 2.0 * scale], startColor=color_a, bursts=burst(int(40 * scale)), rateOverTime=0,
           shape="Sphere", shapeRadius=0.4 * scale, colorOverLifetime=[color_a, color_b, "#40302000"],
           sizeOverLifetime=[0.6, 1.2, 1.5], blendMode="Additive"),
        ps("Smoke", duration=2.0, startDelay=0.1, startLifetime=[1.2, 2.4], startSpeed=[1, 3 * scale],
           startSize=[1.2 * scale, 2.6 * scale], startColor=smoke, bursts=burst(int(20 * scale)), rateOverTime=0,
           shape="Hemisphere", shapeRadius=0.8 * scale, gravityModifier=-0.05,
           colorOverLifetime=[smoke, smoke[:7] + "00"], sizeOverLifetime=[0.8, 1.4, 1.8]),
        ps("Sparks", duration=1.0, startLifetime=[0.4, 0.9], startSpeed=[6 * scale, 14 * scale],
           startSize=[0.06, 0.14], startColor=sparks, bursts=burst(int(30 * scale)), rateOverTime=0,
           shape="Sphere", shapeRadius=0.2, gravityModifier=1.0, blendMode="Additive"),
    ]


def fx_puff(color, count, speed, size, life, shape="Sphere", gravity=0.0, radius=0.3, angle=25, additive=False,
            fade=True, rate=0, duration=1.0, looping=False, local=False):
    f = dict(duration=duration, looping=looping, startLifetime=life, startSpeed=speed, startSize=size,
             startColor=color, rateOverTime=rate, shape=shape, shapeRadius=radius, shapeAngle=angle,
             gravityModifier=gravity, blendMode="Additive" if additive else "Alpha")
    if count:
        f["bursts"] = burst(count)
    if fade:
        f["colorOverLifetime"] = [color, color[:7] + "00"]
    if local:
        f["simulationSpace"] = "Local"
    return f


def effect(path, children, rot=(0, 0, 0)):
    name = path.rsplit("/", 1)[-1]
    emit(path + ".prefab", node(name, rot=rot, children=children))


def write_effects(table_effects):
    c = COMMON_FX
    up = (-90, 0, 0)  # cones open along +Z; this turns them up
    effect(c + "effects_Born_Drill", [
        node("Dirt", rot=up, comps=[particles(fx_puff("#6A4A30FF", 40, [2, 6], [0.12, 0.3], [0.6, 1.2], "Cone",
                                                      1.2, 0.6, 30))]),
        ps("Dust", **fx_puff("#B89A70C0", 16, [0.5, 1.5], [0.8, 1.6], [1.0, 1.8], "Sphere", 0, 0.8))])
    effect(c + "effects_Born_Fly", [
        ps("Feathers", **fx_puff("#3A3A40FF", 24, [1, 3], [0.1, 0.2], [1.0, 1.6], "Sphere", 0.3, 0.5)),
        node("Ring", rot=up, comps=[particles(fx_puff("#D0C0A0A0", 20, [3, 4], [0.5, 0.9], [0.5, 0.8], "Cone",
                                                      0, 0.3, 85))])])
    effect(c + "effects_Born_Transfer", [
        node("Pillar", rot=up, comps=[particles(fx_puff("#7AFF9AFF", 0, [2, 4], [0.2, 0.5], [0.5, 0.9], "Cone",
                                                        0, 0.6, 5, True, rate=60, duration=1.2))]),
        ps("Flash", **fx_puff("#C0FFD0FF", 12, [0.5, 1], [1.0, 1.6], [0.3, 0.5], additive=True))])
    effect(c + "effects_HeadShot_01", [
        ps("Spray", **fx_puff("#A01010FF", 25, [2, 4], [0.06, 0.14], [0.3, 0.6], "Cone", 1.0, 0.05, 35))])
    effect(c + "effects_HeadShot_02", [
        node("Fountain", rot=up, comps=[particles(fx_puff("#B01212FF", 0, [2, 3.5], [0.06, 0.12], [0.4, 0.7],
                                                          "Cone", 1.2, 0.05, 12, rate=45, duration=1.2))])])
    effect(c + "effects_HeadShot_03", [
        ps("Chunks", **fx_puff("#6A1010FF", 14, [2, 5], [0.1, 0.22], [0.6, 1.0], "Sphere", 2.0, 0.1, fade=False)),
        ps("Mist", **fx_puff("#C02020A0", 10, [0.5, 1.5], [0.4, 0.8], [0.4, 0.7]))])
    effect(c + "effects_LB", [
        ps("Glow", **fx_puff("#8AB8FFC0", 0, [0.1, 0.4], [0.4, 0.8], [0.6, 1.0], "Sphere", -0.1, 0.5,
                             additive=True, rate=14, duration=1.0, looping=True, local=True))])
    effect(c + "effects_balloon_01", [
        ps("Shreds", **fx_puff("#E8463AFF", 24, [3, 6], [0.1, 0.25], [0.6, 1.0], "Sphere", 1.0, 0.5)),
        ps("Pop", **fx_puff("#FFFFFFC0", 1, 0, 2.0, 0.15, "Point", additive=True))])
    effect(c + "effects_dead", [
        ps("Smoke", **fx_puff("#4A3A50C0", 20, [0.5, 1.5], [0.6, 1.2], [1.0, 2.0], "Sphere", -0.05, 0.4)),
        ps("Motes", **fx_puff("#B08AFFFF", 12, [1, 2], [0.05, 0.1], [0.8, 1.4], "Sphere", -0.2, 0.3,
                              additive=True))])
    # The air-drop plane crosses the sky above the field while its effect lives.
    plane_parts = [part("Capsule", (0, 0, 0), (0.9, 3.0, 0.9), "#9AA4AA", (0, 0, 90)),
                   part("Box", (0, 0, 0), (1.4, 0.12, 9.0), "#8A949A"),
                   part("Box", (-2.6, 0.6, 0), (0.9, 1.2, 0.12), "#8A949A"),
                   part("Box", (-2.6, 0.1, 0), (0.9, 0.1, 3.0), "#8A949A")]
    fly = {"name": "effects_plane_fly", "length": 2.0, "loop": False,
           "bones": [{"path": "Plane", "position": [[0, -45, 18, 0], [2.0, 45, 18, 0]]}]}
    emit(c + "Clips/effects_plane_fly.clip", fly)
    emit(c + "effects_plane.prefab", node("effects_plane", comps=[
        {"type": "Animation", "clips": [c + "Clips/effects_plane_fly"], "playAutomatically": True}], children=[
        node("Plane", (-45, 18, 0), (0, 90, 0), comps=[renderer(plane_parts)], children=[
            ps("Trail", **fx_puff("#FFFFFFA0", 0, 0, [0.6, 1.0], [0.8, 1.2], "Point", rate=40, duration=2.0))])]))
    for i, col in (("01", "#F2C12E"), ("02", "#6FE3FF"), ("03", "#60E070")):
        effect(c + "effects_reward_%s_03" % i, [
            ps("Sparkle", **fx_puff(col + "FF", 18, [1.5, 3.5], [0.08, 0.2], [0.4, 0.8], "Sphere", 0.2, 0.2,
                                    additive=True)),
            ps("Flash", **fx_puff("#FFFFFFC0", 1, 0, 1.2, 0.2, "Point", additive=True))])

    made = set()
    for path in table_effects:
        if path.endswith("effects_explode_barrel"):
            children = fx_blast("#FFB040FF", "#E0502AFF", "#3A3430C0", 1.4)
        elif path.endswith("effects_explode_bomb"):
            children = fx_blast("#C8FF50FF", "#60A020FF", "#405030C0", 1.2, "#E0FF90")
        elif path.endswith("effects_blast_continue"):
            children = fx_blast("#FFE080FF", "#FF8030FF", "#504040C0", 2.2) + [
                ps("Shockwave", **fx_puff("#FFF0C0A0", 60, [14, 16], [0.6, 1.0], [0.4, 0.6], "Sphere", 0, 0.5,
                                          additive=True))]
        elif path.endswith("effects_explode"):
            children = fx_blast("#FFA030FF", "#E04020FF", "#3A3430C0", 1.0)
        elif path.endswith("effects_hit_blood"):
            children = [ps("Blood", **fx_puff("#9A1010FF", 12, [1.5, 3], [0.05, 0.12], [0.3, 0.6], "Cone", 1.0,
                                              0.05, 35))]
        elif path.endswith("effects_hit_dust"):
            children = [ps("Dust", **fx_puff("#A89880C0", 10, [1, 2.5], [0.1, 0.3], [0.3, 0.7], "Cone", 0.3, 0.05,
                                             30)),
                        ps("Spark", **fx_puff("#FFE8A0FF", 4, [3, 6], [0.03, 0.06], [0.1, 0.2], "Cone", 0, 0.02, 20,
                                              True))]
        elif path.endswith("effects_muzzle"):
            children = [ps("Flash", **fx_puff("#FFD060FF", 6, [1, 2], [0.2, 0.4], [0.05, 0.08], "Cone", 0, 0.02, 15,
                                              True)),
                        ps("Smoke", **fx_puff("#C0C0C080", 3, [0.5, 1], [0.2, 0.4], [0.3, 0.5], "Cone", -0.1, 0.02, 10))]
        elif path.endswith("effects_bullet"):
            children = [ps("Tracer", **fx_puff("#FFF0B0FF", 1, 60, 0.08, 0.06, "Cone", 0, 0.0, 1, True))]
        else:
            children = fx_blast("#FFA030FF", "#E04020FF", "#3A3430C0", 1.0)
        effect(path, children)
        made.add(path)

    p = PP_FX
    effect(p + "effects_SF_01_01", fx_blast("#FFB040FF", "#FF6020FF", "#50403080", 0.8))
    effect(p + "effects_SF_01_02", [
        ps("Core", **fx_puff("#FFD060FF", 0, 0, [0.9, 1.2], 0.15, "Point", additive=True, rate=40, looping=True,
                             local=True)),
        ps("Trail", **fx_puff("#FF8030C0", 0, [0.2, 0.6], [0.3, 0.6], [0.3, 0.5], "Sphere", 0, 0.3, additive=True,
                              rate=50, looping=True))])
    effect(p + "effects_SF_01_03", fx_blast("#FFC050FF", "#FF5020FF", "#40303080", 1.8))
    effect(p + "effects_SF_02_01", [ps("Flash", **fx_puff("#FFE080FF", 16, [2, 4], [0.3, 0.6], [0.06, 0.1], "Cone",
                                                          0, 0.05, 30, True))])
    effect(p + "effects_SF_02_02", [ps("Pellets", **fx_puff("#FFF0C0FF", 0, 0, [0.1, 0.16], 0.08, "Point",
                                                            additive=True, rate=30, looping=True, local=True))])
    effect(p + "effects_SF_02_03", [ps("Sparks", **fx_puff("#FFE0A0FF", 20, [2, 5], [0.05, 0.1], [0.2, 0.4],
                                                           "Hemisphere", 1.0, 0.1, additive=True))])
    effect(p + "effects_SF_03_01", [ps("Charge", **fx_puff("#A0E0FFFF", 0, [-1.5, -0.5], [0.1, 0.25], [0.3, 0.5],
                                                           "Sphere", 0, 0.6, additive=True, rate=50, looping=True,
                                                           local=True))])
    effect(p + "effects_SF_03_03", [ps("Arcs", **fx_puff("#80D0FFFF", 0, [2, 5], [0.05, 0.15], [0.1, 0.25],
                                                         "Hemisphere", 0, 0.2, additive=True, rate=80, looping=True)),
                                    ps("Glow", **fx_puff("#C0F0FFA0", 0, 0, [0.8, 1.2], 0.2, "Point", additive=True,
                                                         rate=10, looping=True))])
    effect(p + "effects_SF_04_02", [
        node("Core", comps=[renderer([part("Sphere", (0, 0, 0), (1.2, 1.2, 1.2), "#0A0010")], shading="unlit")]),
        ps("Swirl", **fx_puff("#A060FFFF", 0, [-3, -1.5], [0.1, 0.3], [0.6, 1.0], "Sphere", 0, 2.5, additive=True,
                              rate=80, looping=True, local=True, fade=False))])

# ------------------------------------------------------------------ main ----


def table_effect_paths():
    paths = []
    for w in load_table("Weapons"):
        for key in ("HitActorName", "HitSceneName", "HitExplodeName", "BulletName", "MuzzleName"):
            v = w.get(key, "")
            if v and v not in paths:
                paths.append(v)
    return sorted(paths)


def generate():
    OUT.clear()
    write_blob_shadow()
    write_enemies()
    write_animation()
    write_battle_set()
    write_scenes()
    write_props()
    write_units()
    write_effects(table_effect_paths())
    return OUT


def main():
    return asset_writer.run("gen_content", __doc__.splitlines()[0], generate, ASSETS)

if __name__ == "__main__":
    sys.exit(main())
