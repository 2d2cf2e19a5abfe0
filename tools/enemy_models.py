"""The looks of the enemy models of gen_content.py: the meshes each bone of the skeleton carries,
per kind of enemy.

Every kind shares the body whose parts lie where its hit zones (the ragdoll's colliders) are: hips,
belly, chest, head, upper and lower arms and legs. What tells the kinds apart at a glance is laid on
that body: the walker shambles in a torn shirt with a bloody wound and a bare knee; the runner
wears a bright hooded track top with stripes and white trainers; the brute is bare-chested and
broad under a harness and an iron shoulder plate, with big fists; the riot zombie is armoured
(helmet and visor, a vest with a yellow band, pads on shoulders, elbows and knees) and carries a
baton; the bloater swells with a belly covered in glowing boils; the small imp is hunched, its big
head horned and eared, its hands clawed. The bosses, twice a walker's bulk, each bring a weapon:
the butcher his cleaver and bloody apron, the colossus a spiked club, horns and stone plates, the
stalker blades along its long forearms and spines down its back.

Parts are in the bone's local axes (+Y up the bone, +Z to the front). Output is deterministic.
"""
from prefab_nodes import hexc, mix, part

# Colours: skin, shirt, pants, shoes, eyes, accent; the build's proportions; the model's scale.
LOOKS = {
    "Zombie_Walker": dict(skin=(122, 150, 104), shirt=(156, 104, 72), pants=(66, 82, 118), shoes=(60, 45, 35),
                          eyes=(255, 210, 80), accent=(150, 28, 28), build="plain", scale=1.0),
    "Zombie_Runner": dict(skin=(140, 160, 110), shirt=(232, 170, 40), pants=(52, 54, 62), shoes=(236, 236, 228),
                          eyes=(255, 120, 60), accent=(240, 240, 236), build="thin", scale=0.97),
    "Zombie_Brute": dict(skin=(112, 140, 96), shirt=(112, 140, 96), pants=(92, 66, 46), shoes=(50, 40, 30),
                         eyes=(255, 90, 40), accent=(150, 156, 166), build="broad", scale=1.22),
    "Zombie_Riot": dict(skin=(126, 146, 110), shirt=(38, 50, 74), pants=(32, 40, 58), shoes=(25, 25, 28),
                        eyes=(255, 220, 100), accent=(236, 200, 40), build="armored", scale=1.04),
    "Zombie_Bloater": dict(skin=(170, 176, 104), shirt=(206, 190, 160), pants=(110, 90, 70), shoes=(70, 55, 40),
                           eyes=(240, 255, 90), accent=(170, 230, 60), build="fat", scale=1.08),
    "Zombie_Imp": dict(skin=(196, 98, 70), shirt=(120, 40, 34), pants=(90, 56, 40), shoes=(60, 40, 30),
                       eyes=(255, 240, 120), accent=(250, 150, 40), build="hunched", scale=0.82),
    "Boss_Butcher": dict(skin=(160, 124, 112), shirt=(226, 218, 200), pants=(80, 60, 50), shoes=(40, 30, 25),
                         eyes=(255, 60, 30), accent=(176, 26, 22), build="butcher", scale=1.45),
    "Boss_Colossus": dict(skin=(120, 110, 136), shirt=(110, 70, 60), pants=(70, 60, 70), shoes=(40, 35, 40),
                          eyes=(255, 140, 40), accent=(240, 120, 40), build="colossus", scale=1.7),
    "Boss_Stalker": dict(skin=(100, 126, 140), shirt=(56, 46, 70), pants=(46, 40, 58), shoes=(30, 28, 34),
                         eyes=(120, 255, 200), accent=(80, 220, 196), build="stalker", scale=1.4),
}
DEFAULT_LOOK = LOOKS["Zombie_Walker"]

STEEL = (150, 156, 166)
DARK_METAL = (58, 62, 70)
BONE_WHITE = (226, 218, 196)
WOOD = (110, 74, 44)


def build_factors(build):
    # torso width, limb thickness, head size
    return {"plain": (1.0, 1.0, 1.0), "thin": (0.88, 0.85, 0.95), "broad": (1.25, 1.3, 0.85),
            "armored": (1.1, 1.1, 1.0), "fat": (1.2, 1.15, 0.9), "hunched": (0.95, 0.9, 1.25),
            "butcher": (1.25, 1.25, 1.0), "colossus": (1.35, 1.4, 0.85), "stalker": (0.9, 0.85, 1.05)}[build]


