#!/usr/bin/env python3
"""Writes the main scene's interface: the shared sprites and clips, and the prefabs under
assets/UIPrefab/ (the root "UIPrefab/MainUI" with the flow controller, the main menu, the
battle HUD and slot row, the win, lose and pause panels, the message box, the loading mask,
the currency counters and the fly-in listener). Menu panels that tools/gen_menus.py owns are
written here as empty shells only while they do not exist yet.

    python3 tools/gen_ui.py
"""

import sys
import os

import ui_kit as ui
from ui_kit import button, comp, icon, node, rect, sprite_node, text

GM = "GameMenu"  # the root object, which carries the flow controller
CLIPS = ui.CLIPS
SLOT_SIZE = 200
SLOT_LOGIC = True  # the slot widgets' components land with their classes


BOSS_BAND_Y = 260  # the boss warning band, above the screen's centre
SPRITES_PANEL = ui.SPRITES + "/PanelRounded"

def gm(method, *args):
    return ui.call(GM, method, *args, component="GameMenu")


# ---------------------------------------------------------------- clips


def write_clips():
    ui.write_standard_clips()
    sc = ui.scale_curve
    # The slot row and the temporary-weapon button swap places by scaling out and in.
    ui.write_clip(CLIPS + "/WeaponSlotIn", 0.25, [sc([(0, 0.0), (0.18, 1.08), (0.25, 1.0)])])
    ui.write_clip(CLIPS + "/WeaponSlotOut", 0.2, [sc([(0, 1.0), (0.2, 0.0)])])
    ui.write_clip(CLIPS + "/WeaponSlotStayIn", 0.01, [sc([(0, 1.0), (0.01, 1.0)])])
    ui.write_clip(CLIPS + "/WeaponSlotStayOut", 0.01, [sc([(0, 0.0), (0.01, 0.0)])])
    # The lose panel drops in; with retry only it opens at once with a small bounce.
    ui.write_clip(CLIPS + "/LosePanel", 0.4, [sc([(0, 0.6), (0.28, 1.05), (0.4, 1.0)], "Panel")],
                  [ui.alpha_curve([(0, 0), (0.2, 1), (0.4, 1)])])
    ui.write_clip(CLIPS + "/LosePanelOpenRetry", 0.3, [sc([(0, 0.9), (0.2, 1.04), (0.3, 1.0)], "Panel")],
                  [ui.alpha_curve([(0, 0), (0.15, 1), (0.3, 1)])])
    ui.write_clip(CLIPS + "/HurtFlash", 0.5, floats=[dict(path="ImgHurt", property="colorAlpha", keys=[[0, 0.0], [0.08, 0.85], [0.5, 0.0]])])
    ui.write_clip(CLIPS + "/DiamondScale", 0.3, [sc([(0, 1.0), (0.12, 1.35), (0.3, 1.0)])])
    ui.write_clip(CLIPS + "/HPLostPop", 2.0, [sc([(0, 0.4), (0.2, 1.3), (0.4, 1.0), (2.0, 1.0)])],
                  [ui.alpha_curve([(0, 1), (1.2, 1), (2.0, 0)])])
    # The band slides in from the left as it fades in, pulses while it is shown (3 s) and slides on
    # to the right as it fades out before it is hidden. It keeps the screen margins, the slide too.
    y = BOSS_BAND_Y
    slide = [(0, -ui.SAFE), (0.25, 0), (2.75, 0), (3.0, ui.SAFE)]
    pulse = [(0.25, 1.0)] + [(0.25 + 0.3 * i, 1.0 if i % 2 == 0 else 1.04) for i in range(1, 9)]
    ui.write_clip(CLIPS + "/BossWarning", 3.0, [
        {"path": "Band", "position": [[t, x, y, 0] for t, x in slide],
         "scale": [[t, k, k, 1] for t, k in [(0, 1.0)] + pulse]}],
        [ui.alpha_curve([(0, 0), (0.25, 1), (2.75, 1), (3.0, 0)], "Band")])


# ---------------------------------------------------------------- shared widgets


def currency_bar():
    return node("CurrencyBar", ui.full(), [], [
        ui.counter("CoinGroup", "coin", anchor=(0, 1), pos=(ui.SAFE, -ui.SAFE), pivot=(0, 1),
                   children=[]),
        ui.counter("DiamondGroup", "diamond", anchor=(0, 1), pos=(ui.SAFE + 360, -ui.SAFE), pivot=(0, 1),
                   size=(300, 110)),
    ])


