"""The first-person weapon models of gen_weapons.py: each family's gun as a list of mesh parts, and
the hands and forearms that hold it.

Local axes of a gun: +Z along the barrel, +Y up, +X to the gunner's right, origin at the grip where
the right hand closes. Sizes are metres. Every family is told apart by its outline seen from the
side (the shop's icons look at that side) and from behind (the gunner's view): the pistol's square
slide against the revolver's drum, hammer and curved wooden grip; the SMG's straight magazine and
stub barrel; the rifles' long barrels, the sniper's scope, the shotgun's pump or twin barrels, the
launchers' fat tubes, the minigun's barrel cluster. Colours are mid tones, so the scene's light and
shade read on every face; a small bright accent (a sight, a band, a glow) marks each model.

A model returns (parts, magazine parts, muzzle distance along +Z). The magazine parts go to their
own node, which the reload clip drops and brings back.
"""
import math

from prefab_nodes import part

GUNMETAL = "#5C636D"
STEEL = "#9AA2AC"
BLACK = "#3E4248"
POLYMER = "#535860"
WOOD = "#8E5631"
WOOD_LIGHT = "#AE7240"
OLIVE = "#66744A"
TAN = "#B9A076"
BRASS = "#C8A040"
SIGHT = "#F2A531"
RED = "#B83A2C"
SKIN = "#D9A27A"
SLEEVE = "#4E5E48"
SLEEVE_CUFF = "#3B4837"
GLOVE = "#4A423B"


def bar(x, y, z0, z1, w, h, color, rot=(0, 0, 0)):
    """A box running along the barrel from z0 to z1."""
    return part("Box", (x, y, (z0 + z1) / 2), (w, h, z1 - z0), color, rot)


def tube(x, y, z0, z1, d, color):
    """A cylinder of diameter d along the barrel from z0 to z1."""
    return part("Cylinder", (x, y, (z0 + z1) / 2), (d, (z1 - z0) / 2, d), color, (90, 0, 0))


def grip(color, z=-0.025, h=0.1, w=0.03, depth=0.042, rake=16):
    """The handle under the right hand, raked back."""
    return part("Box", (0, -0.035, z), (w, h, depth), color, (rake, 0, 0))


def trigger_guard(z, color=BLACK, y=0.004):
    return [bar(0, y - 0.006, z - 0.03, z + 0.03, 0.01, 0.007, color),
            part("Box", (0, y + 0.006, z + 0.03), (0.01, 0.024, 0.007), color),
            part("Box", (0, y + 0.008, z - 0.005), (0.005, 0.018, 0.006), color, (20, 0, 0))]


# Stocks stop short behind the hand and drop below the bore: seen from the gunner's eye a full
# stock would be the nearest, and so the biggest, thing on the screen, over the controls.
STOCK_END = -0.15


def stock_of(color, front):
    return bar(0, 0.012, STOCK_END, front, 0.03, 0.05, color, (-8, 0, 0))


def stock_butt(color):
    return part("Box", (0, 0.004, STOCK_END), (0.032, 0.064, 0.012), color, (-8, 0, 0))


def sights(z_rear, z_front, y, accent=SIGHT):
    return [part("Box", (0, y, z_rear), (0.022, 0.01, 0.01), BLACK),
            part("Box", (0, y, z_front), (0.006, 0.012, 0.01), accent)]

# ----------------------------------------------------------------- handguns ----


def pistol(slide_len=0.19, slide=GUNMETAL, frame=POLYMER, scale=1.0, comp=False, long_mag=False):
    s = scale
    top = 0.055 * s
    front = slide_len * s - 0.045
    parts = [bar(0, top, -0.045, front, 0.03 * s, 0.036 * s, slide),
             bar(0.0155 * s, top + 0.004, 0.0, 0.05 * s, 0.002, 0.014 * s, BLACK),   # ejection port
             bar(0, 0.028 * s, -0.03, front - 0.02, 0.028 * s, 0.022 * s, frame),
             tube(0, top, front, front + 0.012, 0.013 * s, BLACK),
             grip(frame, w=0.03 * s, h=0.1 * s, depth=0.044 * s)]
    parts += sights(-0.035, front - 0.008, top + 0.022 * s)
    parts += trigger_guard(0.04 * s)
    tip = front + 0.012
    if comp:
        # A ported compensator on the muzzle: the burst pistol's mark.
        parts += [bar(0, top, front, front + 0.045, 0.034 * s, 0.04 * s, BLACK),
                  bar(0, top + 0.021 * s, front + 0.01, front + 0.035, 0.036 * s, 0.004, SIGHT)]
        tip = front + 0.045
    if long_mag:
        mag = [part("Box", (0, -0.11, -0.005), (0.026, 0.16, 0.032), BLACK, (10, 0, 0))]
    else:
        mag = [part("Box", (0, -0.088 * s, -0.04 * s), (0.032 * s, 0.012, 0.048 * s), BLACK, (16, 0, 0))]
    return parts, mag, tip