def colours(look):
    c = {k: hexc(v) for k, v in look.items() if isinstance(v, tuple)}
    c["dark_skin"] = hexc(mix(look["skin"], (0, 0, 0), 0.35))
    c["dark_shirt"] = hexc(mix(look["shirt"], (0, 0, 0), 0.3))
    c["wound"] = hexc((120, 22, 22))
    return c

# ------------------------------------------------------------------ the body ----


def body_parts(bone, look, c):
    """The shared body: one part per hit zone, sized by the build."""
    tw, lt, _ = build_factors(look["build"])
    if bone == "Hips_jnt":
        return [part("Box", (0, 0, 0), (0.34 * tw, 0.2, 0.21), c["pants"]),
                part("Box", (0, 0.09, 0), (0.35 * tw, 0.04, 0.22), c["shoes"])]  # belt
    if bone == "Spine_jnt":
        return [part("Box", (0, 0.07, 0), (0.32 * tw, 0.16, 0.2), c["shirt"])]
    if bone == "Spine_jnt 1":
        return [part("Box", (0, 0.07, 0), (0.34 * tw, 0.16, 0.21), c["shirt"])]
    if bone == "Chest_jnt":
        return [part("Box", (0, 0.11, 0), (0.4 * tw, 0.26, 0.24), c["shirt"])]
    if bone == "Neck_jnt":
        return [part("Cylinder", (0, 0.03, 0), (0.1 * lt, 0.05, 0.1 * lt), c["skin"])]
    if bone.endswith("Arm_jnt") and "Fore" not in bone:
        return [part("Capsule", (0, -0.14, 0), (0.11 * lt, 0.15, 0.11 * lt), c["shirt"])]
    if "ForeArm" in bone:
        length = 1.35 if look["build"] == "stalker" else 1.0
        return [part("Capsule", (0, -0.13 * length, 0), (0.09 * lt, 0.14 * length, 0.09 * lt), c["skin"])]
    if "Hand" in bone:
        return [part("Box", (0, -0.06, 0.0), (0.08 * lt, 0.12, 0.05), c["dark_skin"])]
    if "UpLeg" in bone:
        return [part("Capsule", (0, -0.22, 0), (0.15 * lt, 0.24, 0.15 * lt), c["pants"])]
    if bone.endswith("Leg_jnt"):
        return [part("Capsule", (0, -0.21, 0), (0.12 * lt, 0.22, 0.12 * lt), c["pants"])]
    if "Foot" in bone:
        return [part("Box", (0, -0.05, 0.05), (0.12 * lt, 0.1, 0.25), c["shoes"])]
    return []

# ------------------------------------------------------------ each kind's marks ----


def walker(look, c):
    tw, lt, _ = build_factors(look["build"])
    # A shirt torn to rags at its hem and at one sleeve, a bloody wound, a bare knee.
    hem = [part("Box", (x, -0.025 - d, 0.1), (0.06, 0.05 + 2 * d, 0.012), c["shirt"])
           for x, d in ((-0.12, 0.02), (-0.04, 0.0), (0.05, 0.03), (0.12, 0.01))]
    return {
        "Spine_jnt": hem + [part("Box", (-0.06, 0.08, 0.104), (0.1, 0.08, 0.01), c["dark_skin"])],
        "Spine_jnt 1": [part("Box", (0.07, 0.05, 0.108), (0.09, 0.07, 0.012), c["accent"]),
                        part("Box", (0.07, 0.0, 0.108), (0.03, 0.06, 0.012), c["accent"])],  # the stain runs
        "Chest_jnt": [part("Box", (-0.09, 0.12, 0.122), (0.1, 0.1, 0.01), c["dark_skin"]),
                      part("Box", (-0.09, 0.15, 0.128), (0.08, 0.012, 0.008), hexc(BONE_WHITE)),
                      part("Box", (-0.09, 0.12, 0.128), (0.08, 0.012, 0.008), hexc(BONE_WHITE)),
                      part("Box", (-0.09, 0.09, 0.128), (0.08, 0.012, 0.008), hexc(BONE_WHITE))],  # ribs
        "RightArm_jnt": [part("Box", (0, -0.2, 0.0), (0.12 * lt, 0.05, 0.12 * lt), c["dark_shirt"], (0, 0, 12))],
        "LeftLeg_jnt": [part("Box", (0, -0.06, 0.055), (0.1, 0.1, 0.03), c["skin"])],
    }


