#!/usr/bin/env python3
"""The browser build in a real browser: serves build/web/ on 127.0.0.1, opens it in headless
Chromium at a phone's 540x960 and plays it by touch through the DevTools protocol. The game
downloads its configuration (the browser's fetch), the main menu is drawn (its PLAY button found
in a screenshot by colour, its label inside), a touch on PLAY starts the battle, a held touch
dragged over the field fires (AUTO on; the ammunition goes down) and wins coins, the phone's back gesture
pauses and resumes the battle, leaving the page saves the coins and a reload keeps them, a lost WebGL
context is restored, a turned phone gets a picture of its new shape without a reload, and the
console shows no error.

Exits 77 (skipped) when build/web/, Chromium or python3-websockets is missing."""
import asyncio
import functools
import http.server
import io
import json
import os
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WEB = os.path.join(ROOT, "build", "web")
WIDTH, HEIGHT = 540, 960
AMMO = "GameWorld.PlayerCtrl.CurrentAvatar:ArmControllerScript.currentAmmo"
SHOTS = "GameWorld.PlayerCtrl.CurrentAvatar:ArmControllerScript.shotsFired"
PLAY_ORANGE = (244, 181, 66)  # the PLAY button's face
LABEL_DARK = (43, 42, 51)  # its label


def skip(why):
    print(f"SKIPPED: {why}")
    sys.exit(77)


try:
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import cdp
    from PIL import Image
except ImportError as missing:
    skip(f"{missing.name} is missing (apt-get install python3-websockets python3-pil)")