def level_group(name, hide_last_next=False, subtract=False, pos=(0, -230), big=False, caption=True):
    size = 96 if big else 64
    kids = [
        node("GroupLast", rect((0.5, 0.5), (180, 110), (-250, 0)), [ui.image(ui.SPRITES + "/Pill", "panel_inner", raycast=False)],
             [text("TextLastLevel", "0", 48, "text_dim", stretch=(0, 0, 0, 0))]),
        node("GroupCurrent", rect((0.5, 0.5), (300, 130), (0, 0)), [ui.image(ui.SPRITES + "/Pill", "primary", raycast=False)],
             [text("TextCurrentLevel", "1", size, "text_dark", stretch=(0, 0, 0, 0), outline=False)]),
        node("GroupNext", rect((0.5, 0.5), (180, 110), (250, 0)), [ui.image(ui.SPRITES + "/Pill", "panel_inner", raycast=False)],
             [text("TextNextLevel", "2", 48, "text_dim", stretch=(0, 0, 0, 0))]),
    ]
    if caption:
        kids.append(text("Caption", "LEVEL", ui.SMALL_SIZE, "text", anchor=(0.5, 1), box=(300, 50), pos=(0, 40),
                         pivot=(0.5, 0)))
    return node(name, rect((0.5, 1), (760, 130), pos, (0.5, 1)), [
        comp("LevelGroupHandler", HideLastAndNext=hide_last_next, SubtractLevel=subtract,
             TextCurrentLevel="~GroupCurrent/TextCurrentLevel", TextLastLevel="~GroupLast/TextLastLevel",
             TextNextLevel="~GroupNext/TextNextLevel", GroupLast="~GroupLast", GroupNext="~GroupNext"),
    ], kids)


def slot_button(i, x):
    s = SLOT_SIZE
    return node("BtnWeaponSlot%d" % i, rect((0.5, 0.5), (s, s), (x, 0)), [
        ui.image(ui.SPRITES + "/Button", "panel"),
        comp("Button"),
    ] + ([
        comp("BtnWeaponSlot", ImgBackground="~ImgBackground", ImgWeapon="~ImgWeapon", ImgLock="~ImgLock",
             ImgUnlock="~ImgUnlock", TextUnlockLevel="~TextUnlockLevel", TextUnlockDiamond="~TextUnlockDiamond",
             ImgVideo="~ImgVideo", ImgUsed="~ImgUsed", ImgSelected="~ImgSelected", ImgNewWeapon="~ImgNewWeapon",
             ImgCanUpgrade="~ImgCanUpgrade", ImgFreeTrial="~ImgFreeTrial", TextSlot="~TextSlot"),
    ] if SLOT_LOGIC else []) + [
        ui.call("SlotRow", "OnClickBtnSwitchWeapon", i, component="SlotButtonsGroup"),
    ], [
        sprite_node("ImgBackground", ui.SPRITES + "/PanelRounded", stretch=(8, 8, 8, 8), color="panel_header"),
        sprite_node("ImgWeapon", None, stretch=(22, 40, 22, 22), color="#FFFFFF00"),
        icon("ImgLock", "lock", 96, pos=(0, 24), color="disabled", active=False),
        icon("ImgUnlock", "up", 96, pos=(0, 24), active=False),
        text("TextUnlockLevel", "LV.1", 40, anchor=(0.5, 0), box=(s, 60), pos=(0, 16), pivot=(0.5, 0), active=False),
        node("TextUnlockDiamond", rect((0.5, 0), (s, 60), (0, 16), (0.5, 0)), [], active=False, children=[
            icon("Icon", "diamond", 48, anchor=(0, 0.5), pos=(40, 0)),
            text("Text", "200", 40, "diamond", stretch=(64, 0, 8, 0)),
        ]),
        icon("ImgVideo", "video", 72, anchor=(0.5, 0), pos=(0, 48), pivot=(0.5, 0.5), active=False),
        sprite_node("ImgUsed", ui.SPRITES + "/Frame", stretch=(-6, -6, -6, -6), color="primary", active=False),
        sprite_node("ImgSelected", ui.SPRITES + "/Frame", stretch=(-14, -14, -14, -14), color="confirm", active=False),
        # The slot's number stays readable over the used and selected frames.
        text("TextSlot", str(i + 1), ui.SMALL_SIZE, "text_dim", anchor=(0, 1), box=(60, 50), pos=(14, -8),
             pivot=(0, 1), align="UpperLeft"),
        node("ImgFreeTrial", rect((0.5, 1), (170, 56), (0, 20), (0.5, 0.5)), [ui.image(ui.SPRITES + "/Pill", "confirm", raycast=False)], active=False, children=
             [text("Text", "FREE", ui.SMALL_SIZE, stretch=(0, 0, 0, 0))]),
        ui.red_dot("ImgNewWeapon", pos=(-6, -6)),
        icon("ImgCanUpgrade", "up", 56, anchor=(1, 1), pos=(-10, -10), active=False),
    ])