def hand_cannon():
    # The heavy pistol: a long polished slide with a ribbed barrel on top and a brake at its end.
    parts, mag, tip = pistol(0.25, STEEL, BLACK, 1.25)
    parts += [bar(0, 0.098, -0.02, tip - 0.01, 0.01, 0.008, GUNMETAL),
              bar(0, 0.069, tip, tip + 0.035, 0.044, 0.046, BLACK),
              bar(0.0225, 0.069, tip + 0.008, tip + 0.028, 0.002, 0.03, SIGHT)]
    return parts, mag, tip + 0.035


def revolver():
    # A round barrel over a full lug, the fat drum in front of the hand, the hammer spur at the back
    # and a curved wooden grip: no slide, so its outline is nothing like the pistol's.
    y = 0.062
    parts = [bar(0, 0.048, -0.035, 0.05, 0.026, 0.058, GUNMETAL),             # frame
             tube(0, 0.05, -0.01, 0.05, 0.062, STEEL),                         # drum
             tube(0, 0.05, 0.048, 0.056, 0.044, BLACK),                        # drum's front face
             bar(0.031, 0.05, -0.006, 0.046, 0.002, 0.012, BLACK),             # flute
             tube(0, y, 0.05, 0.24, 0.022, STEEL),                             # barrel
             bar(0, 0.047, 0.05, 0.23, 0.014, 0.018, GUNMETAL),                # lug under it
             bar(0, y + 0.014, 0.0, 0.235, 0.008, 0.006, GUNMETAL),            # top rib
             part("Box", (0, y + 0.023, 0.228), (0.005, 0.016, 0.014), SIGHT),  # front blade
             part("Box", (0, 0.088, -0.04), (0.01, 0.028, 0.012), BLACK, (-35, 0, 0)),  # hammer spur
             part("Box", (0, -0.02, -0.03), (0.028, 0.08, 0.04), WOOD, (28, 0, 0)),
             part("Sphere", (0, -0.062, -0.056), (0.032, 0.036, 0.05), WOOD)]
    parts += trigger_guard(0.02)
    mag = [tube(0, 0.05, -0.008, 0.046, 0.05, BRASS)]  # the rounds in the drum, out on a reload
    return parts, mag, 0.24


def machine_pistol():
    parts, mag, tip = pistol(0.2, BLACK, OLIVE, long_mag=True)
    parts += [part("Box", (0, -0.025, 0.12), (0.024, 0.07, 0.03), OLIVE, (-8, 0, 0)),   # front handle
              bar(0, 0.005, 0.09, 0.15, 0.028, 0.012, OLIVE)]
    return parts, mag, tip


def smg():
    # A boxy receiver, a thick stub of a suppressor and a straight magazine ahead of the grip.
    parts = [bar(0, 0.045, -0.08, 0.17, 0.04, 0.055, TAN),
             bar(0, 0.078, -0.06, 0.15, 0.018, 0.01, BLACK),                  # top rail
             bar(0.021, 0.05, 0.0, 0.06, 0.002, 0.016, BLACK),                # ejection port
             tube(0, 0.05, 0.17, 0.33, 0.036, BLACK),                          # suppressor
             bar(0, 0.012, 0.08, 0.17, 0.034, 0.018, BLACK),                   # handguard
             grip(BLACK, z=-0.02, h=0.085),
             part("Box", (0, 0.1, -0.04), (0.02, 0.022, 0.02), BLACK),         # rear sight
             part("Box", (0, 0.094, 0.14), (0.006, 0.014, 0.01), SIGHT),
             bar(0, 0.03, -0.16, -0.08, 0.01, 0.01, BLACK),                    # folded stock's rods
             bar(0, 0.0, -0.16, -0.06, 0.01, 0.01, BLACK),
             part("Box", (0, 0.015, -0.16), (0.01, 0.04, 0.01), BLACK)]
    parts += trigger_guard(0.03)
    mag = [part("Box", (0, -0.06, 0.075), (0.022, 0.13, 0.032), BLACK, (-6, 0, 0))]
    return parts, mag, 0.33

# ------------------------------------------------------------------- rifles ----


