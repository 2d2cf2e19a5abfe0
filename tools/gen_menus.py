#!/usr/bin/env python3
"""Writes the menus between battles as UI prefabs under assets/UIPrefab/ with the shared kit
(tools/ui_kit.py): the weapon shop, the super fire and scene menus, the settings panel, the rate
prompt, the consent panel, the collections, the reward wheel, the idle-earnings widget and its
multiplier panel, the tutorial overlays; and their icons as sprite recipes under assets/UIAssets/.
Weapon and scene icons are drawn from the models at run time; the recipes here are what a
headless run shows instead.

    python3 tools/gen_menus.py
"""

import sys
import math

import ui_kit as ui
from gen_content import THEMES
from ui_kit import button, comp, icon, node, rect, sprite_node, text

GM = "GameMenu"
ASSETS = "UIAssets"
SPRITES = ui.SPRITES

SUPER_FIRES = [("SF_01", "#F5B642"), ("SF_02", "#E5484D"), ("SF_03", "#5BD6F0"), ("SF_05", "#58C26B"),
               ("SF_04", "#B07CF0")]
SCENES = ["Scenes_%02d" % i for i in range(1, 19)]
SCENE_CARD = (300, 470)


def scene_names():
    """The cards' names: "RANDOM", then each scene's after the theme its model was built on."""
    spelled = {"drivein": "DRIVE-IN"}
    return ["RANDOM"] + [spelled.get(t[0], t[0].upper()) for t in (THEMES[i % len(THEMES)] for i in range(len(SCENES)))]


# An unlock's fanfare waits for the purchase's chime (Sounds/Events/purchase, 0.3 s).
PURCHASE_CHIME = 0.25
COLLECTION_LEVELS = ["Boss1", "Boss40", "Boss4", "Boss30", "Boss25", "Boss20", "Boss8", "Boss16", "Boss12"]


def call(obj, method, *args):
    return ui.call(obj, method, *args)


# ---------------------------------------------------------------- icons


def circle(cx, cy, r, color):
    return {"type": "circle", "center": [cx, cy], "radius": r, "color": color}


def ring(cx, cy, r, t, color):
    return {"type": "ring", "center": [cx, cy], "radius": r, "thickness": t, "color": color}


def rrect(x, y, w, h, r, color):
    return {"type": "roundedRect", "rect": [x, y, w, h], "radius": r, "color": color}


def arc(cx, cy, r, t, half_angle, color):
    """A band `t` thick along a circle of radius `r`, opening to the right over +-half_angle degrees."""
    steps = 10
    angles = [math.radians(-half_angle + 2 * half_angle * i / steps) for i in range(steps + 1)]
    outer = [(cx + (r + t / 2) * math.cos(a), cy + (r + t / 2) * math.sin(a)) for a in angles]
    inner = [(cx + (r - t / 2) * math.cos(a), cy + (r - t / 2) * math.sin(a)) for a in reversed(angles)]
    return poly([(round(x, 1), round(y, 1)) for x, y in outer + inner], color)


def poly(points, color):
    return {"type": "polygon", "points": [list(p) for p in points], "color": color}


def label(txt, cx, cy, size, color="#FFFFFFFF"):
    return {"type": "text", "text": txt, "center": [cx, cy], "size": size, "color": color}