def slot_row():
    xs = (-220, 0, 220)
    buttons = [slot_button(i, xs[i]) for i in range(3)]
    return node("SlotRow", rect((0.5, 0), (720, SLOT_SIZE), (0, 150), (0.5, 0)), ([
        comp("SlotButtonsGroup", BtnWeaponSlots=["~BtnWeaponSlot0:BtnWeaponSlot", "~BtnWeaponSlot1:BtnWeaponSlot",
                                                   "~BtnWeaponSlot2:BtnWeaponSlot"]),
    ] if SLOT_LOGIC else []) + [
        comp("Animation", clips=[CLIPS + "/WeaponSlotIn", CLIPS + "/WeaponSlotOut", CLIPS + "/WeaponSlotStayIn",
                                 CLIPS + "/WeaponSlotStayOut"], clip="WeaponSlotStayIn", playAutomatically=False),
    ], buttons)


# ---------------------------------------------------------------- panels


def menu_panel():
    side = 160
    return node("MenuPanel", ui.full(), [], [
        text("Title", "<color=#F5B642FF>PELL</color>MARK", 132, anchor=(0.5, 1), box=(1000, 170), pos=(0, -230),
             pivot=(0.5, 1)),
        text("Subtitle", "HOLD THE GATE", 44, "text_dim", anchor=(0.5, 1), box=(900, 60), pos=(0, -400), pivot=(0.5, 1)),
        level_group("LevelGroup", pos=(0, -560), big=True),
        ui.round_button("BtnSetting", "gear", 136, anchor=(1, 1), pos=(-ui.SAFE, -ui.SAFE), pivot=(1, 1),
                        call_=gm("OnClickBtnSetting")),
        button("BtnScene", None, (side, side), anchor=(0, 0.5), pos=(ui.SAFE, 80), pivot=(0, 0.5), color="panel",
               icon_kind="scene", call_=gm("OnClickBtnScene"),
               children=[text("Label", "SCENE", ui.SMALL_SIZE, anchor=(0.5, 0), box=(220, 50), pos=(0, -44), pivot=(0.5, 0.5))]),
        button("BtnSuperFire", None, (side, side), anchor=(0, 0.5), pos=(ui.SAFE, -170), pivot=(0, 0.5), color="panel",
               icon_kind="fire", call_=gm("OnClickBtnSuperFire"),
               children=[text("Label", "SUPER", ui.SMALL_SIZE, anchor=(0.5, 0), box=(220, 50), pos=(0, -44), pivot=(0.5, 0.5))]),
        button("BtnCollection", None, (side, side), anchor=(1, 0.5), pos=(-ui.SAFE, 80), pivot=(1, 0.5), color="panel",
               icon_kind="collection", call_=gm("OnClickBtnCollection"),
               children=[text("Label", "ALBUM", ui.SMALL_SIZE, anchor=(0.5, 0), box=(220, 50), pos=(0, -44), pivot=(0.5, 0.5))]),
        ui.nested("UIPrefab/EarningHandler", name="EarningHandler"),
        button("BtnPlay", "PLAY", (560, 170), anchor=(0.5, 0), pos=(0, 420), pivot=(0.5, 0), color="primary",
               icon_kind="play", label_size=72, call_=gm("Play")),
    ])


def power_up(name, kind, i):
    # A row at the right of the hearts, under the pause button: clear of the level numbers, the
    # enemies bar and the boss warning's band.
    return node("Group" + name, rect((1, 1), (104, 104), (-ui.SAFE - 124 * i, -190), (1, 1)), [], [
        sprite_node("Back", ui.SPRITES + "/Disc", stretch=(0, 0, 0, 0), color="panel"),
        sprite_node("Img" + name, ui.SPRITES + "/Disc", stretch=(6, 6, 6, 6), color=ui.with_alpha("primary", 0.55),
                    fill=dict(method="Radial360", amount=1.0, origin=2, clockwise=False)),
        icon("Icon", kind, 70),
    ])