def rifle_body(body, stock, length, barrel_d=0.02, mag_color=BLACK, curved_mag=True):
    """Receiver, handguard, barrel, grip and a short stock; the magazine ahead of the grip."""
    end = 0.3 + 0.32 * length
    parts = [bar(0, 0.045, -0.07, 0.13, 0.045, 0.07, body),
             bar(0, 0.05, 0.13, 0.34, 0.042, 0.05, body),                      # handguard
             bar(0, 0.077, 0.14, 0.33, 0.02, 0.006, BLACK),                    # its top rail
             tube(0, 0.055, 0.34, end, barrel_d, STEEL),
             tube(0, 0.055, end - 0.03, end, barrel_d * 1.5, BLACK),           # muzzle device
             grip(BLACK, z=-0.02, h=0.09),
             stock_of(stock, -0.07),
             stock_butt(stock)]
    parts += sights(-0.05, end - 0.05, 0.09)
    parts += trigger_guard(0.025)
    rake = -14 if curved_mag else -6
    mag = [part("Box", (0, -0.045, 0.085), (0.03, 0.12, 0.045), mag_color, (rake, 0, 0))]
    return parts, mag, end


def ranch_rifle():
    # The lever rifle: wooden stock and forend, a long round barrel and tube, the lever's loop.
    end = 0.72
    parts = [bar(0, 0.045, -0.06, 0.1, 0.036, 0.062, GUNMETAL),
             bar(0, 0.038, 0.1, 0.36, 0.036, 0.034, WOOD_LIGHT),
             tube(0, 0.062, 0.1, end, 0.02, STEEL),
             tube(0, 0.04, 0.36, end - 0.05, 0.014, GUNMETAL),
             part("Box", (0, -0.02, -0.05), (0.03, 0.085, 0.042), WOOD_LIGHT, (22, 0, 0)),
             stock_of(WOOD_LIGHT, -0.06),
             stock_butt(WOOD),
             bar(0, -0.012, -0.02, 0.07, 0.008, 0.008, BLACK),                  # the lever's loop
             part("Box", (0, -0.03, 0.065), (0.008, 0.04, 0.008), BLACK),
             part("Box", (0, 0.0, 0.005), (0.008, 0.03, 0.008), BLACK, (25, 0, 0)),
             bar(0.019, 0.05, 0.0, 0.07, 0.002, 0.016, BRASS)]                  # loading gate
    parts += sights(0.02, end - 0.03, 0.082)
    return parts, [], end


def sniper():
    # A long free barrel, a big scope with its bells, a bolt handle and a bipod folded under.
    parts, mag, end = rifle_body(OLIVE, OLIVE, 1.7, 0.022, BLACK, curved_mag=False)
    parts += [tube(0, 0.108, -0.02, 0.22, 0.032, BLACK),
              tube(0, 0.108, 0.2, 0.26, 0.046, BLACK),
              tube(0, 0.108, -0.05, -0.01, 0.04, BLACK),
              tube(0, 0.108, 0.255, 0.262, 0.038, "#7FC8E8"),                  # the lens
              part("Box", (0, 0.092, 0.03), (0.02, 0.03, 0.02), BLACK),
              part("Box", (0, 0.092, 0.17), (0.02, 0.03, 0.02), BLACK),
              part("Sphere", (0.045, 0.055, -0.03), (0.024, 0.024, 0.024), BLACK),  # bolt knob
              bar(0.025, 0.055, -0.032, -0.028, 0.04, 0.008, BLACK),
              bar(0, 0.02, 0.36, 0.52, 0.01, 0.01, BLACK, (0, 0, 0)),            # folded bipod
              bar(0, 0.067, 0.4, 0.44, 0.03, 0.006, SIGHT)]                     # a band on the barrel
    return parts, mag, end


def lmg():
    # Heavy: a tall receiver, a ventilated barrel shroud, a carry handle and the box of belted rounds.
    parts, _, end = rifle_body(GUNMETAL, BLACK, 1.3, 0.026)
    parts += [bar(0, 0.055, 0.34, 0.62, 0.05, 0.05, BLACK),
              bar(0.026, 0.055, 0.37, 0.6, 0.002, 0.02, GUNMETAL),
              part("Box", (0, 0.115, 0.05), (0.016, 0.03, 0.12), BLACK),
              bar(0, 0.13, 0.0, 0.1, 0.018, 0.008, BLACK),
              part("Box", (0, -0.01, 0.6), (0.008, 0.1, 0.008), BLACK, (30, 0, 0))]
    mag = [part("Box", (0.0, -0.045, 0.09), (0.09, 0.09, 0.11), OLIVE),
           part("Box", (0.0, -0.003, 0.09), (0.092, 0.008, 0.112), SIGHT)]
    return parts, mag, end


