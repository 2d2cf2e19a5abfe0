"""Building blocks for the game's interface prefabs.

Every screen is written by a generator (tools/gen_ui.py, tools/gen_menus.py) from these
functions, so that all panels share one look: the palette, rounded panels with a soft
shadow, thumb-sized buttons, outlined text that stays readable over the 3D scene, and
icons drawn from sprite recipes.

Coordinates are reference pixels of the 1080x1920 portrait canvas. A rect is given by
an anchor (a point of the parent, 0..1), a pivot (a point of the element) and a size;
`pos` offsets the pivot from the anchor, +y up.

Typical use:

    import ui_kit as ui
    ui.write_standard_sprites()
    panel = ui.panel("ShopPanel", size=(960, 1400), title="SHOP", children=[
        ui.button("BtnClose", "CLOSE", anchor=(0.5, 0), pos=(0, 60), call=("ShopMenu", "OnClickClose")),
    ])
    ui.write_prefab("UIPrefab/ShopPanel", panel)
"""

import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))

REF_W, REF_H = 1080, 1920
SAFE = 48  # clear space kept from the screen edges

PALETTE = {
    "panel": "#2B2A33FF",  # dark warm slate, opaque: at 92 % (and faintly at 97-98 %) the title read through a shop
    "panel_header": "#3C3A47FF",
    "panel_inner": "#23222AFF",
    "shadow": "#00000066",
    "primary": "#F5B642FF",  # amber
    "confirm": "#58C26BFF",  # green: buy, confirm
    "danger": "#E5484DFF",  # red: loss, danger
    "coin": "#FFC83DFF",
    "diamond": "#5BD6F0FF",
    "disabled": "#9A9C9CFF",  # locked and disabled grey (154, 156, 156)
    "white": "#FFFFFFFF",
    "text": "#FFFFFFFF",
    "text_dark": "#2B2A33FF",
    "text_dim": "#C9C6D3FF",
    "outline": "#000000CC",
    "mask": "#000000A6",
    "unmet": "#FF8170FF",
}

# Minimum sizes of the interface (reference pixels).
TITLE_SIZE = 64
BODY_SIZE = 40
SMALL_SIZE = 32
TOUCH_MIN = 120
PRIMARY_SIZE = (520, 160)

SPRITES = "UIPrefab/Sprites"
ICONS = "UIPrefab/Sprites/Icons"
CLIPS = "UIPrefab/Clips"


def col(c):
    """A palette name, "#RRGGBB(AA)" or an (r, g, b[, a]) tuple of 0..1 floats -> "#RRGGBBAA"."""
    if isinstance(c, str):
        c = PALETTE.get(c, c)
        if len(c) == 7:
            c += "FF"
        return c.upper()
    vals = list(c) + [1.0] * (4 - len(c))
    return "#" + "".join("%02X" % max(0, min(255, round(v * 255))) for v in vals)


def with_alpha(c, a):
    return col(c)[:7] + "%02X" % max(0, min(255, round(a * 255)))


# ---------------------------------------------------------------- files


# With CHECK set (a generator's --check), nothing is written: the files whose text would
# change are listed in STALE instead. Otherwise only changed files are rewritten, so a
# generator run beside a running game never empties a file the game is reading.
CHECK = False
STALE = []


def write_json(rel_path, obj):
    path = os.path.join(ROOT, rel_path)
    text = json.dumps(obj, indent=2) + "\n"
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    if CHECK:
        STALE.append(rel_path)
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def run_writer(main):
    """The command line of a generator that writes through this module: `main` writes
    every file; with --check it only lists the out-of-date ones and fails when any is."""
    global CHECK
    import argparse

    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    CHECK = parser.parse_args().check
    main()
    for rel in STALE:
        print("out of date:", rel)
    return 1 if STALE else 0


def write_prefab(path, root):
    """Writes the object tree `root` as the prefab at resource path `path` ("UIPrefab/WinPanel").
    Reference fields written as "~Child/Path[:Type]" are relative to the component's own object
    ("~" alone, or "~:Type", is the object itself); they become paths from the file's root."""
    resolve_local_refs(root)
    write_json(path + ".prefab", root)


def local(path=""):
    """A reference relative to the object that carries the component (see write_prefab)."""
    return "~" + path