def hud_panel():
    kids = [
        # The fire area: held to fire, dragged to aim; under every other control of the HUD.
        node("FireArea", rect((0.5, 0), (ui.REF_W, 1180), (0, 0), (0.5, 0)),
             [ui.image(None, "#00000000", raycast=True), comp("FireTouchArea")], [
                 # Where the thumb rests: the fire-area lesson spotlights this part of the area, so
                 # its caption sits below the level numbers and the enemies bar, not over them.
                 node("AimSpot", rect((0.5, 0.5), (680, 480), (0, 60)),
                      [ui.image(None, "#00000000", raycast=True), comp("FireTouchArea")]),
             ]),
        node("ImgHurt", ui.full(), [ui.image(ui.SPRITES + "/Vignette", "#E5484D00", raycast=False, sliced=False)]),
        node("HPGroup", rect((0, 1), (560, 100), (ui.SAFE, -190), (0, 1)), [
            comp("HealthGroupHandler", ImgHeartPrefab="UIPrefab/Heart", HeartSolid=ui.icon_path("heart"),
                 HeartEmpty=ui.icon_path("heart_empty")),
            comp("HorizontalLayoutGroup", spacing=6, childForceExpandWidth=False, childForceExpandHeight=False,
                 childControlWidth=False, childControlHeight=False),
        ]),
        level_group("LevelGroup", pos=(0, -320), hide_last_next=False, caption=False),
        node("GroupEnemyRemain", rect((0.5, 1), (640, 110), (0, -470), (0.5, 1)),
             [comp("GroupEnemyRemainHandler", ImgFill="~Bar/Fill", TextRemain="~TextRemain")], [
                 ui.bar("Bar", (640, 44), anchor=(0.5, 0), pos=(0, 0), pivot=(0.5, 0), amount=1.0),
                 text("TextRemain", "ZOMBIE REMAINING 100%", ui.SMALL_SIZE, anchor=(0.5, 1), box=(640, 50),
                      pos=(0, 0), pivot=(0.5, 1)),
             ]),
        ui.round_button("BtnBack", "pause", 136, anchor=(1, 1), pos=(-ui.SAFE, -ui.SAFE), pivot=(1, 1),
                        call_=gm("OnClickBack"), back=True),
        power_up("InfinityAmmo", "ammo", 2),
        power_up("RapidReload", "bolt", 1),
        power_up("Fence", "fence", 0),
        button("BtnAUTOFire", None, (150, 150), anchor=(1, 0), pos=(-ui.SAFE, 600), pivot=(1, 0), color="panel",
               call_=ui.call("HUDPanel", "OnClickBtnAUTOFire", component="BattleHUDPanel"),
               children=[icon("ImgAUTOFire", "auto", 84, pos=(0, 14)),
                         text("Label", "AUTO", ui.SMALL_SIZE, anchor=(0.5, 0), box=(150, 44), pos=(0, 4), pivot=(0.5, 0))]),
        button("BtnReload", None, (150, 150), anchor=(1, 0), pos=(-ui.SAFE, 420), pivot=(1, 0), color="panel",
               icon_kind="reload", call_=gm("OnClickBtnReloadWeapon")),
        # Above the fire buttons, off the gun.
        text("TextAmmo", "", 48, anchor=(1, 0), box=(260, 60), pos=(-ui.SAFE, 770), pivot=(1, 0), align="MiddleRight"),
        button("BtnSuperFireSlot", None, (170, 170), anchor=(1, 0), pos=(-ui.SAFE, 170), pivot=(1, 0), color="danger",
               icon_kind="fire", call_=ui.call("", "OnClickSuperFire", component="BtnSuperFireSlot"),
               children=[icon("ImgVideo", "video", 64, anchor=(1, 1), pos=(-4, -4)),
                         sprite_node("ImgEffect", ui.SPRITES + "/Frame", stretch=(-12, -12, -12, -12), color="coin",
                                     active=False),
                         sprite_node("ImgSuperFireDisable", ui.SPRITES + "/Frame", stretch=(-4, -4, -4, -4),
                                     color="confirm", active=False)]),
        button("BtnTempWeaponSlot", None, (170, 170), anchor=(0, 0), pos=(ui.SAFE, 170), pivot=(0, 0), color="primary",
               call_=ui.call("", "OnClickDropWeapon", component="BtnTempWeaponSlot"),
               # The weapon picked up above its label (clear until one is).
               children=[sprite_node("ImgWeapon", None, stretch=(18, 54, 18, 14), color="#FFFFFF00"),
                         text("Label", "DROP", ui.SMALL_SIZE, "text_dark", anchor=(0.5, 0), box=(200, 50), pos=(0, 6),
                              pivot=(0.5, 0), outline=False)]),
        node("BossWarning", ui.full(), [comp("Animation", clips=[CLIPS + "/BossWarning"], clip="BossWarning",
                                             playOnEnable=True)], [
            node("Band", rect((0.5, 0.5), (ui.REF_W - 4 * ui.SAFE, 220), (0, BOSS_BAND_Y)),
                 [ui.image(SPRITES_PANEL, "#E5484DCC", raycast=False), comp("CanvasGroup")], [
                # Inside the screen margins even at the pulse's largest scale.
                text("Text", "BOSS INCOMING!", 80, stretch=(24, 0, 24, 0)),
            ]),
        ], active=False),
    ]
    for kid in kids:
        if kid["name"] == "BtnSuperFireSlot":
            kid["components"].append(comp("BtnSuperFireSlot", SlotId=4, DontCacheSlotIds=[3, 4], ImgVideo="~ImgVideo",
                                          ImgEffect="~ImgEffect", GuideButton="~"))
        if kid["name"] == "BtnTempWeaponSlot":
            kid["components"] += [
                comp("BtnTempWeaponSlot", SlotId=3, DontCacheSlotIds=[3, 4], ImgWeapon="~ImgWeapon:Image"),
                comp("Animation", clips=[CLIPS + "/WeaponSlotIn", CLIPS + "/WeaponSlotOut", CLIPS + "/WeaponSlotStayIn",
                                         CLIPS + "/WeaponSlotStayOut"], clip="WeaponSlotStayOut", playAutomatically=False)]
    hud_comps = [
        comp("BattleHUDPanel", SpriteAUTOFire=[ui.icon_path("auto"), ui.icon_path("auto_off")], ImgAUTOFire="~BtnAUTOFire/ImgAUTOFire",
             ImgHPLostPrefab="UIPrefab/ImgHPLost", HeadShotPrefab="UIPrefab/HeadShotPop", BossWarning="~BossWarning", ImgHurt="~ImgHurt:Image", HurtAnim="~:Animation",
             GroupInfinityAmmo="~GroupInfinityAmmo", ImgInfinityAmmo="~GroupInfinityAmmo/ImgInfinityAmmo:Image",
             GroupRapidReload="~GroupRapidReload", ImgRapidReload="~GroupRapidReload/ImgRapidReload:Image",
             GroupFence="~GroupFence", ImgFence="~GroupFence/ImgFence:Image", PlayCtrlPanel="~FireArea/AimSpot",
             BtnAUTOFire="~BtnAUTOFire", BattleInfo=["~LevelGroup", "~GroupEnemyRemain"]),
        comp("Animation", clips=[CLIPS + "/PanelClose", CLIPS + "/HurtFlash"], clip="HurtFlash", playAutomatically=False),
    ]
    return node("HUDPanel", ui.full(), hud_comps + [comp("CanvasGroup")], kids)