def runner(look, c):
    tw, lt, _ = build_factors(look["build"])
    stripe = c["accent"]
    return {
        # A bright hooded track top (the hood is up, see the head) zipped down the front.
        "Chest_jnt": [part("Box", (0, 0.11, 0.122), (0.02, 0.24, 0.01), stripe)],
        "Spine_jnt 1": [part("Box", (0, 0.07, 0.108), (0.02, 0.16, 0.01), stripe)],
        "LeftArm_jnt": [part("Box", (-0.05 * lt, -0.14, 0.0), (0.016, 0.28, 0.03), stripe)],
        "RightArm_jnt": [part("Box", (0.05 * lt, -0.14, 0.0), (0.016, 0.28, 0.03), stripe)],
        "LeftUpLeg_jnt": [part("Box", (-0.07 * lt, -0.22, 0.0), (0.016, 0.42, 0.03), stripe)],
        "RightUpLeg_jnt": [part("Box", (0.07 * lt, -0.22, 0.0), (0.016, 0.42, 0.03), stripe)],
        "LeftFoot_jnt": [part("Box", (-0.062 * lt, -0.05, 0.06), (0.01, 0.04, 0.12), hexc((220, 40, 40)))],
        "RightFoot_jnt": [part("Box", (0.062 * lt, -0.05, 0.06), (0.01, 0.04, 0.12), hexc((220, 40, 40)))],
    }


def brute(look, c):
    tw, lt, _ = build_factors(look["build"])
    strap = hexc((70, 46, 30))
    iron = hexc(STEEL)
    return {
        # Bare and broad: a harness across the chest, an iron plate on one shoulder, big fists.
        "Chest_jnt": [part("Box", (0, 0.11, 0.125), (0.07, 0.34, 0.014), strap, (0, 0, 38)),
                      part("Box", (0, 0.11, -0.125), (0.07, 0.34, 0.014), strap, (0, 0, -38)),
                      part("Sphere", (-0.2 * tw, 0.2, 0), (0.18, 0.16, 0.18), c["skin"]),
                      part("Sphere", (0.2 * tw, 0.2, 0), (0.18, 0.16, 0.18), c["skin"]),
                      part("Box", (-0.22 * tw, 0.27, 0), (0.2, 0.05, 0.22), iron, (0, 0, 18)),
                      part("Sphere", (0, 0.2, -0.1), (0.36, 0.22, 0.2), c["skin"])],  # the hunched bulk behind
        "Spine_jnt": [part("Box", (0, 0.04, 0.1), (0.2, 0.1, 0.012), c["dark_skin"])],  # belly
        "LeftHand_jnt": [part("Box", (0, -0.07, 0.0), (0.12, 0.13, 0.09), c["dark_skin"])],
        "RightHand_jnt": [part("Box", (0, -0.07, 0.0), (0.12, 0.13, 0.09), c["dark_skin"]),
                          part("Box", (0, -0.03, 0.0), (0.13, 0.03, 0.1), iron)],  # knuckle band
        "Hips_jnt": [part("Box", (0.05, 0.09, 0.112), (0.06, 0.05, 0.01), iron)],  # the belt's buckle
    }


def riot(look, c):
    tw, lt, _ = build_factors(look["build"])
    pad = hexc(DARK_METAL)
    band = c["accent"]
    return {
        # A vest with a yellow band, pads at shoulders, elbows and knees, a baton in hand.
        "Chest_jnt": [part("Box", (0, 0.11, 0.01), (0.44 * tw, 0.3, 0.28), hexc((30, 40, 60))),
                      part("Box", (0, 0.1, 0.152), (0.42 * tw, 0.05, 0.01), band),
                      part("Box", (-0.25 * tw, 0.23, 0), (0.18, 0.1, 0.24), pad, (0, 0, 24)),
                      part("Box", (0.25 * tw, 0.23, 0), (0.18, 0.1, 0.24), pad, (0, 0, -24)),
                      part("Box", (-0.25 * tw, 0.235, 0.122), (0.16, 0.03, 0.01), band, (0, 0, 24)),
                      part("Box", (0.25 * tw, 0.235, 0.122), (0.16, 0.03, 0.01), band, (0, 0, -24))],
        "LeftForeArm_jnt": [part("Box", (0, -0.02, 0.0), (0.11, 0.08, 0.11), pad)],
        "RightForeArm_jnt": [part("Box", (0, -0.02, 0.0), (0.11, 0.08, 0.11), pad)],
        "LeftLeg_jnt": [part("Box", (0, -0.04, 0.06), (0.13, 0.1, 0.05), pad)],
        "RightLeg_jnt": [part("Box", (0, -0.04, 0.06), (0.13, 0.1, 0.05), pad)],
        "RightHand_jnt": [part("Cylinder", (0, -0.09, 0.12), (0.035, 0.22, 0.035), hexc((24, 24, 28)), (80, 0, 0))],
    }