def minigun():
    # Six barrels round a spindle, held by two clamps, behind them the motor and a handle on top.
    parts = [bar(0, 0.05, -0.14, 0.12, 0.09, 0.1, GUNMETAL),
             bar(0, 0.05, -0.16, -0.14, 0.06, 0.06, BLACK),
             part("Box", (0, 0.13, -0.02), (0.02, 0.06, 0.16), BLACK),        # carry handle
             bar(0, 0.16, -0.08, 0.05, 0.02, 0.014, BLACK),
             tube(0, 0.05, 0.12, 0.16, 0.11, BLACK),
             tube(0, 0.05, 0.4, 0.43, 0.1, BLACK),
             tube(0, 0.05, 0.6, 0.62, 0.1, SIGHT),
             tube(0, 0.05, 0.12, 0.66, 0.02, BLACK),
             grip(BLACK, z=-0.04, h=0.09)]
    for i in range(6):
        a = i * math.pi / 3
        parts.append(tube(0.032 * math.cos(a), 0.05 + 0.032 * math.sin(a), 0.14, 0.68, 0.018, STEEL))
    # The ammunition box hangs on the left, away from the thumb's buttons.
    mag = [part("Box", (-0.09, -0.03, -0.02), (0.1, 0.11, 0.16), OLIVE),
           part("Box", (-0.09, 0.028, -0.02), (0.104, 0.008, 0.164), SIGHT)]
    return parts, mag, 0.68

# ---------------------------------------------------------------- shotguns ----


def shotgun(double, riot):
    if double:
        # The coach gun: two barrels side by side over a wooden forend, an open hammer each side.
        parts = [bar(0, 0.045, -0.06, 0.08, 0.046, 0.05, GUNMETAL),
                 tube(-0.0125, 0.06, 0.08, 0.56, 0.025, STEEL),
                 tube(0.0125, 0.06, 0.08, 0.56, 0.025, STEEL),
                 bar(0, 0.038, 0.08, 0.3, 0.04, 0.03, WOOD),
                 part("Box", (0, -0.02, -0.05), (0.032, 0.085, 0.044), WOOD, (22, 0, 0)),
                 stock_of(WOOD, -0.06),
                 stock_butt(WOOD),
                 part("Box", (-0.016, 0.08, -0.05), (0.008, 0.024, 0.01), BLACK, (-30, 0, 0)),
                 part("Box", (0.016, 0.08, -0.05), (0.008, 0.024, 0.01), BLACK, (-30, 0, 0)),
                 part("Sphere", (0, 0.08, 0.55), (0.008, 0.008, 0.008), BRASS)]
        parts += trigger_guard(0.02)
        mag = [tube(-0.0125, 0.06, 0.085, 0.1, 0.022, RED), tube(0.0125, 0.06, 0.085, 0.1, 0.022, RED)]
        return parts, mag, 0.56
    body = BLACK if riot else GUNMETAL
    parts = [bar(0, 0.045, -0.07, 0.12, 0.044, 0.064, body),
             tube(0, 0.06, 0.12, 0.56, 0.028, STEEL),
             bar(0, 0.08, 0.12, 0.55, 0.008, 0.006, BLACK),                     # vent rib
             grip(BLACK if riot else WOOD, z=-0.03, h=0.09),
             stock_of(POLYMER if riot else WOOD, -0.07),
             stock_butt(BLACK if riot else WOOD),
             part("Sphere", (0, 0.082, 0.55), (0.009, 0.009, 0.009), SIGHT),
             bar(0.0225, 0.05, -0.02, 0.06, 0.002, 0.022, RED)]                # shell port
    parts += trigger_guard(0.02)
    if riot:
        # The automatic: a heat shield over the barrel and a box magazine.
        parts += [bar(0, 0.068, 0.16, 0.5, 0.036, 0.02, GUNMETAL),
                  bar(0, 0.034, 0.12, 0.38, 0.04, 0.03, BLACK)]
        mag = [part("Box", (0, -0.04, 0.08), (0.036, 0.1, 0.06), BLACK, (-8, 0, 0)),
               part("Box", (0, -0.092, 0.086), (0.038, 0.01, 0.062), RED, (-8, 0, 0))]
    else:
        # The pump: the tube magazine under the barrel and the wooden slide round it.
        parts.append(tube(0, 0.032, 0.12, 0.52, 0.022, GUNMETAL))
        mag = [tube(0, 0.032, 0.2, 0.36, 0.042, WOOD_LIGHT)]
    return parts, mag, 0.56

# --------------------------------------------------------------- launchers ----