def _rewrite(value, base):
    if isinstance(value, str) and value.startswith("~"):
        rest = value[1:]
        colon = rest.find(":")
        obj, typ = (rest, "") if colon < 0 else (rest[:colon], rest[colon:])
        full = "/".join(p for p in (base, obj) if p)
        return (full or ".") + typ
    if isinstance(value, list):
        return [_rewrite(v, base) for v in value]
    return value


def resolve_local_refs(n, base=None):
    if "prefab" in n and base is not None:
        return  # a nested file resolves its own references
    for c in n.get("components", []):
        for k, v in list(c.items()):
            if k != "type":
                c[k] = _rewrite(v, base or "")
    for child in n.get("children", []):
        name = child.get("name", "")
        resolve_local_refs(child, name if base is None else (base + "/" + name if base else name))


def write_sprite(path, width, height, shapes, border=None):
    recipe = {"width": width, "height": height, "shapes": shapes}
    if border:
        recipe["border"] = list(border)
    write_json(path + ".sprite", recipe)


def write_clip(path, length, curves=None, floats=None, loop=False, events=None):
    """A legacy clip for panels: `curves` are bone curves ({"path", "scale"/"position"/"rotation"}),
    `floats` property curves ({"path", "property", "keys"})."""
    clip = {"length": length, "loop": loop, "bones": curves or [], "floats": floats or []}
    if events:
        clip["events"] = events
    write_json(path + ".clip", clip)


# ---------------------------------------------------------------- objects


def comp(type_name, **fields):
    d = {"type": type_name}
    d.update(fields)
    return d


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=None, stretch=None):
    """RectTransform. `stretch` = (left, bottom, right, top) insets fills the parent instead."""
    if stretch is not None:
        l, b, r, t = stretch
        return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5],
                    sizeDelta=[-(l + r), -(b + t)], anchoredPosition=[(l - r) / 2, (b - t) / 2])
    pivot = pivot if pivot is not None else anchor
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(pivot),
                sizeDelta=list(size), anchoredPosition=list(pos))


def full():
    return rect(stretch=(0, 0, 0, 0))