def record_row(label, kind, text_name, y):
    row = node("Row" + text_name, rect((0.5, 1), (760, 86), (0, y), (0.5, 1)), [], [
        text("Label", label, ui.BODY_SIZE, "text_dim", stretch=(0, 0, 300, 0), align="MiddleLeft", bold=False),
        icon("Icon", kind, 68, anchor=(1, 0.5), pos=(-250, 0)),
        text(text_name, "0", 52, "coin" if kind == "coin" else "diamond", anchor=(1, 0.5), box=(220, 86), pos=(0, 0),
             pivot=(1, 0.5), align="MiddleRight"),
    ])
    # The amounts count up as the panel opens.
    row["children"][-1]["components"].append(comp("CounterRoll", duration=0.9))
    return row


def win_panel():
    body = ui.panel("Panel", (960, 1320), title="VICTORY!", header_color="confirm", open_clip=False, children=[
        # The level just won between the one before it and the one that comes next.
        level_group("LevelGroup", subtract=True, pos=(0, -245)),
        node("Record", rect(stretch=(100, 440, 100, 380)), [
            comp("RecordShowHandler", TextDiamondCount="~RowTextDiamondCount/TextDiamondCount:Text",
                 TextTotalDiamondCount="~RowTextTotalDiamondCount/TextTotalDiamondCount:Text",
                 TextHeadKillCoinCount="~RowTextHeadKillCoinCount/TextHeadKillCoinCount:Text",
                 TextNormalKillCoinCount="~RowTextNormalKillCoinCount/TextNormalKillCoinCount:Text",
                 TextTotalCoinCount="~RowTextTotalCoinCount/TextTotalCoinCount:Text"),
        ], [
            record_row("KILL COINS", "coin", "TextNormalKillCoinCount", 0),
            record_row("HEADSHOT COINS", "coin", "TextHeadKillCoinCount", -92),
            record_row("DIAMONDS", "diamond", "TextDiamondCount", -184),
            node("Line", rect((0.5, 1), (760, 4), (0, -284), (0.5, 1)), [ui.image(None, "#FFFFFF40", raycast=False)]),
            record_row("TOTAL", "coin", "TextTotalCoinCount", -298),
            record_row("", "diamond", "TextTotalDiamondCount", -384),
        ]),
        button("BtnNext", "NEXT LEVEL", (600, 160), anchor=(0.5, 0), pos=(0, 230), pivot=(0.5, 0), color="primary",
               call_=gm("NextLevel")),
        button("BtnSpinWheel", "SPIN", (380, 140), anchor=(0.5, 0), pos=(-200, 60), pivot=(0.5, 0), color="confirm",
               icon_kind="wheel", call_=gm("OnClickBtnSpinWheel")),
        button("BtnHome", "HOME", (360, 140), anchor=(0.5, 0), pos=(200, 60), pivot=(0.5, 0), color="panel_header",
               icon_kind="home", call_=gm("BackToMain"), back=True),
        # A level won bursts from the level it was, with the fanfare, as the panel opens (the flow
        # plays it once per win).
        ui.celebration_burst(anchor=(0.5, 1), pos=(0, -310)),
    ])
    return node("WinPanel", ui.full(), [ui.image(None, "mask", raycast=True), comp("CanvasGroup"),
                                        ui.celebration("~Panel/Burst", radius=340),
                                        comp("Animation", clips=[CLIPS + "/PanelClose", CLIPS + "/PanelOpen"],
                                             clip="PanelOpen", playOnEnable=True, playAutomatically=False)],
                [body], active=False)