def grenade_launcher(drum):
    if drum:
        # The revolving launcher: a big cylinder of rounds behind a short fat barrel, a front grip.
        parts = [tube(0, 0.06, 0.2, 0.44, 0.07, OLIVE),
                 tube(0, 0.06, 0.42, 0.45, 0.078, BLACK),
                 bar(0, 0.03, -0.08, 0.08, 0.05, 0.06, BLACK),
                 grip(BLACK, z=-0.03, h=0.09),
                 part("Box", (0, -0.025, 0.3), (0.026, 0.07, 0.03), BLACK, (-8, 0, 0)),
                 bar(0, 0.04, -0.14, -0.08, 0.014, 0.014, BLACK),
                 part("Box", (0, 0.025, -0.14), (0.01, 0.05, 0.01), BLACK),
                 part("Box", (0, 0.12, 0.28), (0.03, 0.03, 0.05), SIGHT)]
        mag = [tube(0, 0.06, 0.09, 0.2, 0.12, GUNMETAL), tube(0, 0.06, 0.088, 0.1, 0.096, BRASS)]
        return parts, mag, 0.45
    # The break-open single shot: one fat barrel and a hinged wooden stock.
    parts = [tube(0, 0.06, 0.04, 0.42, 0.075, OLIVE),
             tube(0, 0.06, 0.39, 0.42, 0.083, BLACK),
             bar(0, 0.03, -0.06, 0.06, 0.046, 0.06, BLACK),
             grip(WOOD, z=-0.03, h=0.09),
             stock_of(WOOD, -0.06),
             stock_butt(WOOD),
             part("Box", (0, 0.115, 0.1), (0.008, 0.04, 0.03), SIGHT),
             bar(0, 0.02, 0.1, 0.3, 0.05, 0.02, WOOD)]
    parts += trigger_guard(0.0)
    mag = [tube(0, 0.06, 0.02, 0.05, 0.06, BRASS)]
    return parts, mag, 0.42


def rocket_launcher():
    # A long tube over the hand: a flared rear, a sight box at the side and two grips under it.
    y = 0.09
    parts = [tube(0, y, -0.12, 0.5, 0.085, OLIVE),
             tube(0, y, -0.15, -0.12, 0.1, GUNMETAL),
             tube(0, y, -0.152, -0.148, 0.066, BLACK),
             tube(0, y, 0.48, 0.52, 0.1, GUNMETAL),
             tube(0, y, 0.05, 0.09, 0.094, SIGHT),
             part("Box", (-0.06, y + 0.04, 0.12), (0.03, 0.05, 0.07), BLACK),
             grip(BLACK, z=-0.02, h=0.11),
             part("Box", (0, 0.01, 0.24), (0.026, 0.09, 0.03), BLACK, (-8, 0, 0))]
    return parts, [], 0.52

# ------------------------------------------------------------- bow, crossbow ----


def crossbow():
    # A wooden stock, the bow across its front, the string drawn back, a small scope.
    parts = [bar(0, 0.03, -0.14, 0.36, 0.034, 0.05, WOOD),
             bar(0, 0.06, -0.02, 0.36, 0.018, 0.012, BLACK),
             part("Box", (-0.075, 0.06, 0.32), (0.16, 0.02, 0.03), BLACK, (0, 30, 0)),
             part("Box", (0.075, 0.06, 0.32), (0.16, 0.02, 0.03), BLACK, (0, -30, 0)),
             part("Box", (-0.145, 0.06, 0.275), (0.02, 0.03, 0.02), SIGHT),
             part("Box", (0.145, 0.06, 0.275), (0.02, 0.03, 0.02), SIGHT),
             part("Box", (-0.072, 0.066, 0.16), (0.004, 0.004, 0.19), "#E8E2D0", (0, -40, 0)),
             part("Box", (0.072, 0.066, 0.16), (0.004, 0.004, 0.19), "#E8E2D0", (0, 40, 0)),
             tube(0, 0.11, -0.04, 0.12, 0.03, BLACK),
             part("Box", (0, 0.085, 0.04), (0.014, 0.02, 0.014), BLACK),
             part("Box", (0, -0.02, -0.03), (0.03, 0.085, 0.042), WOOD, (20, 0, 0)),
             stock_butt(WOOD_LIGHT)]
    return parts, [], 0.36


def bow():
    # The recurve: a riser in the hand, limbs curving back then out at the tips, the string.
    parts = [part("Box", (0, 0.0, 0.1), (0.028, 0.14, 0.04), WOOD),
             part("Box", (0, 0.0, 0.12), (0.032, 0.05, 0.046), BLACK)]
    for sign in (1, -1):
        parts += [part("Box", (0, sign * 0.15, 0.085), (0.022, 0.18, 0.026), WOOD_LIGHT, (sign * 14, 0, 0)),
                  part("Box", (0, sign * 0.26, 0.075), (0.018, 0.09, 0.022), WOOD_LIGHT, (sign * -22, 0, 0)),
                  part("Box", (0, sign * 0.3, 0.088), (0.02, 0.018, 0.018), SIGHT)]
    parts.append(part("Cylinder", (0, 0.0, 0.0), (0.004, 0.29, 0.004), "#EEEEEE"))
    return parts, [], 0.3