# The remote game configuration the page downloads (through the browser's fetch) at start.
CONFIG = b'{"IsUpdateNow":true,"MaxHealth":7}'


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path != "/config.json":
            return super().do_GET()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(CONFIG)))
        self.end_headers()
        self.wfile.write(CONFIG)


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def near(pixel, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def find_play_button(png):
    """The bounding box of the PLAY button's colour in the lower half (the band of rows with
    the most of it: the selected weapon's ring has the colour too), and the share of its label's
    colour inside it."""
    image = Image.open(io.BytesIO(png)).convert("RGB")
    w, h = image.size
    pixels = image.load()
    bands, band = [], []
    for y in range(h // 2, h, 2):
        row = [x for x in range(0, w, 2) if near(pixels[x, y], PLAY_ORANGE, 20)]
        if row:
            band.append((y, row))
        elif band:
            bands.append(band)
            band = []
    bands.append(band)
    best = max(bands, key=lambda b: sum(len(row) for _, row in b))
    if sum(len(row) for _, row in best) < 500:
        return None, 0.0, image
    xs = [x for _, row in best for x in row]
    box = (min(xs), best[0][0], max(xs), best[-1][0])
    inside = [pixels[x, y] for y in range(box[1], box[3], 2) for x in range(box[0], box[2], 2)]
    label = sum(near(p, LABEL_DARK, 30) for p in inside) / max(len(inside), 1)
    return box, label, image


class Game:
    def __init__(self, page):
        self.page = page

    async def value(self, path):
        answer = json.loads(await self.page.evaluate(
            f"Module.ccall('pm_read_value', 'string', ['string'], [{json.dumps(path)}])"))
        if "error" in answer:
            raise AssertionError(f"{path}: {answer['error']}")
        return answer["value"]

    async def wait_value(self, path, expected, timeout):
        if not await self.becomes(path, expected, timeout):
            raise AssertionError(f"{path} is {await self.value(path)!r}, not {expected!r}, after {timeout} s")

    async def becomes(self, path, expected, timeout):
        """Whether the value at `path` is `expected` within `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if await self.value(path) == expected:
                return True
            await asyncio.sleep(0.1)
        return False

    async def drag(self, start, end, steps=10):
        await self.page.touch("touchStart", *start)
        for i in range(1, steps + 1):
            await self.page.touch("touchMove", start[0] + (end[0] - start[0]) * i // steps,
                                  start[1] + (end[1] - start[1]) * i // steps)
            await asyncio.sleep(0.03)
        await self.page.touch("touchEnd", *end)

    async def centre_of(self, name):
        """The centre of a drawn UI object on the page, as the game's driver measures it."""
        answer = json.loads(await self.page.evaluate(
            f"Module.ccall('pm_run_script', 'string', ['string'], [{json.dumps('screen-rect ' + name)}])"))
        if answer.get("code") != 0:
            raise AssertionError(f"screen-rect {name}: {answer}")
        x, y, w, h = (float(v) for v in answer["output"].split()[:4])
        return int(x + w / 2), int(y + h / 2)

    async def draws(self, size, timeout=5):
        """Whether the canvas's drawing buffer (the frame the game draws) comes to `size`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if tuple(await self.page.evaluate("[Module.canvas.width, Module.canvas.height]")) == size:
                return True
            await asyncio.sleep(0.1)
        return False

    async def started(self):
        await self.page.wait_for("!window.pmLeft && typeof Module !== 'undefined' && Module.pmFrames > 0", 60)
        await self.wait_value("GameMenu.state", "Ready", 30)

    async def tap(self, x, y):
        await self.page.touch("touchStart", x, y)
        await asyncio.sleep(0.15)
        await self.page.touch("touchEnd", x, y)

    async def fire_sweeping(self, seconds):
        """Holds a finger on the field and sweeps it left and right, a row lower each time and
        from the top again, so the crosshair crosses the walking dead wherever they are, until it
        has fired and coins are won (a finger crossing a coin on the field picks it up without a
        shot). Returns the lowest ammunition seen."""
        lowest = await self.value(AMMO)
        x, y, step = WIDTH // 2, 420, 10
        await self.page.touch("touchStart", x, y)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and (await self.value("GameMenu.Coin") == 0 or
                                               await self.value(SHOTS) == 0):
            x += step
            if not 100 <= x <= 440:
                step, y = -step, (y + 24 if y < 700 else 420)
            await self.page.touch("touchMove", x, y)
            lowest = min(lowest, await self.value(AMMO))
            await asyncio.sleep(0.02)
        await self.page.touch("touchEnd", x, y)
        # The shot that ends the sweep may be the first: the loop ends before it reads the
        # ammunition again.
        return min(lowest, await self.value(AMMO))

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


async def run(url):
    browser = cdp.Browser(WIDTH, HEIGHT)
    try:
        page = await cdp.Page.open(browser.page_socket_url())
        await page.send("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                        deviceScaleFactor=1, mobile=True)
        await page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        game = Game(page)
        await page.send("Page.navigate", url=f"{url}?config-url={url}config.json")
        await game.started()
        first = await page.evaluate("Module.pmFirstFrameMs")
        print(f"first frame {first:.0f} ms after the page began loading")
        await game.wait_value("StaticDatas.MaxHealth", 7, 10)
        check(True, "the configuration downloaded through the browser's fetch is applied")

        box, label, _ = find_play_button(await page.screenshot_png())
        check(box is not None, "the main menu shows the PLAY button's colour")
        if box is None:
            return
        bw, bh = box[2] - box[0], box[3] - box[1]
        check(bw > 150 and 40 < bh < 200, f"the PLAY button has a button's size ({bw}x{bh})")
        check(label > 0.03, f"its label is drawn inside it ({label:.1%} of its pixels)")

        await game.tap((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)
        await game.wait_value("GameMenu.state", "Playing", 10)
        check(True, "a touch on PLAY starts the battle")

        # AUTO on: a held finger fires whether or not an enemy is on the aim line, as a player who
        # wants to see the gun fire would have it (the pistol otherwise fires only at a target). The
        # first lesson lets nothing else be touched until a finger has dragged over the field.
        await game.drag((WIDTH // 2, 600), (WIDTH // 2 + 60, 600))
        await asyncio.sleep(1)
        await game.tap(*await game.centre_of("BtnAUTOFire"))
        check(await game.becomes("UserData.IsAUTOFire", True, 5), "a touch on AUTO turns automatic fire on")

        full = await game.value(AMMO)
        frames = await page.evaluate("Module.pmFrames")
        began = time.monotonic()
        lowest = await game.fire_sweeping(60)
        fps = (await page.evaluate("Module.pmFrames") - frames) / (time.monotonic() - began)
        print(f"battle: {fps:.0f} frames a second while firing")
        # A finger crossing a power-up crate may have picked up endless ammunition.
        endless = await game.value("GameWorld.IsInfinityAmmo")
        shots = await game.value(SHOTS)
        check(shots > 0 and (lowest < full or endless),
              f"a held, dragged touch fires ({shots} shots, ammunition {full} -> {lowest}"
              f"{', endless' if endless else ''})")
        coins = await game.value("GameMenu.Coin")
        check(coins > 0, f"kills win coins ({coins})")

        # The phone's back gesture (a step back in the page's history) pauses the battle; another
        # resumes it, and a third pauses it again: nothing is won or lost while the page is left.
        for paused, what in ((True, "the back gesture pauses the battle"), (False, "another resumes it"),
                             (True, "a third pauses it again")):
            await page.evaluate("history.back()")
            check(await game.becomes("GameMenu.isPaused", paused, 5), what)
        coins = await game.value("GameMenu.Coin")

        # The player leaves the page (the game saves when it loses the focus, as on a phone);
        # the save is in IndexedDB once its copy is done.
        syncs = await page.evaluate("Module.pmSyncs")
        await page.evaluate("window.dispatchEvent(new FocusEvent('blur'))")
        await page.wait_for(f"Module.pmSyncs > {syncs} && !Module.pmSyncing", 10)
        await page.evaluate("window.pmLeft = true")  # gone with the page: the next one is fresh
        await page.send("Page.reload")
        await game.started()
        kept = await game.value("GameMenu.Coin")
        check(kept == coins, f"a reload keeps the coins won ({coins} -> {kept})")

        # The WebGL context is lost and given back: the menu is drawn again, the game goes on.
        await page.evaluate("window.pmGl = Module.ctx.getExtension('WEBGL_lose_context'); pmGl.loseContext()")
        await asyncio.sleep(0.5)
        await page.evaluate("pmGl.restoreContext()")
        await page.wait_for("Module.pmContextRestores > 0", 10)
        frames = await page.evaluate("Module.pmFrames")
        await page.wait_for(f"Module.pmFrames > {frames + 10}", 10)
        box, label, _ = find_play_button(await page.screenshot_png())
        check(box is not None and label > 0.03, "after a lost WebGL context the menu is drawn again")
        check(await game.value("GameMenu.Coin") == coins, "and the game went on where it was")

        # A phone turned round: the picture takes the new shape at once, no reload (letterboxed on its
        # side, filled upright again); and so it does when the page sizes the canvas at any other time.
        for w, h, expected in ((844, 390, (219, 390)), (390, 844, (390, 844))):
            await page.send("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=1,
                            mobile=True, screenOrientation={"type": "landscapePrimary" if w > h else
                                                            "portraitPrimary", "angle": 90 if w > h else 0})
            check(await game.draws(expected), f"turned to {w}x{h}, the game draws {expected[0]}x{expected[1]}")
        await page.evaluate("Module.canvas.style.width = '300px'; Module.canvas.style.height = '600px'")
        check(await game.draws((300, 600)), "a canvas the page resizes by itself is drawn at its new size")
        await page.evaluate("window.dispatchEvent(new Event('resize'))")

        # A wide screen keeps a phone's shape, letterboxed; a tall phone's is filled.
        for w, h, expected in ((1280, 720, (405, 720)), (390, 844, (390, 844))):
            await page.send("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=1,
                            mobile=True)
            await page.evaluate("window.pmLeft = true")
            await page.send("Page.reload")
            await game.started()
            canvas = tuple(await page.evaluate("[Module.canvas.width, Module.canvas.height]"))
            check(canvas == expected, f"at {w}x{h} the game draws {canvas[0]}x{canvas[1]} (expected {expected})")
            check(await page.evaluate("document.scrollingElement.scrollHeight <= innerHeight"), "  without a scroll")
        check(not page.errors, "the console has no errors" + "".join("\n    " + e for e in page.errors))
        await page.close()
    finally:
        browser.close()


def main():
    if not os.path.exists(os.path.join(WEB, "index.html")):
        skip("build/web/ is not built (tools/web.sh build)")
    if not cdp.find_chromium():
        skip("chromium is missing (apt-get install chromium)")
    server = serve(WEB)
    try:
        asyncio.run(run(f"http://127.0.0.1:{server.server_port}/"))
    finally:
        server.shutdown()
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("all browser checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