def node(name, rt=None, comps=(), children=(), active=True, **extra):
    n = {"name": name, "components": ([rt] if rt else []) + list(comps)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    n.update(extra)
    return n


def nested(prefab_path, name=None, active=None, overrides=None):
    """A child that instantiates another prefab; `overrides` maps "Path:Component" to fields."""
    n = {"prefab": prefab_path}
    if name:
        n["name"] = name
    if active is not None:
        n["active"] = active
    if overrides:
        n["overrides"] = overrides
    return n


def image(sprite=None, color="white", sliced=None, raycast=True, fill=None, material=None):
    """Image component. `fill` = dict(method="Radial360"|"Horizontal"|"Vertical", amount, origin)."""
    fields = {"color": col(color), "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if sliced is None:
        sliced = sprite in (SPRITES + "/PanelRounded", SPRITES + "/Button", SPRITES + "/Pill",
                            SPRITES + "/Shadow", SPRITES + "/Bar")
    if fill:
        fields.update(imageType="Filled", fillMethod=fill.get("method", "Radial360"),
                      fillAmount=fill.get("amount", 1.0), fillOrigin=fill.get("origin", 2),
                      fillClockwise=fill.get("clockwise", True))
    elif sliced:
        fields["imageType"] = "Sliced"
    if material:
        fields["material"] = material
    return comp("Image", **fields)


def text_comp(txt, size=BODY_SIZE, color="text", align="MiddleCenter", bold=True, outline=True,
              wrap=True, best_fit=False):
    fields = dict(text=txt, fontSize=size, color=col(color), alignment=align,
                  font="DejaVuSans-Bold" if bold else "DejaVuSans", raycastTarget=False,
                  horizontalOverflow="Wrap" if wrap else "Overflow")
    if outline:
        fields["outlineColor"] = col(outline if isinstance(outline, str) else "outline")
        fields["outlineWidth"] = max(2.0, round(size / 16.0, 1))
    if best_fit:
        fields.update(resizeTextForBestFit=True, resizeTextMinSize=max(SMALL_SIZE, size // 2),
                      resizeTextMaxSize=size)
    return comp("Text", **fields)


def text(name, txt, size=BODY_SIZE, color="text", anchor=(0.5, 0.5), box=(600, 80), pos=(0, 0),
         pivot=None, align="MiddleCenter", bold=True, outline=True, active=True, stretch=None,
         best_fit=False):
    rt = rect(stretch=stretch) if stretch is not None else rect(anchor, box, pos, pivot)
    return node(name, rt, [text_comp(txt, size, color, align, bold, outline, best_fit=best_fit)],
                active=active)


def sprite_node(name, sprite, size=(120, 120), anchor=(0.5, 0.5), pos=(0, 0), color="white", pivot=None,
                active=True, raycast=False, children=(), fill=None, stretch=None):
    rt = rect(stretch=stretch) if stretch is not None else rect(anchor, size, pos, pivot)
    return node(name, rt, [image(sprite, color, raycast=raycast, fill=fill)], children=children,
                active=active)


def icon(name, kind, size=96, anchor=(0.5, 0.5), pos=(0, 0), color="white", active=True, pivot=None):
    """One of the standard icons (see ICON_KINDS): coin, diamond, heart, heart_empty, lock, video,
    gear, back, red_dot, pause, play, star, scene, fire, check."""
    return sprite_node(name, icon_path(kind), (size, size), anchor, pos, color, pivot, active)


def icon_path(kind):
    return ICONS + "/" + ICON_KINDS[kind]


def call(target, method, *args, component=None):
    """A button binding: on click, runs `method` of the component `component` (default: the
    object's first component that has the method) on the object at `target`. A relative target
    is looked up from the button upwards (the nearest ancestor that has it), "/A/B" from a scene
    root, "" is the button itself."""
    fields = {"target": target, "method": method, "args": list(args)}
    if component:
        fields["component"] = component
    return comp("ButtonAction", **fields)


def button(name, label=None, size=PRIMARY_SIZE, anchor=(0.5, 0.5), pos=(0, 0), color="primary",
           label_color=None, label_size=None, call_=None, icon_kind=None, icon_size=None, pivot=None,
           active=True, children=(), sprite=None, label_name="Text", shadow=True, back=False):
    """A rounded button with an optional label and icon. `call_` is a (target, method, *args) tuple or
    a ButtonAction component from call(). With `back` the phone's back gesture (Escape) presses it
    while it is the topmost such button drawn: a window's way out. Smaller than the touch minimum is
    refused."""
    w, h = size
    if min(w, h) < TOUCH_MIN:
        raise ValueError("%s: %dx%d is below the %d px touch target" % (name, w, h, TOUCH_MIN))
    # The root takes the touch; the shadow and the face are children so the shadow stays behind.
    keys = {"backKey": True} if back else {}
    comps = [image(None, "#00000000"), comp("Button", targetGraphic="~Face:Image", **keys)]
    if call_ is not None:
        comps.append(call_ if isinstance(call_, dict) else call(*call_))
    kids = []
    if shadow:
        kids.append(sprite_node("Shadow", SPRITES + "/Shadow", stretch=(-10, -18, -10, -2), color="shadow"))
    kids.append(node("Face", rect(stretch=(0, 0, 0, 0)), [image(sprite or SPRITES + "/Button", color, raycast=False)]))
    label_size = label_size or (56 if h >= 150 else BODY_SIZE)
    dark = col(color) in (col("primary"), col("coin"), col("white"), col("diamond"))
    lc = label_color or ("text_dark" if dark else "text")
    if icon_kind and label:
        isz = icon_size or int(h * 0.55)
        kids.append(icon("Icon", icon_kind, isz, anchor=(0, 0.5), pos=(int(h * 0.28) + isz // 2, 0),
                         pivot=(0.5, 0.5)))
        kids.append(node(label_name, rect(stretch=(int(h * 0.28) + isz, 0, 24, 0)),
                         [text_comp(label, label_size, lc, outline=not dark)]))
    elif icon_kind:
        kids.append(icon("Icon", icon_kind, icon_size or int(min(w, h) * 0.62)))
    elif label:
        kids.append(node(label_name, rect(stretch=(16, 0, 16, 0)), [text_comp(label, label_size, lc, outline=not dark)]))
    kids.extend(children)
    return node(name, rect(anchor, size, pos, pivot), comps, kids, active=active)


def round_button(name, icon_kind, size=136, anchor=(0.5, 0.5), pos=(0, 0), color="panel", call_=None,
                 active=True, children=(), pivot=None, back=False):
    """A circular icon button (pause, settings, back)."""
    return button(name, None, (size, size), anchor, pos, color, call_=call_, icon_kind=icon_kind,
                  sprite=SPRITES + "/Circle", active=active, children=children, pivot=pivot, shadow=False,
                  back=back)


def panel(name, size=(960, 1200), anchor=(0.5, 0.5), pos=(0, 0), title=None, children=(), active=True,
          comps=(), header_color="panel_header", color="panel", pivot=None, title_size=TITLE_SIZE,
          header_h=150, open_clip=True):
    """A rounded slate panel with a soft shadow and, with a title, a lighter header band. The panel
    opens with a scale from 0.9 and a fade ("PanelOpen") and has the "PanelClose" clip."""
    kids = [sprite_node("Shadow", SPRITES + "/Shadow", stretch=(-18, -30, -18, -6), color="shadow")]
    kids.append(node("Body", rect(stretch=(0, 0, 0, 0)), [image(SPRITES + "/PanelRounded", color)]))
    if title:
        kids.append(node("Header", rect((0.5, 1), (size[0], header_h), (0, 0), (0.5, 1)),
                         [image(SPRITES + "/PanelTop", header_color, sliced=True, raycast=False)],
                         [text("Title", title, title_size, stretch=(24, 0, 24, 0))]))
    kids.extend(children)
    extra = [comp("CanvasGroup")]
    if open_clip:
        # Opens with its motion each time it is shown: a panel closed by "PanelClose" stays faded
        # out until it plays, and would come back invisible yet taking taps.
        extra += [comp("Animation", clips=[CLIPS + "/PanelClose", CLIPS + "/PanelOpen"], clip="PanelOpen",
                       playOnEnable=True, playAutomatically=False)]
    return node(name, rect(anchor, size, pos, pivot), list(extra) + list(comps), kids, active=active)


def screen(name, children=(), active=True, comps=(), mask=None):
    """A full-screen layer (a panel's backdrop); `mask` darkens and blocks what is behind it."""
    c = list(comps)
    if mask:
        c.insert(0, image(None, mask, raycast=True))
    return node(name, full(), c, children, active=active)


def bar(name, size=(600, 48), anchor=(0.5, 0.5), pos=(0, 0), fill_color="danger", back_color="panel_inner",
        amount=1.0, pivot=None, fill_name="Fill", children=()):
    """A horizontal progress bar: rounded back and a filled front image."""
    return node(name, rect(anchor, size, pos, pivot), [image(SPRITES + "/Bar", back_color, raycast=False)], [
        node(fill_name, rect(stretch=(6, 6, 6, 6)),
             [image(SPRITES + "/BarFill", fill_color, raycast=False,
                    fill=dict(method="Horizontal", amount=amount, origin=0))]),
        *children,
    ])


def counter(name, kind, value="0", anchor=(0, 1), pos=(SAFE, -SAFE), size=(330, 110), text_name=None,
            icon_name=None, pivot=None, children=()):
    """A currency counter: a dark pill, the icon at its left and the amount in bold."""
    text_name = text_name or "Text" + kind.capitalize()
    icon_name = icon_name or "Img" + kind.capitalize()
    return node(name, rect(anchor, size, pos, pivot), [image(SPRITES + "/Pill", "panel", raycast=False)], [
        icon(icon_name, kind, int(size[1] * 0.9), anchor=(0, 0.5), pos=(int(size[1] * 0.45), 0), pivot=(0.5, 0.5)),
        node(text_name, rect(stretch=(int(size[1] * 0.95), 0, 20, 0)),
             [text_comp(value, 52, "coin" if kind == "coin" else "diamond", "MiddleLeft")]),
        *children,
    ])


def red_dot(name="RedDot", anchor=(1, 1), pos=(-10, -10), size=44, active=False):
    return icon(name, "red_dot", size, anchor, pos, active=active)


# The sparks of a celebration: stars, gems and discs in the palette's bright colours.
SPARKS = [("star", "coin", 64), ("disc", "diamond", 40), ("diamond", "white", 56), ("star", "confirm", 52),
          ("disc", "primary", 44), ("star", "white", 48), ("disc", "danger", 36), ("diamond", "white", 48)]


def celebration_burst(name="Burst", anchor=(0.5, 0.5), pos=(0, 0), count=16):
    """Where a celebration bursts from (the Celebration component moves it onto what it celebrates):
    its sparks, hidden until they fly."""
    kids = []
    for i in range(count):
        kind, color, size = SPARKS[i % len(SPARKS)]
        sprite = SPRITES + "/Disc" if kind == "disc" else icon_path(kind)
        kids.append(sprite_node("Spark%d" % i, sprite, (size, size), color=color, active=False))
    return node(name, rect(anchor, (100, 100), pos), [], kids)


def celebration(burst="~Burst", radius=260, sound_delay=0.0, duration=0.8):
    """The Celebration component: the burst's sparks fly `radius` reference pixels out and the fanfare
    plays (after `sound_delay`, so that a purchase's chime is heard first)."""
    return comp("Celebration", Burst=burst + ":RectTransform", radius=radius, duration=duration,
                soundDelay=sound_delay)


def canvas(name, children=(), comps=(), order=0):
    """The screen-space root: reference 1080x1920, matching width on tall screens and height on
    wide ones."""
    return node(name, None, [
        comp("Canvas", sortingOrder=order),
        comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[REF_W, REF_H],
             matchWidthOrHeight=0),
        comp("UIScaler"),
        *comps,
    ], children)


# ---------------------------------------------------------------- sprites and clips


ICON_KINDS = {
    "coin": "Coin", "diamond": "Diamond", "heart": "Heart", "heart_empty": "HeartEmpty", "lock": "Lock",
    "video": "Video", "gear": "Gear", "back": "Back", "red_dot": "RedDot", "pause": "Pause", "play": "Play",
    "star": "Star", "scene": "Scene", "fire": "Fire", "check": "Check", "home": "Home", "close": "Close",
    "reload": "Reload", "skull": "Skull", "bolt": "Bolt", "ammo": "Ammo", "fence": "Fence",
    "collection": "Collection", "wheel": "Wheel", "auto": "Auto", "auto_off": "AutoOff", "up": "Up",
}


def _star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append([round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)])
    return pts


def _gear_points(cx, cy, r_out, r_in, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4))
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append([round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)])
    return pts