# --------------------------------------------------------- flame, blades, cannon ----


def flamethrower():
    # A long nozzle with its pilot flame, a red fuel tank slung under, a hose and two grips.
    parts = [tube(0, 0.05, -0.08, 0.44, 0.045, GUNMETAL),
             tube(0, 0.05, 0.2, 0.44, 0.06, BLACK),
             part("Cone", (0, 0.05, 0.47), (0.07, 0.06, 0.07), BLACK, (90, 0, 0)),
             tube(0, 0.02, 0.44, 0.47, 0.012, SIGHT),                        # the pilot light
             part("Capsule", (0, -0.07, 0.1), (0.08, 0.1, 0.08), RED, (90, 0, 0)),
             tube(0, -0.07, 0.27, 0.29, 0.04, BLACK),
             part("Box", (0.045, -0.02, 0.0), (0.012, 0.012, 0.14), BLACK, (0, 0, 0)),
             grip(BLACK, z=-0.03, h=0.09),
             part("Box", (0, -0.01, 0.3), (0.026, 0.08, 0.03), BLACK, (-10, 0, 0))]
    return parts, [], 0.5


def blade(length, broad):
    """Machete, knife or katana: handle, guard and blade with its edge and point."""
    width = 0.06 if broad else 0.034
    parts = [bar(0, 0.0, -0.07, 0.04, 0.026, 0.03, BLACK if broad else "#2A2622"),
             bar(0, 0.0, 0.04, 0.052, 0.024 if broad else 0.07, 0.05 if broad else 0.016, BRASS)]
    if length > 0.5:
        # The katana's long wrapped grip and round guard.
        parts[0] = bar(0, 0.0, -0.22, 0.04, 0.026, 0.032, "#2A2622")
        parts += [bar(0, 0.0, -0.2, 0.02, 0.028, 0.034, RED),
                  tube(0, 0.0, 0.04, 0.05, 0.08, BRASS)]
        parts[1] = bar(0, 0.0, 0.04, 0.04, 0.01, 0.01, BRASS)
    body = length * 0.85
    parts += [bar(0, 0.004, 0.052, 0.052 + body, 0.006, width, "#C9CED5"),
              bar(0, 0.004 + width * 0.5, 0.06, 0.052 + body, 0.007, 0.008, "#8E949C"),  # spine
              part("Box", (0, 0.004 - width * 0.1, 0.052 + body + length * 0.06), (0.005, width * 0.8, length * 0.15),
                   "#DDE2E8", (-30, 0, 0))]
    return parts, [], 0.052 + length


def sledgehammer():
    return [tube(0, 0.0, -0.12, 0.56, 0.034, WOOD_LIGHT),
            tube(0, 0.0, -0.12, 0.0, 0.04, BLACK),
            part("Box", (0, 0.0, 0.6), (0.1, 0.24, 0.11), GUNMETAL),
            part("Box", (0, 0.0, 0.6), (0.104, 0.05, 0.114), SIGHT)], [], 0.6