def bloater(look, c):
    tw, lt, _ = build_factors(look["build"])
    boil = c["accent"]
    return {
        # A swollen belly under a vest too small for it, covered in glowing boils.
        "Spine_jnt": [part("Sphere", (0, 0.1, 0.07), (0.56, 0.48, 0.46), c["skin"]),
                      part("Sphere", (0.12, 0.16, 0.25), (0.07, 0.07, 0.06), boil),
                      part("Sphere", (-0.1, 0.04, 0.26), (0.06, 0.06, 0.05), boil),
                      part("Sphere", (0.02, -0.02, 0.27), (0.05, 0.05, 0.04), boil)],
        "Chest_jnt": [part("Sphere", (0.14, 0.2, -0.1), (0.08, 0.08, 0.08), boil),
                      part("Sphere", (-0.18, 0.08, 0.1), (0.06, 0.06, 0.06), boil),
                      part("Box", (0, 0.2, 0.0), (0.36 * tw, 0.1, 0.25), c["shirt"])],
        "LeftArm_jnt": [part("Sphere", (-0.04, -0.1, 0.04), (0.06, 0.06, 0.06), boil)],
    }


def imp(look, c):
    tw, lt, hs = build_factors(look["build"])
    claw = hexc(BONE_WHITE)
    claws = [part("Cone", (x, -0.14, 0.02), (0.025, 0.07, 0.025), claw, (180, 0, 0)) for x in (-0.025, 0.0, 0.025)]
    return {
        # Hunched, with a bony ridge down its back, a loincloth and clawed hands.
        "Chest_jnt": [part("Sphere", (0, 0.2, -0.1), (0.3, 0.2, 0.2), c["skin"]),
                      part("Cone", (0, 0.28, -0.16), (0.05, 0.1, 0.05), claw, (-60, 0, 0)),
                      part("Cone", (0, 0.16, -0.2), (0.05, 0.09, 0.05), claw, (-80, 0, 0))],
        "Spine_jnt": [part("Box", (0, 0.07, 0), (0.3 * tw, 0.16, 0.19), c["skin"])],
        "Spine_jnt 1": [part("Box", (0, 0.07, 0), (0.32 * tw, 0.16, 0.2), c["skin"])],
        "Hips_jnt": [part("Box", (0, -0.12, 0.11), (0.18, 0.2, 0.012), c["shirt"]),
                     part("Cone", (0, -0.06, -0.26), (0.06, 0.36, 0.06), c["skin"], (-110, 0, 0)),
                     part("Cone", (0, 0.02, -0.46), (0.07, 0.08, 0.03), c["accent"], (-110, 0, 0))],  # tail
        "LeftHand_jnt": claws,
        "RightHand_jnt": claws,
    }


def butcher(look, c):
    tw, lt, _ = build_factors(look["build"])
    apron = hexc((236, 230, 218))
    blood = c["accent"]
    return {
        # The apron from chest to knees, splashed with blood, and a great cleaver.
        "Spine_jnt 1": [part("Box", (0, 0.0, 0.12), (0.36 * tw, 0.44, 0.02), apron),
                        part("Box", (0.06, -0.06, 0.132), (0.12, 0.1, 0.006), blood),
                        part("Box", (-0.08, 0.08, 0.132), (0.08, 0.06, 0.006), blood)],
        "Spine_jnt": [part("Box", (0, 0.06, 0.06), (0.4 * tw, 0.2, 0.3), c["shirt"])],
        "Hips_jnt": [part("Box", (0, -0.14, 0.13), (0.34 * tw, 0.24, 0.02), apron),
                     part("Box", (-0.05, -0.2, 0.142), (0.1, 0.08, 0.006), blood)],
        "Chest_jnt": [part("Sphere", (-0.2 * tw, 0.2, 0), (0.16, 0.14, 0.16), c["shirt"]),
                      part("Sphere", (0.2 * tw, 0.2, 0), (0.16, 0.14, 0.16), c["shirt"])],
        "RightHand_jnt": [part("Box", (0, -0.14, 0.26), (0.025, 0.24, 0.36), hexc((200, 202, 210))),
                          part("Box", (0, -0.255, 0.26), (0.03, 0.03, 0.36), blood),
                          part("Cylinder", (0, -0.08, 0.04), (0.04, 0.07, 0.04), hexc(WOOD), (90, 0, 0))],
        "LeftHand_jnt": [part("Cylinder", (0, -0.14, 0.0), (0.012, 0.06, 0.012), hexc(STEEL)),
                         part("Box", (0, -0.21, 0.03), (0.012, 0.012, 0.07), hexc(STEEL))],  # meat hook
    }