def lose_panel():
    body = ui.panel("Panel", (960, 1000), title="THE GATE FELL", header_color="danger", open_clip=False, children=[
        icon("Skull", "skull", 200, anchor=(0.5, 1), pos=(0, -190), pivot=(0.5, 1)),
        # Broken by hand into two even lines: wrapped at the box's width it left "on." alone below.
        text("Message", "Watch a video to clear the field\nand hold on.", ui.BODY_SIZE, "text_dim", anchor=(0.5, 1),
             box=(820, 120), pos=(0, -420), pivot=(0.5, 1), bold=False),
        button("BtnContinue", "CONTINUE", (640, 170), anchor=(0.5, 0), pos=(0, 240), pivot=(0.5, 0), color="confirm",
               icon_kind="video", call_=gm("OnClickContinue")),
        button("BtnRetry", "NO, THANKS", (480, 130), anchor=(0.5, 0), pos=(0, 70), pivot=(0.5, 0), color="panel_header",
               call_=gm("Retry"), back=True),
    ])
    return node("LosePanel", ui.full(), [ui.image(None, "mask", raycast=True), comp("CanvasGroup"),
                                         comp("Animation", clips=[CLIPS + "/PanelClose", CLIPS + "/LosePanel",
                                                                  CLIPS + "/LosePanelOpenRetry"],
                                              clip="LosePanel", playAutomatically=False)],
                [body], active=False)


def back_panel():
    body = ui.panel("Panel", (860, 760), title="PAUSED", open_clip=False, children=[
        button("BtnResume", "RESUME", (600, 170), anchor=(0.5, 0), pos=(0, 300), pivot=(0.5, 0), color="primary",
               icon_kind="play", call_=gm("CloseBackPanel"), back=True),
        button("BtnHome", "HOME", (600, 150), anchor=(0.5, 0), pos=(0, 100), pivot=(0.5, 0), color="panel_header",
               icon_kind="home", call_=gm("OnClickHome")),
    ])
    # Runs on unscaled time: the pause panel is the one thing that moves at time scale 0.
    return node("BackPanel", ui.full(), [ui.image(None, "mask", raycast=True), comp("CanvasGroup"),
                                         comp("Animation", clips=[CLIPS + "/PanelOpen"], clip="PanelOpen",
                                              playOnEnable=True, playAutomatically=False, useUnscaledTime=True)],
                [body], active=False)