def super_cannon(sf="SF_01"):
    """The super fire weapon in the look of the super fire in force: a heavy dark body, a grip under
    it, and what it fires from: the big ball's charged orb in a cage of coils, the shotgun blast's
    flared triple muzzle, the laser's long lens-tipped emitter with its fins, the continuous fire's
    glowing rotary barrels, the black hole's dish round a dark core."""
    glow = SUPER_GLOW[sf]
    dark = "#2A2034"
    parts = [bar(0, 0.04, -0.1, 0.2, 0.08, 0.09, "#3A2C48"),
             bar(0, 0.11, -0.03, 0.11, 0.1, 0.012, dark),
             bar(0.041, 0.04, -0.06, 0.16, 0.002, 0.02, glow),
             grip(dark, z=-0.04, h=0.09),
             part("Box", (0, -0.02, 0.26), (0.026, 0.08, 0.03), dark, (-10, 0, 0))]
    mag = [part("Box", (0, -0.06, 0.1), (0.04, 0.09, 0.06), glow)]
    if sf == "SF_02":
        parts += [tube(x, 0.05 + y, 0.2, 0.46, 0.04, "#6A4A3A") for x, y in ((-0.025, 0.0), (0.025, 0.0), (0, 0.04))]
        parts += [part("Cone", (0, 0.065, 0.5), (0.16, 0.1, 0.16), dark, (-90, 0, 0)),
                  tube(0, 0.065, 0.54, 0.56, 0.15, glow)]
        return parts, mag, 0.56
    if sf == "SF_03":
        parts += [tube(0, 0.05, 0.2, 0.62, 0.03, "#3A5A78"),
                  tube(0, 0.05, 0.6, 0.64, 0.05, dark),
                  tube(0, 0.05, 0.635, 0.645, 0.036, glow)]
        parts += [part("Box", (0, 0.05, 0.3 + i * 0.1), (0.12, 0.01, 0.03), glow) for i in range(3)]
        return parts, mag, 0.645
    if sf == "SF_05":
        for i in range(4):
            a = i * math.pi / 2 + math.pi / 4
            parts.append(tube(0.026 * math.cos(a), 0.05 + 0.026 * math.sin(a), 0.2, 0.5, 0.02, "#7A3A2A"))
        parts += [tube(0, 0.05, 0.2, 0.24, 0.09, dark), tube(0, 0.05, 0.42, 0.45, 0.09, glow),
                  tube(-0.07, 0.02, -0.02, 0.12, 0.1, "#5A2A22")]
        return parts, mag, 0.5
    if sf == "SF_04":
        parts += [tube(0, 0.05, 0.2, 0.4, 0.04, "#4A3A66"),
                  part("Cylinder", (0, 0.05, 0.44), (0.2, 0.015, 0.2), "#4A3A66", (90, 0, 0)),
                  part("Cylinder", (0, 0.05, 0.45), (0.16, 0.012, 0.16), glow, (90, 0, 0)),
                  part("Sphere", (0, 0.05, 0.47), (0.07, 0.07, 0.07), "#101014")]
        return parts, mag, 0.48
    parts += [tube(0, 0.05, 0.2, 0.5, 0.05, "#5A3A88"),
              tube(0, 0.05, 0.47, 0.52, 0.08, dark),
              part("Sphere", (0, 0.11, 0.04), (0.09, 0.09, 0.09), glow)]
    parts += [tube(0, 0.05, 0.26 + i * 0.08, 0.29 + i * 0.08, 0.074, glow) for i in range(3)]
    return parts, mag, 0.52


# Each super fire's glow: the big ball's violet, the blast's orange, the laser's cyan, the continuous
# fire's red, the black hole's deep purple.
SUPER_GLOW = {"SF_01": "#C77BFF", "SF_02": "#FF9A3A", "SF_03": "#5BE0F0", "SF_05": "#FF4A3A", "SF_04": "#9A5AFF"}
SUPER_FIRES = tuple(SUPER_GLOW)


def grenade():
    return [], [], 0.05


BUILDERS = {
    "Pistol_P9": lambda: pistol(),
    "Pistol_Marshal": lambda: pistol(0.21, STEEL, TAN, comp=True, long_mag=True),
    "Pistol_HandCannon": hand_cannon,
    "Revolver_Bulldog": revolver,
    "MachinePistol_Stinger": machine_pistol,
    "SMG_Viper": smg,
    "Rifle_Ranch": ranch_rifle,
    "Carbine_Scout": lambda: rifle_body(TAN, TAN, 0.8),
    "Rifle_Warden": lambda: rifle_body(GUNMETAL, WOOD, 1.15, 0.022, curved_mag=False),
    "Sniper_Longshot": sniper,
    "LMG_Brick": lmg,
    "Minigun_Buzzsaw": minigun,
    "Shotgun_Coach": lambda: shotgun(True, False),
    "Shotgun_Pump": lambda: shotgun(False, False),
    "Shotgun_Riot": lambda: shotgun(False, True),
    "GrenadeLauncher_Thumper": lambda: grenade_launcher(False),
    "GrenadeLauncher_Drum": lambda: grenade_launcher(True),
    "Temp_RocketLauncher": rocket_launcher,
    "Crossbow_Hunter": crossbow,
    "Bow_Recurve": bow,
    "Temp_Flamethrower": flamethrower,
    "Temp_HandGrenade": grenade,
    "Melee_Machete": lambda: blade(0.45, True),
    "Melee_Knife": lambda: blade(0.2, False),
    "Melee_Katana": lambda: blade(0.72, False),
    "Melee_Sledgehammer": sledgehammer,
    "SuperFire_Cannon": super_cannon,
}