def colossus(look, c):
    tw, lt, _ = build_factors(look["build"])
    stone = hexc(mix(look["skin"], (40, 36, 44), 0.5))
    glow = c["accent"]
    spikes = lambda x: [part("Cone", (x, 0.33, 0), (0.07, 0.14, 0.07), hexc(BONE_WHITE), (0, 0, -25 if x > 0 else 25))]
    return {
        # Stone plates over chest and shoulders, glowing cracks, and a spiked club.
        "Chest_jnt": [part("Box", (0, 0.11, 0.01), (0.44 * tw, 0.3, 0.28), stone),
                      part("Box", (0.05, 0.1, 0.152), (0.02, 0.2, 0.01), glow, (0, 0, 20)),
                      part("Sphere", (-0.22 * tw, 0.22, 0), (0.22, 0.18, 0.22), stone),
                      part("Sphere", (0.22 * tw, 0.22, 0), (0.22, 0.18, 0.22), stone)]
        + spikes(-0.24 * tw) + spikes(0.24 * tw),
        "RightHand_jnt": [part("Cylinder", (0, -0.07, 0.2), (0.06, 0.22, 0.06), hexc(WOOD), (90, 0, 0)),
                          part("Cylinder", (0, -0.07, 0.56), (0.22, 0.18, 0.22), hexc(WOOD), (90, 0, 0)),
                          part("Cylinder", (0, -0.07, 0.42), (0.24, 0.025, 0.24), hexc(STEEL), (90, 0, 0)),
                          part("Cone", (0.13, -0.07, 0.58), (0.07, 0.1, 0.07), hexc(STEEL), (0, 0, -90)),
                          part("Cone", (-0.13, -0.07, 0.58), (0.07, 0.1, 0.07), hexc(STEEL), (0, 0, 90)),
                          part("Cone", (0, 0.06, 0.58), (0.07, 0.1, 0.07), hexc(STEEL)),
                          part("Cone", (0, -0.07, 0.78), (0.07, 0.1, 0.07), hexc(STEEL), (90, 0, 0))],
        "LeftForeArm_jnt": [part("Box", (0, -0.1, 0.0), (0.12, 0.14, 0.12), stone)],
        "Spine_jnt 1": [part("Box", (-0.06, 0.06, 0.108), (0.02, 0.12, 0.01), glow, (0, 0, -25))],
    }


def stalker(look, c):
    tw, lt, _ = build_factors(look["build"])
    blade = hexc((200, 214, 220))
    ridge = hexc(mix(look["skin"], (0, 0, 0), 0.4))
    # Scythes from the wrists, raised ahead of the outstretched arms like a mantis's.
    arm_blade = [part("Box", (0, -0.32, 0.2), (0.014, 0.07, 0.46), blade, (-20, 0, 0)),
                 part("Box", (0, -0.3, 0.44), (0.014, 0.05, 0.1), c["accent"], (-50, 0, 0))]
    return {
        # Long forearms each ending in a blade, and spines down the back.
        "LeftForeArm_jnt": arm_blade,
        "RightForeArm_jnt": arm_blade,
        "Chest_jnt": [part("Cone", (0, 0.2, -0.14), (0.05, 0.12, 0.05), ridge, (-70, 0, 0)),
                      part("Cone", (0, 0.08, -0.14), (0.05, 0.11, 0.05), ridge, (-75, 0, 0))],
        "Spine_jnt 1": [part("Cone", (0, 0.06, -0.12), (0.04, 0.1, 0.04), ridge, (-80, 0, 0))],
        "Spine_jnt": [part("Box", (0, 0.07, 0.104), (0.26 * tw, 0.02, 0.01), c["accent"])],
    }