def message_box():
    body = ui.panel("Panel", (920, 760), title="NOTICE", open_clip=False, children=[
        text("TextContent", "", 48, anchor=(0.5, 1), box=(800, 300), pos=(0, -190), pivot=(0.5, 1), bold=False),
        button("BtnOK", "OK", (480, 160), anchor=(0.5, 0), pos=(0, 70), pivot=(0.5, 0), color="primary",
               call_=ui.call("MessageBox", "OnClickOK", component="MessageBox")),
        ui.round_button("BtnClose", "close", 120, anchor=(1, 1), pos=(-15, -15), pivot=(1, 1), color="panel_header",
                        call_=ui.call("MessageBox", "OnClickClose", component="MessageBox"), back=True),
    ])
    panel = node("MessageBoxPanel", ui.full(), [ui.image(None, "mask", raycast=True), comp("CanvasGroup"),
                                               comp("Animation", clips=[CLIPS + "/PanelOpen"], clip="PanelOpen",
                                                    playOnEnable=True, playAutomatically=False, useUnscaledTime=True)],
                 [body], active=False)
    return node("MessageBox", ui.full(), [comp("MessageBox", MessageBoxPanel="~MessageBoxPanel",
                                               TextContent="~MessageBoxPanel/Panel/TextContent:Text")], [panel])


def loading_mask():
    return node("LoadingMask", ui.full(), [ui.image(None, "#000000B3", raycast=True)], [
        icon("Spinner", "wheel", 160, pos=(0, 80)),
        text("Text", "LOADING...", ui.TITLE_SIZE, pos=(0, -80), box=(800, 100)),
    ], active=False)


def menu_shell(name, title):
    """An empty full-screen panel with a title and a back button; tools/gen_menus.py replaces it."""
    return node(name, ui.full(), [ui.image(None, "mask", raycast=True)], [
        ui.panel("Panel", (960, 1500), title=title, children=[
            button("BtnBack", "BACK", (420, 140), anchor=(0.5, 0), pos=(0, 60), pivot=(0.5, 0), color="panel_header",
                   icon_kind="back", call_=gm("CloseMenu", name), back=True),
        ]),
    ], active=False)


SHELLS = [("ScenePanel", "SCENES"), ("SuperFirePanel", "SUPER FIRE"), ("SettingPanel", "SETTINGS"),
          ("CollectionPanel", "COLLECTIONS"), ("SpinWheelPanel", "LUCKY WHEEL"), ("GDPRPanel", "PRIVACY"),
          ("GroupWeaponList", "WEAPONS"), ("CommentPanel", "RATE US"), ("MultiplicityEarningPanel", "EARNINGS")]


def write_shells():
    for name, title in SHELLS:
        path = "UIPrefab/" + name
        if not os.path.exists(os.path.join(ui.ROOT, path + ".prefab")):
            ui.write_prefab(path, menu_shell(name, title))


def fly_in():
    return node("UIDiamondMove", ui.full(), [comp("EasyDiamondMove", DiamondSpawnerPrefab="UIPrefab/DiamondSpawner")])


def write_small_prefabs():
    ui.write_prefab("UIPrefab/Heart", node("Heart", rect(size=(92, 92)), [ui.image(ui.icon_path("heart"), raycast=False)]))
    ui.write_prefab("UIPrefab/ImgHPLost", node("ImgHPLost", rect(size=(200, 200)), [
        ui.image(ui.icon_path("heart_empty"), raycast=False),
        comp("CanvasGroup"),
        comp("Animation", clips=[CLIPS + "/HPLostPop"], clip="HPLostPop"),
    ], [text("Text", "-1", 80, "danger", pos=(0, -120), box=(200, 100))]))
    # A head kill: the word pops over the battle, big and amber, and fades.
    ui.write_prefab("UIPrefab/HeadShotPop", node("HeadShotPop", rect(size=(640, 140)), [
        comp("CanvasGroup"),
        comp("Animation", clips=[CLIPS + "/HPLostPop"], clip="HPLostPop"),
    ], [text("Text", "HEADSHOT", 96, "primary", box=(640, 140))]))
    ui.write_prefab("UIPrefab/DiamondSpawner", node("DiamondSpawner", rect(size=(90, 90)), [
        comp("DiamondSpawner", ImgIcon=".:Image", SpriteDiamond=ui.icon_path("diamond"), SpriteCoin=ui.icon_path("coin")),
        ui.image(ui.icon_path("coin"), raycast=False),
    ]))