# The height of the bore over the grip, where the shot and its flash leave.
BORE = {"Revolver_Bulldog": 0.062, "Pistol_HandCannon": 0.069, "Temp_RocketLauncher": 0.09,
        "GrenadeLauncher_Thumper": 0.06, "GrenadeLauncher_Drum": 0.06, "Shotgun_Coach": 0.06,
        "Shotgun_Pump": 0.06, "Shotgun_Riot": 0.06, "Minigun_Buzzsaw": 0.05, "Temp_Flamethrower": 0.05,
        "SuperFire_Cannon": 0.05, "Crossbow_Hunter": 0.066, "Bow_Recurve": 0.0, "Temp_HandGrenade": 0.0,
        "Melee_Machete": 0.0, "Melee_Knife": 0.0, "Melee_Katana": 0.0, "Melee_Sledgehammer": 0.0}


def gun_parts(prefab, super_fire=None):
    """(parts, magazine parts, muzzle distance, bore height) of the named model (the super fire
    cannon in the look of `super_fire` when given)."""
    if prefab not in BUILDERS:
        raise SystemExit("gen_weapons: no model for " + prefab)
    parts, mag, tip = super_cannon(super_fire) if super_fire else BUILDERS[prefab]()
    return parts, mag, tip, BORE.get(prefab, 0.055)

# -------------------------------------------------------------------- arms ----


def forearm(wrist, elbow, width, sleeve=SLEEVE):
    """A sleeved forearm from the wrist back to where it leaves the screen, with its cuff."""
    dx, dy, dz = (elbow[i] - wrist[i] for i in range(3))
    length = math.sqrt(dx * dx + dy * dy + dz * dz)
    # The box's +Z turned onto the wrist-to-elbow line: pitch, then yaw.
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    yaw = math.degrees(math.atan2(dx, dz))
    mid = tuple((wrist[i] + elbow[i]) / 2 for i in range(3))
    cuff_t = 0.09 / length
    cuff = tuple(wrist[i] + (elbow[i] - wrist[i]) * cuff_t for i in range(3))
    wrist_t = 0.03 / length
    bare = tuple(wrist[i] + (elbow[i] - wrist[i]) * wrist_t for i in range(3))
    return [part("Box", mid, (width, width * 0.92, length), sleeve, (pitch, yaw, 0)),
            part("Box", cuff, (width * 1.16, width * 1.08, 0.05), SLEEVE_CUFF, (pitch, yaw, 0)),
            part("Box", bare, (width * 0.8, width * 0.78, 0.07), SKIN, (pitch, yaw, 0))]


def right_hand():
    # The fist round the grip, the thumb along its left side, the trigger finger on the guard.
    return [part("Box", (0.004, -0.04, -0.028), (0.044, 0.06, 0.06), SKIN, (16, 0, 0)),
            part("Box", (0.004, -0.012, -0.05), (0.046, 0.022, 0.04), GLOVE, (16, 0, 0)),
            part("Box", (-0.022, 0.004, -0.004), (0.012, 0.014, 0.05), SKIN, (0, -8, 0)),
            part("Box", (0.012, 0.006, 0.02), (0.012, 0.012, 0.036), SKIN)]


def left_hand(z):
    # The support hand under the forend, fingers curled up its right side.
    return [part("Box", (-0.004, -0.012, z), (0.044, 0.03, 0.07), SKIN),
            part("Box", (0.022, 0.008, z), (0.012, 0.034, 0.06), SKIN),
            part("Box", (-0.004, -0.02, z - 0.04), (0.046, 0.034, 0.03), GLOVE)]


# Where the support hand holds each family, along +Z; None: one hand only.
SUPPORT = {"pistol": 0.0, "smg": 0.14, "rifle": 0.26, "shotgun": 0.26, "launcher": 0.28, "rocket": 0.24,
           "crossbow": 0.2, "flamethrower": 0.3, "minigun": 0.3, "cannon": 0.26}


def arms_parts(family):
    """Both hands and forearms of a family's hold; they leave the screen at its bottom edge."""
    if family in ("grenade", "melee", "bow"):
        # One hand on the weapon; the other is out of the view.
        return right_hand() + forearm((0.0, -0.07, -0.05), (-0.03, -0.36, -0.3), 0.066)
    parts = right_hand() + forearm((0.0, -0.07, -0.05), (-0.03, -0.36, -0.3), 0.066)
    z = SUPPORT.get(family, 0.2)
    if family == "pistol":
        # Two hands on the grip: the left cups the right from below and to the left.
        parts += [part("Box", (-0.03, -0.05, -0.015), (0.026, 0.06, 0.06), SKIN, (16, 0, 0))]
        return parts + forearm((-0.04, -0.08, -0.05), (-0.1, -0.36, -0.26), 0.062)
    parts += left_hand(z)
    return parts + forearm((-0.01, -0.04, z - 0.04), (-0.12, -0.36, z - 0.26), 0.062)