MARKS = {"Zombie_Walker": walker, "Zombie_Runner": runner, "Zombie_Brute": brute, "Zombie_Riot": riot,
         "Zombie_Bloater": bloater, "Zombie_Imp": imp, "Boss_Butcher": butcher, "Boss_Colossus": colossus,
         "Boss_Stalker": stalker}

# A kind's mark that stands in for the shared body's part of that bone (the imp's bare torso).
REPLACES = {("Zombie_Imp", "Spine_jnt"), ("Zombie_Imp", "Spine_jnt 1")}


def bone_meshes(name, bone, look):
    """MeshRenderer parts for one bone of the named kind (all in the bone's local axes)."""
    c = colours(look)
    marks = MARKS.get(name, walker)(look, c).get(bone, [])
    if (name, bone) in REPLACES:
        return marks
    return body_parts(bone, look, c) + marks

# ------------------------------------------------------------------ the head ----


def head_parts(name, look):
    c = colours(look)
    _, _, hs = build_factors(look["build"])
    dark = hexc(mix(look["skin"], (0, 0, 0), 0.45))
    parts = [
        part("Box", (0, 0.14, 0.01), (0.24 * hs, 0.28 * hs, 0.26 * hs), c["skin"]),
        part("Box", (0, 0.04, 0.04), (0.2 * hs, 0.07, 0.2 * hs), dark),  # jaw
        part("Sphere", (-0.055, 0.17, 0.13 * hs), (0.05, 0.05, 0.03), c["eyes"]),
        part("Sphere", (0.055, 0.17, 0.13 * hs), (0.05, 0.05, 0.03), c["eyes"]),
    ]
    hair = part("Box", (0, 0.285 * hs, -0.01), (0.25 * hs, 0.04, 0.27 * hs), dark)
    extra = {
        "Zombie_Walker": [hair, part("Box", (0.07, 0.31, 0.02), (0.06, 0.05, 0.08), dark, (0, 0, 20)),
                          part("Box", (0.02, 0.06, 0.142), (0.1, 0.02, 0.01), c["wound"])],
        "Zombie_Runner": [part("Box", (0, 0.17, -0.02), (0.29 * hs, 0.33 * hs, 0.27 * hs), c["shirt"]),  # hood up
                          part("Box", (0, 0.17, 0.115 * hs), (0.2 * hs, 0.24 * hs, 0.02), c["skin"])],
        "Zombie_Brute": [part("Box", (0, 0.2, 0.14), (0.22 * hs, 0.04, 0.03), dark)],  # heavy brow
        "Zombie_Riot": [part("Sphere", (0, 0.2, 0), (0.32, 0.26, 0.32), hexc((40, 44, 52))),
                        part("Box", (0, 0.18, 0.15), (0.26, 0.08, 0.02), hexc((140, 180, 200)))],  # visor
        "Zombie_Bloater": [hair, part("Sphere", (0.08, 0.22, 0.1), (0.05, 0.05, 0.05), c["accent"])],
        "Zombie_Imp": [part("Cone", (-0.17, 0.18, 0), (0.05, 0.14, 0.05), c["skin"], (0, 0, 70)),
                       part("Cone", (0.17, 0.18, 0), (0.05, 0.14, 0.05), c["skin"], (0, 0, -70)),
                       part("Cone", (-0.07, 0.36, 0.02), (0.04, 0.1, 0.04), hexc(BONE_WHITE), (0, 0, 15)),
                       part("Cone", (0.07, 0.36, 0.02), (0.04, 0.1, 0.04), hexc(BONE_WHITE), (0, 0, -15))],
        "Boss_Butcher": [hair, part("Cylinder", (0, 0.32, 0), (0.22, 0.05, 0.22), hexc((235, 230, 220)))],
        "Boss_Colossus": [part("Cone", (-0.11, 0.33, 0), (0.07, 0.16, 0.07), c["accent"], (0, 0, 20)),
                          part("Cone", (0.11, 0.33, 0), (0.07, 0.16, 0.07), c["accent"], (0, 0, -20))],
        "Boss_Stalker": [hair, part("Box", (0, 0.09, 0.14), (0.16, 0.03, 0.02), c["eyes"])],  # glowing grin
    }
    return parts + extra.get(name, [hair])