def main_ui():
    menu_refs = {n: n for n, _ in SHELLS}
    fields = dict(
        menuPanel="MenuPanel", hudPanel="HUDPanel", winPanel="WinPanel", losePanel="LosePanel", backPanel="BackPanel",
        scenePanel="ScenePanel", superFirePanel="SuperFirePanel", SettingPanel="SettingPanel",
        CollectionPanel="CollectionPanel", SpinWheelPanel="SpinWheelPanel", GDPRPanel="GDPRPanel",
        LoadingMask="LoadingMask", BtnPlay="MenuPanel/BtnPlay", BtnContinue="LosePanel/Panel/BtnContinue",
        BtnRetry="LosePanel/Panel/BtnRetry", BattleHUDPanel="HUDPanel:BattleHUDPanel",
        GroupWeaponList="GroupWeaponList", MultiplicityEarningPanelObject="MultiplicityEarningPanel",
        CommentPanelObject="CommentPanel",
        TextCoin="CurrencyBar/CoinGroup/TextCoin:Text", TextDiamond="CurrencyBar/DiamondGroup/TextDiamond:Text",
        ImgCoin="CurrencyBar/CoinGroup/ImgCoin", ImgDiamond="CurrencyBar/DiamondGroup/ImgDiamond",
        CoinAnimation="CurrencyBar/CoinGroup/ImgCoin:Animation",
        DiamondAnimation="CurrencyBar/DiamondGroup/ImgDiamond:Animation",
        HPGroup="HUDPanel/HPGroup", ImgSuperFireDisable="HUDPanel/BtnSuperFireSlot/ImgSuperFireDisable",
        currentAmmo="HUDPanel/TextAmmo:Text", winAnimation="WinPanel:Animation", loseAnimation="LosePanel:Animation",
        hudAnimation="HUDPanel:Animation",
    )
    del menu_refs
    children = [
        hud_panel(),
        menu_panel(),
        slot_row(),
        win_panel(),
        lose_panel(),
        back_panel(),
        # Over the end panels' dimming, so the coins a level paid are seen landing in the counter.
        currency_bar(),
    ] + [ui.nested("UIPrefab/" + n, name=n, active=False) for n, _ in SHELLS] + [
        # Over the win panel and the menus: a reward granted after a win shows here.
        ui.nested("UIPrefab/CollectionRewardMenu", name="CollectionRewardMenu"),
        ui.nested("UIPrefab/GuidePanel", name="GuideCanvas"),
        message_box(),
        loading_mask(),
        fly_in(),
    ]
    root = ui.canvas(GM, children, comps=[comp("GameMenu", **fields)])
    # The counters' icons pulse when a credit lands, and their amounts roll to the new total.
    bar = next(kid for kid in root["children"] if kid["name"] == "CurrencyBar")
    for grp in bar["children"]:
        for kid in grp["children"]:
            if kid["name"].startswith("Img"):
                kid["components"].append(comp("Animation", clips=[CLIPS + "/DiamondScale"], clip="DiamondScale",
                                              playAutomatically=False))
            if kid["name"].startswith("Text"):
                kid["components"].append(comp("CounterRoll", duration=0.6))
    return root


def write_weapon_icons():
    """Flat icons at "UIAssets/Weapons/<id>": what a slot shows where weapon models are not drawn
    (headless runs); with a renderer the icon is drawn from the weapon's model instead."""
    import json
    with open(os.path.join(ui.ROOT, "Datas", "Weapons.json")) as f:
        weapons = json.load(f)
    for w in weapons:
        words = w.get("Name", w["ID"]).split()
        label = words[0][:6].upper() if words else w["ID"]
        ui.write_sprite("UIAssets/Weapons/" + w["ID"], 256, 256, [
            ui._shape("roundedRect", rect=[24, 96, 190, 44], radius=10, color=ui.col("#3A3F46FF")),
            ui._shape("roundedRect", rect=[196, 104, 44, 24], radius=6, color=ui.col("#2A2E33FF")),
            ui._shape("polygon", points=[[60, 138], [100, 138], [84, 200], [48, 200]], color=ui.col("#4B4F56FF")),
            ui._shape("roundedRect", rect=[120, 138, 26, 42], radius=6, color=ui.col("#2A2E33FF")),
            ui._shape("text", text=label, center=[128, 56], size=40, color=ui.col("white")),
        ])


def main():
    ui.write_standard_sprites()
    write_weapon_icons()
    write_clips()
    write_small_prefabs()
    write_shells()
    ui.write_prefab("UIPrefab/MainUI", main_ui())


if __name__ == "__main__":
    sys.exit(ui.run_writer(main))