def _heart_points(cx, cy, s, steps=48):
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append([round(cx + x * s, 2), round(cy - y * s, 2)])
    return pts


def _shape(kind, **kw):
    d = {"type": kind}
    d.update(kw)
    return d


def icon_recipes():
    """Shape recipes of the standard icons, 128x128, drawn in their own colours (tint white)."""
    c = col
    rr = lambda x, y, w, h, r, color, **k: _shape("roundedRect", rect=[x, y, w, h], radius=r, color=c(color), **k)
    circ = lambda x, y, r, color, **k: _shape("circle", center=[x, y], radius=r, color=c(color), **k)
    poly = lambda pts, color: _shape("polygon", points=pts, color=c(color))
    dark = "#1E1D24FF"
    r = {}
    r["Coin"] = [circ(64, 68, 56, "#B8860BFF"), circ(64, 62, 56, "coin"), circ(64, 62, 42, "#E8A91CFF"),
                 circ(64, 62, 42, "#FFE08AFF", stroke=4), _shape("text", text="$", center=[64, 62], size=56,
                                                                 color=c("#FFF3C4FF"))]
    r["Diamond"] = [poly([[24, 44], [44, 20], [84, 20], [104, 44], [64, 110]], "#2A9FC0FF"),
                    poly([[24, 44], [104, 44], [64, 110]], "diamond"),
                    poly([[44, 20], [84, 20], [74, 44], [54, 44]], "#B8F1FFFF"),
                    poly([[54, 44], [74, 44], [64, 100]], "#8AE6FBFF")]
    r["Heart"] = [poly(_heart_points(64, 62, 3.4), "#8E1F26FF"), poly(_heart_points(64, 58, 3.4), "danger"),
                  circ(44, 44, 9, "#FFFFFF88")]
    r["HeartEmpty"] = [poly(_heart_points(64, 60, 3.4), "#00000088"),
                       poly(_heart_points(64, 60, 2.6), "#4A4452FF")]
    r["Lock"] = [circ(64, 48, 26, "#D9D9D9FF", stroke=10), rr(28, 52, 72, 60, 12, "#D9D9D9FF"),
                 circ(64, 78, 8, dark), rr(60, 80, 8, 18, 3, dark)]
    r["Video"] = [rr(10, 26, 108, 76, 18, "white"), poly([[52, 44], [52, 84], [86, 64]], "#E5484DFF")]
    r["Gear"] = [poly(_gear_points(64, 64, 58, 44), "white"), circ(64, 64, 18, dark)]
    r["Back"] = [poly([[20, 64], [64, 22], [64, 48], [108, 48], [108, 80], [64, 80], [64, 106]], "white")]
    r["RedDot"] = [circ(64, 64, 60, "white"), circ(64, 64, 50, "danger")]
    r["Pause"] = [rr(32, 24, 24, 80, 8, "white"), rr(72, 24, 24, 80, 8, "white")]
    r["Play"] = [poly([[36, 20], [36, 108], [108, 64]], "white")]
    r["Star"] = [poly(_star_points(64, 66, 58, 24), "coin")]
    r["Scene"] = [rr(10, 20, 108, 88, 14, "white"), poly([[20, 96], [52, 52], [76, 84], [90, 68], [108, 96]], "#4C8F5AFF"),
                  circ(88, 42, 10, "coin")]
    r["Fire"] = [poly([[64, 8], [96, 56], [100, 84], [84, 112], [44, 112], [28, 84], [34, 56], [52, 72]], "#F07A2AFF"),
                 poly([[64, 52], [82, 84], [76, 108], [52, 108], [46, 88]], "coin")]
    r["Check"] = [poly([[16, 64], [36, 44], [56, 68], [100, 22], [118, 42], [56, 104]], "white")]
    r["Home"] = [poly([[64, 14], [118, 62], [102, 62], [102, 112], [26, 112], [26, 62], [10, 62]], "white"),
                 rr(52, 76, 24, 36, 4, dark)]
    r["Close"] = [poly([[26, 40], [40, 26], [64, 50], [88, 26], [102, 40], [78, 64], [102, 88], [88, 102],
                        [64, 78], [40, 102], [26, 88], [50, 64]], "white")]
    r["Reload"] = [circ(64, 64, 44, "white", stroke=14), rr(60, 4, 64, 56, 0, "#00000000"),
                   poly([[70, 4], [112, 24], [78, 48]], "white")]
    r["Skull"] = [circ(64, 54, 44, "#E8E4D8FF"), rr(40, 78, 48, 32, 8, "#E8E4D8FF"),
                  circ(48, 54, 12, dark), circ(80, 54, 12, dark), poly([[64, 66], [56, 80], [72, 80]], dark)]
    r["Bolt"] = [poly([[74, 6], [24, 72], [60, 72], [48, 122], [104, 50], [68, 50]], "coin")]
    r["Ammo"] = [rr(24, 40, 22, 72, 6, "coin"), rr(53, 30, 22, 82, 6, "coin"), rr(82, 40, 22, 72, 6, "coin"),
                 circ(35, 42, 11, "#D8A030FF"), circ(64, 32, 11, "#D8A030FF"), circ(93, 42, 11, "#D8A030FF")]
    r["Fence"] = [rr(14, 40, 100, 14, 4, "#C9A46BFF"), rr(14, 80, 100, 14, 4, "#C9A46BFF")] + [
        poly([[x, 116], [x, 28], [x + 9, 14], [x + 18, 28], [x + 18, 116]], "#E3C48DFF") for x in (18, 55, 92)]
    r["Collection"] = [rr(14, 22, 100, 86, 14, "white"), rr(26, 34, 34, 28, 6, "#5BD6F0FF"),
                       rr(68, 34, 34, 28, 6, "#F5B642FF"), rr(26, 70, 34, 28, 6, "#58C26BFF"),
                       rr(68, 70, 34, 28, 6, "#E5484DFF")]
    r["Wheel"] = [circ(64, 64, 56, "coin"), circ(64, 64, 46, "#E5484DFF"),
                  poly([[64, 64], [64, 18], [97, 31]], "#F5B642FF"), poly([[64, 64], [110, 64], [97, 97]], "#F5B642FF"),
                  poly([[64, 64], [64, 110], [31, 97]], "#F5B642FF"), poly([[64, 64], [18, 64], [31, 31]], "#F5B642FF"),
                  circ(64, 64, 12, "white")]
    r["Auto"] = [circ(64, 64, 56, "white", stroke=10), _shape("text", text="A", center=[64, 64], size=64,
                                                             color=c("white"))]
    r["AutoOff"] = [circ(64, 64, 56, "disabled", stroke=10), _shape("text", text="A", center=[64, 64], size=64,
                                                                  color=c("disabled")),
                     poly([[24, 32], [32, 24], [104, 96], [96, 104]], "danger")]
    r["Up"] = [poly([[64, 12], [112, 64], [84, 64], [84, 114], [44, 114], [44, 64], [16, 64]], "confirm")]
    return r