def star(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def gun(length, tint):
    """A side view of a gun: barrel, body, grip and magazine."""
    x0 = 128 - length // 2
    return [rrect(x0, 52, length, 26, 8, tint), rrect(x0 + 10, 40, length * 0.45, 44, 10, "#6F6C7CFF"),
            rrect(x0 + length * 0.3, 80, 26, 40, 6, "#4A4854FF"), rrect(x0 + length * 0.5, 78, 18, 30, 4, "#4A4854FF")]


def write_icons():
    s = ui.write_sprite
    s(ASSETS + "/Main/coin_icon", 128, 128, [circle(64, 64, 58, "#C98F1CFF"), circle(64, 64, 50, "#FFC83DFF"),
                                             ring(64, 64, 40, 5, "#E3A92CFF"), label("$", 64, 64, 52, "#C98F1CFF")])
    gem = [(64, 10), (112, 48), (64, 118), (16, 48)]
    s(ASSETS + "/Main/dimond_icon", 128, 128, [poly(gem, "#2BA7C4FF"), poly([(64, 10), (112, 48), (64, 56), (16, 48)],
                                                                         "#8CE8F8FF"),
                                              poly([(64, 56), (112, 48), (64, 118)], "#5BD6F0FF")])
    s(ASSETS + "/Dimond", 128, 128, [poly(gem, "#2BA7C4FF"), poly([(64, 10), (112, 48), (64, 56), (16, 48)], "#8CE8F8FF"),
                                     poly([(64, 56), (112, 48), (64, 118)], "#5BD6F0FF")])
    # Settings toggles: a speaker with waves or a cross; a phone with shake marks; a switch.
    speaker = [poly([(16, 48), (40, 48), (66, 24), (66, 104), (40, 80), (16, 80)], "#FFFFFFFF")]
    # Sound waves as arcs on the speaker's open side only (whole rings round it read as an eye).
    s(ASSETS + "/settings_voiced", 128, 128, speaker + [arc(66, 64, 24, 7, 50, "#FFFFFFFF"),
                                                        arc(66, 64, 42, 7, 50, "#FFFFFF99")])
    s(ASSETS + "/settings_silence", 128, 128, speaker + [
        poly([(84, 44), (92, 36), (116, 84), (108, 92)], "#E5484DFF"),
        poly([(108, 36), (116, 44), (92, 92), (84, 84)], "#E5484DFF")])
    phone = [rrect(40, 16, 48, 96, 10, "#FFFFFFFF"), rrect(47, 26, 34, 68, 4, "#2B2A33FF")]
    s(ASSETS + "/settings_vibrates", 128, 128, phone + [rrect(16, 40, 8, 48, 4, "#FFFFFFFF"),
                                                        rrect(104, 40, 8, 48, 4, "#FFFFFFFF")])
    s(ASSETS + "/settings_vibrates_off", 128, 128, phone + [poly([(18, 28), (28, 18), (110, 100), (100, 110)],
                                                                 "#E5484DFF")])
    s(ASSETS + "/setting_on", 160, 96, [rrect(4, 16, 152, 64, 32, "#58C26BFF"), circle(120, 48, 26, "#FFFFFFFF")])
    s(ASSETS + "/setting_off", 160, 96, [rrect(4, 16, 152, 64, 32, "#9A9C9CFF"), circle(40, 48, 26, "#FFFFFFFF")])
    # Super fires: a burst in each one's colour.
    for sf, colour in SUPER_FIRES:
        s(ASSETS + "/" + sf, 160, 160, [circle(80, 80, 74, "#23222AFF"), poly(star(80, 80, 66, 30, 8), colour + "FF"),
                                        circle(80, 80, 22, "#FFFFFFFF")])
    s(ASSETS + "/scene_random", 200, 200, [rrect(10, 10, 180, 180, 28, "#3C3A47FF"), label("?", 100, 100, 130, "#F5B642FF")])
    for i, sc in enumerate(SCENES):
        hue = (i * 47) % 360
        c1 = "#%02X%02X%02XFF" % tuple(int(120 + 80 * math.cos(math.radians(hue + k * 120))) for k in range(3))
        s(ASSETS + "/" + sc, 200, 200, [rrect(0, 0, 200, 200, 24, "#8FB7D9FF"), rrect(0, 100, 200, 100, 0, c1),
                                        poly([(80, 200), (120, 200), (104, 100), (96, 100)], "#564B3EFF")])
    for lv in COLLECTION_LEVELS:
        n = lv[4:]
        # The level number large enough to read at the tile's 120 px (52 of 160 shows at 39 px).
        s(ASSETS + "/" + lv, 160, 160, [circle(80, 80, 70, "#5A2730FF"), poly(star(80, 62, 38, 17), "#E5484DFF"),
                                        label(n, 80, 124, 52)])
    s(ASSETS + "/Collection/tile_locked", 96, 96, [rrect(0, 0, 96, 96, 24, "#23222AFF")])
    s(ASSETS + "/Collection/tile_unlocked", 96, 96, [rrect(0, 0, 96, 96, 24, "#F5B642FF"), rrect(6, 6, 84, 84, 20, "#3C3A47FF")])
    # The wheel: slot wedges, rim points, the rim and the pointer.
    # Sprite rows run from the top: the wedge's arc is at the top, its point at the centre, the way
    # a slot's content points from the hub to the rim.
    wedge = [(128, 128)] + [(128 + 124 * math.sin(math.radians(a)), 128 - 124 * math.cos(math.radians(a)))
                            for a in range(-22, 23, 4)]
    s(ASSETS + "/Wheel/chunk_normal", 256, 256, [poly(wedge, "#3C3A47FF")])
    s(ASSETS + "/Wheel/chunk_lit", 256, 256, [poly(wedge, "#F5B642FF")])
    s(ASSETS + "/Wheel/dot_off", 48, 48, [circle(24, 24, 20, "#6F6C7CFF")])
    s(ASSETS + "/Wheel/dot_on", 48, 48, [circle(24, 24, 22, "#FFF1A8FF"), circle(24, 24, 14, "#FFFFFFFF")])
    s(ASSETS + "/Wheel/rim", 512, 512, [ring(256, 256, 252, 26, "#C98F1CFF"), ring(256, 256, 230, 6, "#FFC83DFF")])
    # The pointer stands above the wheel and points down at the slot it stops on.
    s(ASSETS + "/Wheel/pointer", 96, 128, [poly([(8, 8), (88, 8), (48, 120)], "#E5484DFF"),
                                           circle(48, 24, 16, "#FFFFFFFF")])
    # The wheel's five skins (the setup's theme picks one): slot, rim point, rim, pointer.
    for n, (chunk, dot, rim_out, rim_in, arrow) in enumerate(WHEEL_THEMES, start=1):
        s("Skins/Chunk/Theme%d" % n, 256, 256, [poly(wedge, chunk)])
        s("Skins/Dot/Theme%d" % n, 48, 48, [circle(24, 24, 20, dot)])
        s("Skins/Border/Theme%d" % n, 512, 512, [ring(256, 256, 252, 26, rim_out), ring(256, 256, 230, 6, rim_in)])
        s("Skins/BgArrow/Theme%d" % n, 96, 128, [poly([(8, 8), (88, 8), (48, 120)], arrow),
                                                 circle(48, 24, 16, "#FFFFFFFF")])
    # A multiplier slot: the letter alone (a cross would read as "close"); the slot's own text under
    # it gives the factor ("2"), so the number is not shown twice.
    for q in (2, 3):
        s(ASSETS + "/Wheel/bonus_x%d" % q, 128, 128, [circle(64, 64, 56, "#58C26BFF"), label("x", 64, 58, 84)])
    # Weapons without a model or an icon of their own: a plain gun silhouette.
    s(ASSETS + "/Weapons/default", 256, 128, gun(200, "#C9C6D3FF"))
    # The spotlight: a dark square with a round hole a fifth of its width (holeRatio 5.12).
    s(ASSETS + "/Guide/spotlight", 1024, 1024, [ring(512, 512, 760, 660, "#000000FF")])
    s(ASSETS + "/Guide/hand", 128, 128, [circle(64, 40, 26, "#FFFFFFFF"), rrect(46, 40, 36, 80, 16, "#FFFFFFFF")])


# Wheel skins: slot, rim point, outer and inner rim, pointer. Theme1 is the house look.
WHEEL_THEMES = [
    ("#3C3A47FF", "#6F6C7CFF", "#C98F1CFF", "#FFC83DFF", "#E5484DFF"),
    ("#1F3B57FF", "#4F7A9EFF", "#2E8FC9FF", "#5BD6F0FF", "#F5B642FF"),
    ("#27432FFF", "#5E8A66FF", "#3F9B52FF", "#58C26BFF", "#E5484DFF"),
    ("#4A2130FF", "#8E5565FF", "#B8323FFF", "#E5484DFF", "#FFC83DFF"),
    ("#33274DFF", "#6D5C92FF", "#7B4FC9FF", "#B69CF5FF", "#5BD6F0FF"),
]


# ---------------------------------------------------------------- small widgets


def toggle_row(name, caption, y, method, sprite, icon_name="Icon"):
    return button(name, None, (840, 150), anchor=(0.5, 1), pos=(0, y), pivot=(0.5, 1), color="panel_inner",
                  call_=call("SettingPanel", method), children=[
                      text("Caption", caption, ui.BODY_SIZE, anchor=(0, 0.5), box=(520, 80), pos=(40, 0), pivot=(0, 0.5),
                           align="MiddleLeft"),
                      sprite_node(icon_name, sprite, (150, 96), anchor=(1, 0.5), pos=(-40, 0), pivot=(1, 0.5)),
                  ])


def back_button(target, method="OnClickBtnBack", *args):
    return button("BtnBack", "BACK", (420, 140), anchor=(0.5, 0), pos=(0, 60), pivot=(0.5, 0), color="panel_header",
                  icon_kind="back", call_=call(target, method, *args), back=True)


def scroll_row(name, size, pos, cell, spacing=24, horizontal=True, anchor=(0.5, 0.5), comps=(), fade=None):
    """A scroll view with a horizontal (or vertical) list; its content is "Viewport/Content". With
    `fade` (the colour behind the row, its width) the card past the right edge fades out there; the
    spacing is chosen so that about half of that card shows, never a card cut near its end."""
    layout = "HorizontalLayoutGroup" if horizontal else "VerticalLayoutGroup"
    edge = [node("FadeRight", rect((1, 0.5), (fade[1], size[1]), (0, 0), (1, 0.5)),
                 [ui.image(SPRITES + "/FadeRight", fade[0], raycast=False)])] if fade else []
    return node(name, rect(anchor, size, pos), [
        comp("ScrollRect", content="~Viewport/Content:RectTransform", viewport="~Viewport:RectTransform",
             horizontal=horizontal, vertical=not horizontal, movementType="Clamped"),
        ui.image(None, "#00000001", raycast=True),
    ] + list(comps), [
        node("Viewport", ui.full(), [comp("RectMask2D")], [
            node("Content", rect((0, 0.5), (10, cell[1]), (0, 0), (0, 0.5)) if horizontal else
                 rect((0.5, 1), (cell[0], 10), (0, 0), (0.5, 1)), [
                comp(layout, spacing=spacing, padding=[24, 24, 12, 12], childAlignment="MiddleLeft" if horizontal
                     else "UpperCenter", childControlWidth=False, childControlHeight=False,
                     childForceExpandWidth=False, childForceExpandHeight=False),
                comp("ContentSizeFitter", horizontalFit="PreferredSize" if horizontal else "Unconstrained",
                     verticalFit="Unconstrained" if horizontal else "PreferredSize"),
            ]),
        ]),
    ] + edge)


def shell(name, title, size, children, comps=(), panel_comps=()):
    return node(name, ui.full(), [ui.image(None, "mask", raycast=True)] + list(comps), [
        ui.panel("Panel", size, title=title, children=children, comps=list(panel_comps)),
    ], active=True)


# ---------------------------------------------------------------- settings, rate, consent


def setting_panel():
    return shell("SettingPanel", "SETTINGS", (960, 1500), [
        toggle_row("BtnVoice", "SOUND", -190, "OnClickBtnVoice", ASSETS + "/settings_voiced"),
        toggle_row("BtnShake", "VIBRATION", -360, "OnClickBtnShake", ASSETS + "/settings_vibrates"),
        toggle_row("BtnPersonalizedAd", "PERSONALISED ADS", -530, "OnClickPersonalizedAd", ASSETS + "/setting_on"),
        button("BtnLinkPP", "PRIVACY POLICY", (400, 130), anchor=(0.5, 1), pos=(-215, -720), pivot=(0.5, 1),
               color="panel_header", label_size=ui.SMALL_SIZE, call_=call("SettingPanel", "OnClickLinkPP")),
        button("BtnLinkUA", "USER AGREEMENT", (400, 130), anchor=(0.5, 1), pos=(215, -720), pivot=(0.5, 1),
               color="panel_header", label_size=ui.SMALL_SIZE, call_=call("SettingPanel", "OnClickLinkUA")),
        button("BtnEmptyAllData", "ERASE ALL DATA", (600, 140), anchor=(0.5, 1), pos=(0, -900), pivot=(0.5, 1),
               color="danger", call_=call("SettingPanel", "OnClickEmptyAllData")),
        button("BtnClose", "CLOSE", (420, 140), anchor=(0.5, 0), pos=(0, 60), pivot=(0.5, 0), color="panel_header",
               icon_kind="back", call_=call("SettingPanel", "OnClickClose"), back=True),
        node("ConfirmEmpty", ui.full(), [ui.image(None, "mask", raycast=True)], [
            ui.panel("Box", (860, 620), title="ERASE ALL DATA?", children=[
                text("Text", "Every level, weapon and coin will be lost. This cannot be undone.", ui.BODY_SIZE,
                     box=(760, 200), pos=(0, 40)),
                button("BtnCancel", "KEEP", (340, 140), anchor=(0.5, 0), pos=(-190, 50), pivot=(0.5, 0),
                       color="panel_header", call_=call("SettingPanel", "OnClickCancelEmpty"), back=True),
                button("BtnConfirm", "ERASE", (340, 140), anchor=(0.5, 0), pos=(190, 50), pivot=(0.5, 0),
                       color="danger", call_=call("SettingPanel", "OnClickConfirmEmpty")),
            ], open_clip=False),
        ], active=False),
    ], comps=[comp("SettingMenu", ImgVoice="~Panel/BtnVoice/Icon:Image", ImgShake="~Panel/BtnShake/Icon:Image",
                   ImgPersonalizedAd="~Panel/BtnPersonalizedAd/Icon:Image", ConfirmEmpty="~Panel/ConfirmEmpty")])


def comment_panel():
    diamond = ASSETS + "/Main/dimond_icon"
    return shell("CommentPanel", "RATE US", (920, 1000), [
        node("GroupOne", ui.full(), [], [
            text("Question", "Are you enjoying Pellmark?", 56, box=(800, 160), pos=(0, 180)),
            # Both answers on one line each: wide enough for "NOT REALLY" at the body size.
            button("BtnNo", "NOT REALLY", (390, 150), anchor=(0.5, 0), pos=(-210, 220), pivot=(0.5, 0),
                   color="panel_header", label_size=48, call_=call("CommentPanel", "OnClickNo")),
            button("BtnYes", "YES!", (390, 150), anchor=(0.5, 0), pos=(210, 220), pivot=(0.5, 0), color="confirm",
                   call_=call("CommentPanel", "OnClickToTwo")),
        ]),
        node("GroupTwo", ui.full(), [], [
            text("Question", "Rate us five stars and take a gift", 52, box=(800, 160), pos=(0, 220)),
            sprite_node("ImgDiamond", diamond, (120, 120), pos=(-70, 60)),
            text("TextDiamondCount", "200", 72, "diamond", anchor=(0.5, 0.5), box=(260, 120), pos=(90, 60)),
            button("BtnRate", "RATE", (480, 150), anchor=(0.5, 0), pos=(0, 220), pivot=(0.5, 0), color="primary",
                   call_=call("CommentPanel", "OnClickToComment")),
        ], active=False),
        ui.round_button("BtnClose", "back", 130, anchor=(1, 1), pos=(-20, -10), pivot=(1, 1),
                        call_=call("CommentPanel", "OnClickClose"), back=True),
    ], comps=[comp("CommentPanel", GroupOne="~Panel/GroupOne", GroupTwo="~Panel/GroupTwo",
                   ImgDiamond="~Panel/GroupTwo/ImgDiamond", TextDiamondCount="~Panel/GroupTwo/TextDiamondCount:Text")])


def gdpr_panel():
    link_text = ("We use your data to show ads and improve the game. Read our "
                 "<link=UA><color=#F5B642FF>User Agreement</color></link> and "
                 "<link=PP><color=#F5B642FF>Privacy Policy</color></link>.")
    # The text starts under the header: a taller panel left an empty band above it.
    return shell("GDPRPanel", "PRIVACY", (940, 860), [
        node("TextLink", rect((0.5, 1), (820, 240), (0, -180), (0.5, 1)),
             [ui.text_comp(link_text, ui.BODY_SIZE, bold=False)]),
        button("BtnStart", "I AGREE", (560, 160), anchor=(0.5, 0), pos=(0, 220), pivot=(0.5, 0), color="confirm",
               call_=call("GDPRPanel", "OnClickStart")),
        button("BtnClose", "NO, QUIT", (420, 130), anchor=(0.5, 0), pos=(0, 60), pivot=(0.5, 0), color="panel_header",
               label_size=ui.SMALL_SIZE, call_=call("GDPRPanel", "OnClickClose")),
    ], comps=[comp("GDPRMenu", TextLink="~Panel/TextLink:Text")])


# ---------------------------------------------------------------- idle earnings


def earning_widget():
    coin = ASSETS + "/Main/coin_icon"
    return node("EarningHandler", rect((1, 0.5), (300, 250), (-ui.SAFE, -230), (1, 0.5)), [
        ui.image(SPRITES + "/PanelRounded", "panel", raycast=True),
        comp("Button"),
        call("", "OnClickGetEarning"),
        comp("EarningHandler", ImgPBSmall="~BarSmall/Fill:Image", ImgPBBig="~BarBig/Fill:Image",
             TextCoinCount="~TextCoinCount:Text"),
    ], [
        text("Caption", "IDLE", ui.SMALL_SIZE, "text_dim", anchor=(0.5, 1), box=(280, 50), pos=(0, -12), pivot=(0.5, 1)),
        sprite_node("ImgEarningCoin", coin, (80, 80), anchor=(0, 1), pos=(20, -70), pivot=(0, 1)),
        text("TextCoinCount", "0", 52, "coin", anchor=(1, 1), box=(180, 80), pos=(-16, -70), pivot=(1, 1),
             align="MiddleRight"),
        ui.bar("BarSmall", (260, 26), anchor=(0.5, 0), pos=(0, 70), pivot=(0.5, 0), fill_color="diamond", amount=0),
        ui.bar("BarBig", (260, 36), anchor=(0.5, 0), pos=(0, 20), pivot=(0.5, 0), fill_color="coin", amount=0),
    ])


def multiplicity_panel():
    coin = ASSETS + "/Main/coin_icon"
    return shell("MultiplicityEarningPanel", "IDLE EARNINGS", (920, 1000), [
        text("Caption", "Your gate kept earning while you were away", ui.BODY_SIZE, box=(800, 130), pos=(0, 250)),
        sprite_node("ImgNormalCoin", coin, (110, 110), pos=(-230, 60)),
        text("TextEarnings", "0", 64, "coin", box=(300, 100), pos=(-230, -40)),
        sprite_node("ImgMultiplicityCoin", coin, (150, 150), pos=(200, 70)),
        text("TextMultiplicityEarnings", "0", 80, "coin", box=(360, 110), pos=(200, -50)),
        button("BtnNormalGet", "COLLECT", (360, 150), anchor=(0.5, 0), pos=(-200, 80), pivot=(0.5, 0),
               color="panel_header", call_=call("MultiplicityEarningPanel", "OnClickNormalGet"), back=True),
        button("BtnVideoGet", "x3", (360, 150), anchor=(0.5, 0), pos=(200, 80), pivot=(0.5, 0), color="confirm",
               icon_kind="video", call_=call("MultiplicityEarningPanel", "OnClickVideoGet")),
    ], comps=[comp("MultiplicityEarningPanel", TextEarnings="~Panel/TextEarnings:Text",
                   TextMultiplicityEarnings="~Panel/TextMultiplicityEarnings:Text", ImgNormalCoin="~Panel/ImgNormalCoin",
                   ImgMultiplicityCoin="~Panel/ImgMultiplicityCoin")])


# ---------------------------------------------------------------- reward wheel


def wheel_chunk(i):
    # Child i is turned to -(i * 45) degrees by the wheel; its content points up from the centre.
    points = []
    for j, off in enumerate((-15, 0, 15)):
        a = math.radians(off)
        points.append(node("Point%d" % j, rect(size=(40, 40), pos=(-330 * math.sin(a), 330 * math.cos(a))),
                           [ui.image(ASSETS + "/Wheel/dot_off", raycast=False),
                            comp("PointCollider", pointSprite="~:Image", angleOffset=-off)]))
    return node("Chunk%d" % i, rect(size=(620, 620)), [
        comp("ChunkSlice", iconSpRend="~Icon:Image", spRend="~Wedge:Image", valueText="~Value:Text",
             diamondRatioText="~Ratio:Text", ImgTrial="~ImgTrial",
             pointCollider=["~Point0:PointCollider", "~Point1:PointCollider", "~Point2:PointCollider"],
             upright=["~Icon", "~Ratio", "~Value", "~ImgTrial"]),
    ], [
        sprite_node("Wedge", ASSETS + "/Wheel/chunk_normal", (620, 620)),
        sprite_node("Icon", ASSETS + "/Main/coin_icon", (96, 96), pos=(0, 210)),
        text("Ratio", "", 44, "text", box=(200, 60), pos=(0, 140)),
        text("Value", "", 40, "text", box=(200, 60), pos=(0, 140), active=False),
        node("ImgTrial", rect(size=(150, 50), pos=(0, 140)), [ui.image(SPRITES + "/Pill", "danger", raycast=False)],
             [text("Text", "SUPER", ui.SMALL_SIZE, box=(150, 50))]),
    ] + points)


WHEEL_SPRITES = dict(chunkSp=[ASSETS + "/Wheel/chunk_normal", ASSETS + "/Wheel/chunk_lit"],
                     pointSp=[ASSETS + "/Wheel/dot_off", ASSETS + "/Wheel/dot_on"],
                     circleBorderSpRend="~Wheel/Rim:Image", arrowBgSpRend="~Pointer:Image")


def wheel_face(y):
    """The slot ring with its rim and hub, and the pointer above it."""
    return [
        node("Wheel", rect(size=(760, 760), pos=(0, y)), [], [
            sprite_node("Back", SPRITES + "/Circle", (740, 740), color="panel_inner"),
            node("Chunks", rect(size=(620, 620)), [], [wheel_chunk(i) for i in range(8)]),
            sprite_node("Rim", ASSETS + "/Wheel/rim", (760, 760)),
            sprite_node("Hub", SPRITES + "/Circle", (120, 120), color="primary"),
        ]),
        sprite_node("Pointer", ASSETS + "/Wheel/pointer", (96, 128), pos=(0, y + 400)),
    ]


def mini_wheel(pos, scale):
    """A display-only wheel (its idle lights play) beside an offer of a spin."""
    return node("SpinWheelSimple", rect(size=(760, 900), pos=pos), [
        comp("SpinWheelSimple", chunksParent="~Wheel/Chunks", **WHEEL_SPRITES),
    ], wheel_face(-70), transform={"scale": [scale, scale, 1]})


def spin_wheel_panel():
    return node("SpinWheelPanel", ui.full(), [
        ui.image(None, "#0E0D12E6", raycast=True),
        comp("SpinWheel", chunksParent="~Wheel/Chunks", BtnBack="~BtnBack", TextSuperFireReady="~TextSuperFireReady",
             TextTrialCannon="~TextTrialCannon", DiamondEffectPoint="~Wheel", MessagePanel="~MessagePanel",
             pointHitSound="Sounds/wheel_tick", Hint="~Hint", BtnSpin="~BtnSpin:Button", TextResult="~TextResult:Text",
             **WHEEL_SPRITES),
        comp("CanvasGroup"),
        # Opened again after each win: its motion (and its fade back in) plays each time it is shown.
        comp("Animation", clips=[ui.CLIPS + "/PanelClose", ui.CLIPS + "/PanelOpen"], clip="PanelOpen",
             playOnEnable=True, playAutomatically=False),
    ], [
        text("Title", "LUCKY WHEEL", 88, "primary", anchor=(0.5, 1), box=(1000, 140), pos=(0, -220), pivot=(0.5, 1)),
        text("Hint", "Watch a video to spin", ui.BODY_SIZE, "text_dim", anchor=(0.5, 1), box=(900, 70),
             pos=(0, -360), pivot=(0.5, 1)),
        # Where the hint was: what the spin paid, until the next spin or the panel closes.
        # Room for two lines: a big win ("YOU WON 1.1K COINS + 306 DIAMONDS!") does not fit one.
        text("TextResult", "", 48, "coin", anchor=(0.5, 1), box=(1000, 130), pos=(0, -345), pivot=(0.5, 1),
             active=False),
        # The wheel sits low enough for the pointer to stay clear of the result above it, and the
        # super fire's caption between the wheel and SPIN.
        *wheel_face(20),
        text("TextSuperFireReady", "SUPER FIRE READY FOR THE NEXT BATTLE!", 48, "primary", box=(960, 130),
             pos=(0, -428), active=False),
        text("TextTrialCannon", "TRIAL", 40, box=(400, 60), pos=(0, -440), active=False),
        button("BtnSpin", "SPIN", (480, 160), anchor=(0.5, 0), pos=(0, 300), pivot=(0.5, 0), color="confirm",
               icon_kind="video", call_=call("SpinWheelPanel", "OnClickStartSpin")),
        button("BtnBack", "BACK", (420, 140), anchor=(0.5, 0), pos=(0, 120), pivot=(0.5, 0), color="panel_header",
               icon_kind="back", call_=call("SpinWheelPanel", "OnClickBack"), back=True),
        node("MessagePanel", rect(size=(600, 300)), [], [
            node("MessageImgDiamond", rect(size=(96, 96)), []), node("MessageImgSkill", rect(size=(96, 96)), []),
            node("MessageImgCannon", rect(size=(96, 96)), []), text("MessageTextContent", "", ui.BODY_SIZE)],
             active=False),
    ])


# ---------------------------------------------------------------- super fire and scene menus


def locked_item(name, kind, size, with_price):
    """An item of the super fire or scene row: icon, lock cover with a radial level fill, texts, buy button."""
    w, h = size
    comp_fields = dict(Btn="~:Button", ImgSelected="~ImgSelected", ImgUnlocked="~ImgUnlocked", ImgLocked="~ImgLocked",
                       ImgLockedFG="~ImgLocked/ImgLockedFG:Image", ImgGet="~ImgGet:Image", RedDot="~RedDot",
                       TextLevel="~ImgLocked/TextLevel:Text", TextReachLevel="~TextReachLevel:Text")
    if kind == "SuperFireItem":
        comp_fields.update(SuperFireIcon="~Icon:Image", TextDiamond="~ImgGet/TextDiamond:Text", TextName="~TextName:Text")
    else:
        comp_fields.update(SceneIcon="~Icon:Image", TextName="~TextName:Text")
    kids = [
        sprite_node("ImgSelected", SPRITES + "/PanelRounded", (w + 24, h + 24), color="primary", active=False),
        sprite_node("Card", SPRITES + "/PanelRounded", (w, h), color="panel_inner"),
        sprite_node("Icon", ASSETS + "/scene_random", (w - 60, w - 60), anchor=(0.5, 1), pos=(0, -30), pivot=(0.5, 1)),
        node("ImgUnlocked", rect((0.5, 0), (w - 40, 60), (0, 30), (0.5, 0)), [], [
            text("Text", "OWNED", ui.SMALL_SIZE, "confirm", box=(w - 40, 60))]),
        # Light enough that the picture under the lock still reads.
        node("ImgLocked", rect((0.5, 1), (w - 60, w - 60), (0, -30), (0.5, 1)), [
            ui.image(SPRITES + "/PanelRounded", "#00000059", raycast=False)], [
            # The level fill and the lock sit above the progress text ("6/35"), clear of it.
            sprite_node("ImgLockedFG", SPRITES + "/Circle", (120, 120), pos=(0, 26), color="#0000008C",
                        fill=dict(method="Radial360", amount=1.0, origin=2)),
            icon("Lock", "lock", 72, pos=(0, 28)),
            text("TextLevel", "1/1", ui.SMALL_SIZE, box=(w - 60, 50), anchor=(0.5, 0), pos=(0, 6), pivot=(0.5, 0)),
        ]),
        text("TextReachLevel", "", ui.SMALL_SIZE, "unmet", anchor=(0.5, 0), box=(w - 20, 50), pos=(0, 40), pivot=(0.5, 0)),
        node("ImgGet", rect((0.5, 0), (w - 50, 90), (0, 24), (0.5, 0)), [
            ui.image(SPRITES + "/Button", "confirm", raycast=False)], [
            # Centred 50 px in from the edge, clear of the price beside it.
            icon("Diamond", "diamond", 60, anchor=(0, 0.5), pos=(50, 0), pivot=(0.5, 0.5)),
            text("TextDiamond", "0", 44, "white", anchor=(0.5, 0.5), box=(w - 130, 80), pos=(30, 0)) if with_price else
            text("Text", "BUY", 44, box=(w - 130, 80), pos=(30, 0)),
        ]),
        ui.red_dot("RedDot", active=False),
    ]
    if kind == "SuperFireItem":
        kids.insert(3, text("TextName", "", ui.SMALL_SIZE, anchor=(0.5, 1), box=(w - 20, 50), pos=(0, -w + 20),
                            pivot=(0.5, 1)))
    else:
        # The scene's name under its picture, above the price or OWNED.
        kids.insert(3, text("TextName", "", 36, anchor=(0.5, 1), box=(w - 20, 52), pos=(0, -w + 22),
                            pivot=(0.5, 1), best_fit=True))
    return node(kind, rect(size=size), [ui.image(None, "#00000001", raycast=True), comp("Button"),
                                        comp("LayoutElement", preferredWidth=w, preferredHeight=h),
                                        comp(kind, **comp_fields)], kids)


def super_fire_panel():
    return shell("SuperFirePanel", "SUPER FIRE", (1000, 1500), [
        text("Caption", "Your super fire hits harder. Pick one for the battles ahead.", ui.BODY_SIZE, "text_dim",
             anchor=(0.5, 1), box=(900, 120), pos=(0, -170), pivot=(0.5, 1)),
        scroll_row("ScrollView", (960, 560), (0, 120), (300, 500), spacing=90, fade=("panel", 240)),
        back_button("SuperFirePanel"),
        ui.celebration_burst(),
    ], comps=[ui.celebration("~Panel/Burst", sound_delay=PURCHASE_CHIME), comp("SuperFireMenu", ScrollView="~Panel/ScrollView",
                   ScrollContent="~Panel/ScrollView/Viewport/Content")])


def scene_panel():
    return shell("ScenePanel", "SCENES", (1000, 1500), [
        text("TextProgress", "0/18", 56, "primary", anchor=(0.5, 1), box=(400, 80), pos=(0, -170), pivot=(0.5, 1)),
        scroll_row("ScrollView", (960, 560), (0, 120), SCENE_CARD, spacing=90, fade=("panel", 240)),
        back_button("ScenePanel"),
        ui.celebration_burst(),
    ], comps=[ui.celebration("~Panel/Burst", sound_delay=PURCHASE_CHIME), comp("SceneMenu", SceneNames=scene_names(), ScrollView="~Panel/ScrollView", ScrollContent="~Panel/ScrollView/Viewport/Content",
                   TextProgress="~Panel/TextProgress:Text")])


# ---------------------------------------------------------------- collections


def collection_prefabs():
    ui.write_prefab("UIPrefab/Collection/CollectionItem", node("CollectionItem", rect(size=(150, 150)), [
        comp("LayoutElement", preferredWidth=150, preferredHeight=150),
        comp("CollectionItem", ImgBG="~BG:Image", ImgIcon="~Icon:Image", ImgMask="~Mask", ImgNew="~ImgNew",
             SpriteLockBG=ASSETS + "/Collection/tile_locked", SpriteUnlockBG=ASSETS + "/Collection/tile_unlocked"),
    ], [
        sprite_node("BG", ASSETS + "/Collection/tile_locked", (150, 150)),
        sprite_node("Icon", ASSETS + "/Boss1", (120, 120)),
        # Light enough, with the lock above the number, that a locked boss's level still reads.
        node("Mask", rect(size=(150, 150)), [ui.image(SPRITES + "/PanelRounded", "#00000070", raycast=False)],
             [icon("Lock", "lock", 52, pos=(0, 24))]),
        ui.red_dot("ImgNew", active=False),
    ]))
    ui.write_prefab("UIPrefab/Collection/CollectionRewardButton", node("CollectionRewardButton", rect(size=(380, 200)), [
        ui.image(SPRITES + "/PanelRounded", "panel_inner", raycast=True), comp("Button"), call("", "OnClick"),
        comp("LayoutElement", preferredWidth=380, preferredHeight=200),
        comp("CollectionRewardButton", ImgIcon="~Icon:Image", ImgMask="~ImgMask", ImgGet="~ImgGet",
             TextCurrent="~Progress/TextCurrent:Text", TextTarget="~Progress/TextTarget:Text", TextCount="~TextCount:Text"),
    ], [
        # The count starts 30 px right of the gem's edge.
        sprite_node("Icon", ASSETS + "/Dimond", (100, 100), anchor=(0, 0.5), pos=(75, 10)),
        text("TextCount", "x0", 52, "diamond", anchor=(0, 0.5), box=(180, 80), pos=(185, 30), pivot=(0, 0.5),
             align="MiddleLeft"),
        node("Progress", rect((0, 0.5), (180, 60), (175, -40), (0, 0.5)), [], [
            text("TextCurrent", "0", ui.SMALL_SIZE, anchor=(0, 0.5), box=(80, 60), pos=(0, 0), pivot=(0, 0.5),
                 align="MiddleRight"),
            text("Slash", "/", ui.SMALL_SIZE, anchor=(0, 0.5), box=(30, 60), pos=(80, 0), pivot=(0, 0.5)),
            text("TextTarget", "0", ui.SMALL_SIZE, anchor=(0, 0.5), box=(80, 60), pos=(110, 0), pivot=(0, 0.5),
                 align="MiddleLeft"),
        ]),
        node("ImgMask", rect(size=(380, 200)), [ui.image(SPRITES + "/PanelRounded", "#00000070", raycast=False)]),
        node("ImgGet", rect((1, 0.5), (150, 90), (-20, -40), (1, 0.5)), [ui.image(SPRITES + "/Button", "confirm",
                                                                                   raycast=False)],
             [text("Text", "GET", 40, "text_dark", box=(150, 90), outline=False)], active=False),
    ]))
    ui.write_prefab("UIPrefab/Collection/CollectionBox", node("CollectionBox", rect(size=(900, 860)), [
        ui.image(SPRITES + "/PanelRounded", "panel_header", raycast=False),
        comp("LayoutElement", preferredWidth=900, preferredHeight=860),
        comp("CollectionBox", ItemContent="~Items", RewardContent="~Rewards"),
    ], [
        text("Title", "VALENTINE", 60, "primary", anchor=(0.5, 1), box=(860, 90), pos=(0, -20), pivot=(0.5, 1)),
        node("Items", rect((0.5, 1), (540, 540), (0, -120), (0.5, 1)), [
            comp("GridLayoutGroup", cellSize=[150, 150], spacing=[30, 30], constraint="FixedColumnCount",
                 constraintCount=3)]),
        node("Rewards", rect((0.5, 0), (860, 200), (0, 20), (0.5, 0)), [
            comp("HorizontalLayoutGroup", spacing=40, childAlignment="MiddleCenter", childControlWidth=False,
                 childControlHeight=False, childForceExpandWidth=False, childForceExpandHeight=False)]),
    ]))
    ui.write_prefab("UIPrefab/Collection/CollectionContinue", node("CollectionContinue", rect(size=(900, 160)), [
        comp("LayoutElement", preferredWidth=900, preferredHeight=160)], [
        text("Text", "MORE COLLECTIONS COMING SOON", ui.BODY_SIZE, "text_dim", box=(900, 160))]))


def collection_reward_popup():
    """The reward pop-up, beside the collection panel (not inside it): a reward granted after a
    win shows over the win panel while the collection panel is closed."""
    owner = "CollectionRewardMenu"
    diamond = ASSETS + "/Dimond"
    popup = node("CollectionRewardPanel", ui.full(), [ui.image(None, "mask", raycast=True)], [
        ui.panel("Box", (860, 900), title="COLLECTION REWARD", children=[
            sprite_node("ImgDiamondIcon", diamond, (200, 200), pos=(-170, 140)),
            sprite_node("ImgCannonIcon", ASSETS + "/SF_02", (200, 200), pos=(-170, 140), active=False),
            text("TextDiamondCount", "x0", 80, "diamond", box=(400, 110), pos=(-170, -20)),
            mini_wheel((190, 80), 0.34),
            # Wide enough for its label on one line beside the video mark.
            button("ButtonSpinWheel", "SPIN THE WHEEL", (680, 150), anchor=(0.5, 0), pos=(0, 200), pivot=(0.5, 0),
                   color="confirm", icon_kind="video", label_size=48, call_=call(owner, "OnClickBtnSpinWheel")),
            button("ButtonEquipCannon", "EQUIP NOW", (560, 150), anchor=(0.5, 0), pos=(0, 200), pivot=(0.5, 0),
                   color="primary", active=False, call_=call(owner, "OnClickBtnEquipNow")),
            button("BtnClose", "LATER", (360, 130), anchor=(0.5, 0), pos=(0, 50), pivot=(0.5, 0), color="panel_header",
                   call_=call(owner, "OnClickCloseRewardPanel", False), back=True),
        ], open_clip=False),
    ], active=False)
    # The holder stays active (it listens for rewards); only the pop-up inside it shows and hides.
    return node(owner, ui.full(), [
        comp("CollectionRewardMenu", CollectionRewardPanel="~CollectionRewardPanel",
             ImgCannonIcon="~CollectionRewardPanel/Box/ImgCannonIcon",
             ImgDiamondIcon="~CollectionRewardPanel/Box/ImgDiamondIcon",
             ButtonEquipCannon="~CollectionRewardPanel/Box/ButtonEquipCannon",
             ButtonSpinWheel="~CollectionRewardPanel/Box/ButtonSpinWheel",
             TextDiamondCount="~CollectionRewardPanel/Box/TextDiamondCount:Text"),
    ], [popup])


def collection_panel():
    return node("CollectionPanel", ui.full(), [
        ui.image(None, "mask", raycast=True),
        comp("CollectionMenu", MainContent="~Panel/ScrollView/Viewport/Content"),
        comp("EasyUIShaker"),
    ], [
        ui.panel("Panel", (1000, 1600), title="COLLECTIONS", children=[
            text("Caption", "Beat each boss once to fill the album", ui.BODY_SIZE, "text_dim", anchor=(0.5, 1),
                 box=(900, 70), pos=(0, -165), pivot=(0.5, 1)),
            scroll_row("ScrollView", (960, 1120), (0, 30), (900, 860), spacing=30, horizontal=False),
            back_button("CollectionPanel"),
        ]),
    ])


# ---------------------------------------------------------------- weapon shop


def shop_item():
    return node("GroupWeaponItem", rect(size=(150, 150)), [
        ui.image(None, "#00000001", raycast=True), comp("Button"), call("", "OnClickSelect"),
        comp("LayoutElement", preferredWidth=150, preferredHeight=150),
        comp("GroupWeaponItem", ImgIcon="~ImgIcon:Image", ImgBG="~ImgBG", ImgLockedBG="~ImgLockedBG",
             ImgLockIcon="~ImgLockIcon", ImgUsed="~ImgUsed", ImgSelected="~ImgSelected", ImgNewWeapon="~ImgNewWeapon",
             ImgCanUpgrade="~ImgCanUpgrade", ImgMaxLevelFreeTrial="~ImgMaxLevelFreeTrial",
             ImgMaxLevelFreeTrialVideo="~ImgMaxLevelFreeTrialVideo"),
    ], [
        sprite_node("ImgSelected", SPRITES + "/PanelRounded", (150, 150), color="primary", active=False),
        sprite_node("ImgBG", SPRITES + "/PanelRounded", (138, 138), color="panel_header"),
        sprite_node("ImgLockedBG", SPRITES + "/PanelRounded", (138, 138), color="panel_inner", active=False),
        sprite_node("ImgIcon", ASSETS + "/Weapons/default", (130, 130)),
        icon("ImgLockIcon", "lock", 56, anchor=(0, 0), pos=(34, 34), active=False),
        icon("ImgUsed", "check", 48, anchor=(1, 0), pos=(-28, 28), active=False),
        ui.red_dot("ImgNewWeapon", active=False),
        icon("ImgCanUpgrade", "star", 44, anchor=(1, 1), pos=(-22, -22), color="confirm", active=False),
        node("ImgMaxLevelFreeTrial", rect((0.5, 1), (140, 44), (0, -4), (0.5, 1)), [
            ui.image(SPRITES + "/Pill", "danger", raycast=False)], [text("Text", "FREE", 30, box=(140, 44))],
             active=False),
        icon("ImgMaxLevelFreeTrialVideo", "video", 52, anchor=(0, 0), pos=(30, 30), active=False),
    ])


def stat_row(name, caption, y, fill):
    return node(name, rect((0.5, 1), (880, 80), (0, y), (0.5, 1)), [], [
        text("Caption", caption, ui.SMALL_SIZE, "text_dim", anchor=(0, 0.5), box=(160, 60), pos=(0, 0), pivot=(0, 0.5),
             align="MiddleLeft"),
        ui.bar("Bar", (380, 40), anchor=(0, 0.5), pos=(170, 0), pivot=(0, 0.5), fill_color=fill, amount=0.5),
        text("Now", "0", ui.BODY_SIZE, anchor=(0, 0.5), box=(130, 60), pos=(570, 0), pivot=(0, 0.5), align="MiddleRight"),
        icon("Arrow", "play", 36, anchor=(0, 0.5), pos=(720, 0), color="confirm"),
        text("Next", "0", ui.BODY_SIZE, anchor=(0, 0.5), box=(140, 60), pos=(745, 0), pivot=(0, 0.5), align="MiddleLeft"),
    ])


def price_group(name, y):
    return node(name, rect((0.5, 0), (420, 70), (0, y), (0.5, 0)), [], [
        sprite_node("ImgMoney", ASSETS + "/Main/coin_icon", (64, 64), anchor=(0.5, 0.5), pos=(-100, 0)),
        text("TextMoney", "0", 52, anchor=(0.5, 0.5), box=(260, 70), pos=(74, 0), align="MiddleLeft"),
    ])


def weapon_list_panel():
    shop = "GroupWeaponList"
    detail = "Panel/Detail/"
    return shell(shop, "WEAPONS", (1000, 1640), [
        # A plain scrolling row: it opens with the slot's weapon in view; 20 px apart, so each card reads
        # as one.
        scroll_row("WeaponSR", (960, 190), (0, -260), (150, 150), spacing=20, anchor=(0.5, 1), fade=("panel", 150)),
        # Ends above BACK, whose top is 200 px over the panel's bottom edge.
        node("Detail", rect((0.5, 1), (940, 940), (0, -470), (0.5, 1)),
             [ui.image(SPRITES + "/PanelRounded", "panel_inner", raycast=False)], [
            sprite_node("ImgIconShowWeapon", ASSETS + "/Weapons/default", (420, 260), anchor=(0.5, 1), pos=(0, -20),
                        pivot=(0.5, 1)),
            text("TextName", "", 56, anchor=(0.5, 1), box=(700, 80), pos=(0, -280), pivot=(0.5, 1)),
            text("TextLV", "LV.1", 48, "primary", anchor=(0, 1), box=(220, 70), pos=(30, -30), pivot=(0, 1),
                 align="MiddleLeft"),
            node("ImgTrial", rect((1, 1), (240, 64), (-30, -30), (1, 1)), [ui.image(SPRITES + "/Pill", "danger",
                                                                                 raycast=False)],
                 [text("Text", "FREE TRIAL", 32, box=(240, 64))], active=False),
            stat_row("Attack", "DAMAGE", -365, "danger"),
            stat_row("Ammo", "AMMO", -445, "coin"),
            stat_row("Reload", "RELOAD", -525, "diamond"),
            # The price sits 10-30 px over its button, never on it.
            node("GroupUnlock", rect((0.5, 0), (900, 290), (0, 40), (0.5, 0)), [], [
                text("Caption", "UNLOCKS AT LEVEL", ui.SMALL_SIZE, "text_dim", anchor=(0.5, 1), box=(420, 50),
                     pos=(-60, -10), pivot=(0.5, 1)),
                text("TextUnlockLevel", "1", ui.BODY_SIZE, "primary", anchor=(0.5, 1), box=(120, 50), pos=(200, -10),
                     pivot=(0.5, 1)),
                price_group("Price", 140),
            ]),
            button("BtnUnlock", "UNLOCK", (480, 140), anchor=(0.5, 0), pos=(0, 30), pivot=(0.5, 0), color="confirm",
                   label_name="TextUnlock", call_=call(shop, "OnClickUnlock")),
            node("GroupUpgrade", rect((0.5, 0), (900, 120), (0, 180), (0.5, 0)), [], [price_group("Price", 20)]),
            button("BtnUpgrade", "UPGRADE", (480, 140), anchor=(0.5, 0), pos=(0, 30), pivot=(0.5, 0), color="primary",
                   label_name="TextUpgrade", call_=call(shop, "OnClickUpgrade")),
            node("GroupMax", rect((0.5, 0), (600, 140), (0, 30), (0.5, 0)), [], [
                text("Text", "MAX LEVEL", 60, "danger", box=(600, 140))], active=False),
            ui.red_dot("ImgRedDot", anchor=(0.5, 0), pos=(230, 160), active=False),
        ]),
        back_button(shop, "OnClickClose"),
        ui.celebration_burst(),
    ], comps=[ui.celebration("~Panel/Burst", sound_delay=PURCHASE_CHIME), comp("GroupWeaponList", GroupWeaponItemPrefab="UIPrefab/Shop/GroupWeaponItem",
                   WeaponSR="~Panel/WeaponSR:ScrollRect", WeaponContent="~Panel/WeaponSR/Viewport/Content",
                   ImgIconShowWeapon="~" + detail + "ImgIconShowWeapon:Image", TextName="~" + detail + "TextName:Text",
                   PBAttack="~" + detail + "Attack/Bar/Fill:Image", PBAmmo="~" + detail + "Ammo/Bar/Fill:Image",
                   PBReload="~" + detail + "Reload/Bar/Fill:Image",
                   TextAtkNumber="~" + detail + "Attack/Now:Text", TextAmmoNumber="~" + detail + "Ammo/Now:Text",
                   TextReloadNumber="~" + detail + "Reload/Now:Text",
                   TextNextAtkNumber="~" + detail + "Attack/Next:Text", TextNextAmmoNumber="~" + detail + "Ammo/Next:Text",
                   TextNextReloadNumber="~" + detail + "Reload/Next:Text",
                   ImgArrowAtkNumber="~" + detail + "Attack/Arrow:Image",
                   ImgArrowAmmoNumber="~" + detail + "Ammo/Arrow:Image",
                   ImgArrowReloadNumber="~" + detail + "Reload/Arrow:Image",
                   TextLV="~" + detail + "TextLV:Text", ImgTrial="~" + detail + "ImgTrial",
                   BtnUnlock="~" + detail + "BtnUnlock:Button", TextUnlock="~" + detail + "BtnUnlock/TextUnlock:Text",
                   GroupUnlock="~" + detail + "GroupUnlock",
                   TextUnlockLevel="~" + detail + "GroupUnlock/TextUnlockLevel:Text",
                   ImgUnlockMoney="~" + detail + "GroupUnlock/Price/ImgMoney:Image",
                   TextUnlockMoney="~" + detail + "GroupUnlock/Price/TextMoney:Text",
                   BtnUpgrade="~" + detail + "BtnUpgrade:Button", TextUpgrade="~" + detail + "BtnUpgrade/TextUpgrade:Text",
                   GroupUpgrade="~" + detail + "GroupUpgrade",
                   ImgUpgradeMoney="~" + detail + "GroupUpgrade/Price/ImgMoney:Image",
                   TextUpgradeMoney="~" + detail + "GroupUpgrade/Price/TextMoney:Text",
                   GroupMax="~" + detail + "GroupMax", ImgRedDot="~" + detail + "ImgRedDot")])


# ---------------------------------------------------------------- tutorial


GUIDE_STEPS = {
    "GuideStep1": "Tap PLAY to defend the gate",
    "GuideStep2": "Drag here to aim, hold to fire",
    "GuideStep3": "Open the weapon shop",
    "GuideStep4": "Tap to make your gun stronger",
    "GuideStep5": "Pick this weapon",
    "GuideStep6": "Unlock a new weapon slot",
    "GuideStep7": "Unleash the SUPER FIRE!",
    "GuideStep200": "Switch to this weapon",
    "GuideStep201": "Turn on automatic fire",
}


def guide_step(name, hint):
    shades = [node(n, rect(size=(10, 10)), [ui.image(None, "#000000B8", raycast=False)])
              for n in ("ShadeLeft", "ShadeRight", "ShadeBottom", "ShadeTop")]
    return node(name, ui.full(), [
        ui.image(None, "#00000001", raycast=True),
        comp("Guide", target="~Target:RectTransform", hole="~Hole:RectTransform", hint="~Hint:RectTransform",
             shades=["~ShadeLeft:RectTransform", "~ShadeRight:RectTransform", "~ShadeBottom:RectTransform",
                     "~ShadeTop:RectTransform"], holeRatio=5.12),
        comp("PassEvent"),
        # The dark square around the hole runs past the screen's edges wherever the control is:
        # the overlay ends at the screen.
        comp("RectMask2D"),
    ], [
        node("Hole", rect(size=(4000, 4000)), [ui.image(ASSETS + "/Guide/spotlight", "#FFFFFFB8", raycast=False)]),
        *shades,
        # The hand's fingertip (its pivot) rests on the middle of the control the lesson is about.
        node("Target", rect(size=(200, 200)), [], [
            sprite_node("Hand", ASSETS + "/Guide/hand", (110, 110), anchor=(0.5, 0.5), pos=(24, 0), pivot=(0.5, 1)),
        ]),
        # Narrow enough to pass between the main menu's side buttons and their labels.
        node("Hint", rect((0.5, 0.5), (580, 170), (0, 0)), [ui.image(SPRITES + "/PanelRounded", "panel", raycast=False)],
             [text("Text", hint, 48, box=(540, 150))]),
    ])


def write_guides():
    for name, hint in GUIDE_STEPS.items():
        ui.write_prefab("UIPrefab/Guide/" + name, guide_step(name, hint))
    # The panel the overlays are created in; named so the spotlight finds its canvas.
    ui.write_prefab("UIPrefab/GuidePanel", node("GuideCanvas", ui.full(), [comp("GuidePanel")]))


def main():
    write_icons()
    ui.write_prefab("UIPrefab/SettingPanel", setting_panel())
    ui.write_prefab("UIPrefab/CommentPanel", comment_panel())
    ui.write_prefab("UIPrefab/GDPRPanel", gdpr_panel())
    ui.write_prefab("UIPrefab/EarningHandler", earning_widget())
    ui.write_prefab("UIPrefab/MultiplicityEarningPanel", multiplicity_panel())
    ui.write_prefab("UIPrefab/SpinWheelPanel", spin_wheel_panel())
    ui.write_prefab("UIPrefab/SuperFireItem", locked_item("SuperFireItem", "SuperFireItem", (300, 480), True))
    ui.write_prefab("UIPrefab/SceneItem", locked_item("SceneItem", "SceneItem", SCENE_CARD, False))
    ui.write_prefab("UIPrefab/SuperFirePanel", super_fire_panel())
    ui.write_prefab("UIPrefab/ScenePanel", scene_panel())
    collection_prefabs()
    ui.write_prefab("UIPrefab/CollectionPanel", collection_panel())
    ui.write_prefab("UIPrefab/CollectionRewardMenu", collection_reward_popup())
    ui.write_prefab("UIPrefab/Shop/GroupWeaponItem", shop_item())
    ui.write_prefab("UIPrefab/GroupWeaponList", weapon_list_panel())
    write_guides()


if __name__ == "__main__":
    sys.exit(ui.run_writer(main))