def write_standard_sprites():
    """The shared sprites: panel and button shapes (sliced) and the icons."""
    write_sprite(SPRITES + "/PanelRounded", 96, 96, [_shape("roundedRect", rect=[0, 0, 96, 96], radius=32,
                                                            color=col("white"))], border=(32, 32, 32, 32))
    write_sprite(SPRITES + "/PanelTop", 96, 96, [_shape("roundedRect", rect=[0, 0, 96, 130], radius=32,
                                                        color=col("white"))], border=(32, 8, 32, 32))
    write_sprite(SPRITES + "/Button", 96, 96, [
        _shape("roundedRect", rect=[0, 0, 96, 96], radius=32, color=col("#C8C8C8FF")),
        _shape("roundedRect", rect=[0, 0, 96, 88], radius=32, color=col("white")),
        _shape("roundedRect", rect=[10, 6, 76, 26], radius=13, color=col("#FFFFFF40")),
    ], border=(34, 34, 34, 34))
    write_sprite(SPRITES + "/Pill", 96, 96, [_shape("roundedRect", rect=[0, 0, 96, 96], radius=48,
                                                    color=col("white"))], border=(48, 48, 48, 48))
    write_sprite(SPRITES + "/Bar", 64, 64, [_shape("roundedRect", rect=[0, 0, 64, 64], radius=24,
                                                   color=col("white"))], border=(24, 24, 24, 24))
    write_sprite(SPRITES + "/BarFill", 64, 32, [_shape("roundedRect", rect=[0, 0, 64, 32], radius=8,
                                                       color=col("white"))])
    shadow = [_shape("roundedRect", rect=[i, i, 128 - 2 * i, 128 - 2 * i], radius=48 - i,
                     color=with_alpha("white", 0.12)) for i in range(0, 24, 3)]
    write_sprite(SPRITES + "/Shadow", 128, 128, shadow, border=(56, 56, 56, 56))
    write_sprite(SPRITES + "/Circle", 128, 128, [_shape("circle", center=[64, 64], radius=63, color=col("white"))])
    write_sprite(SPRITES + "/Ring", 128, 128, [_shape("ring", center=[64, 64], radius=60, thickness=14,
                                                      color=col("white"))])
    write_sprite(SPRITES + "/Disc", 128, 128, [_shape("circle", center=[64, 64], radius=63, color=col("white"))])
    write_sprite(SPRITES + "/Frame", 96, 96, [_shape("roundedRect", rect=[0, 0, 96, 96], radius=32, stroke=10,
                                                     color=col("white"))], border=(34, 34, 34, 34))
    # The hurt vignette: clear in the middle, fading smoothly to the edges (stretched to the screen).
    write_sprite(SPRITES + "/Vignette", 128, 128, [
        _shape("radialGradient", center=[64, 64], innerRadius=34, radius=92, innerColor=with_alpha("white", 0.0),
               color=with_alpha("white", 0.75))])
    # A carousel's right edge: clear at the left, the panel's colour at the right, so the next card
    # fades out instead of being cut at the edge (stretched over the row's height).
    write_sprite(SPRITES + "/FadeRight", 64, 8, [
        _shape("rect", rect=[i * 4, 0, 4, 8], radius=0, color=with_alpha("white", ((i + 1) / 16.0) ** 1.5))
        for i in range(16)])
    for name, shapes in icon_recipes().items():
        write_sprite(ICONS + "/" + name, 128, 128, shapes)


def scale_curve(keys, path=""):
    return {"path": path, "scale": [[t, s, s, 1] for t, s in keys]}


def alpha_curve(keys, path=""):
    return {"path": path, "property": "alpha", "keys": [[t, a] for t, a in keys]}


def write_standard_clips():
    """PanelOpen (0.9 -> 1 with an overshoot, fade in, 0.25 s) and PanelClose (fade and shrink, 0.2 s)."""
    write_clip(CLIPS + "/PanelOpen", 0.25, [scale_curve([(0, 0.9), (0.16, 1.03), (0.25, 1.0)])],
               [alpha_curve([(0, 0), (0.15, 1), (0.25, 1)])])
    write_clip(CLIPS + "/PanelClose", 0.2, [scale_curve([(0, 1.0), (0.2, 0.9)])],
               [alpha_curve([(0, 1), (0.2, 0)])])
    write_clip(CLIPS + "/Pulse", 1.0, [scale_curve([(0, 1.0), (0.5, 1.06), (1.0, 1.0)])], loop=True)
