#!/usr/bin/env python3
"""The browser build's figures, in headless Chromium on the CPU (SwiftShader) at 540x960:
the packed download, the time from the page's start to the main menu's first frame (three
fresh loads), and the frames per second of a battle with RenderBench's 50 enemies on the field.
Prints one line per figure (tools/web.sh measure)."""
import asyncio
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from web_test import HEIGHT, WEB, WIDTH, Game, find_play_button, serve  # noqa: E402

ENEMIES = 50  # as RenderBench's battle
KINDS = ["Zombie_Walker", "Zombie_Runner", "Zombie_Brute", "Zombie_Bloater", "Zombie_Imp", "Zombie_Riot",
         "Zombie_Walker_s", "Zombie_Runner_s", "Boss_Butcher", "Zombie_Riot_s"]


def download_bytes():
    return sum(os.path.getsize(os.path.join(WEB, f)) for f in os.listdir(WEB))


async def open_page(url):
    browser = cdp.Browser(WIDTH, HEIGHT)
    page = await cdp.Page.open(browser.page_socket_url())
    await page.send("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1,
                    mobile=True)
    await page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    await page.send("Page.navigate", url=url)
    game = Game(page)
    await game.started()
    return browser, page, game


async def frames_per_second(page, seconds):
    frames = await page.evaluate("Module.pmFrames")
    began = time.monotonic()
    await asyncio.sleep(seconds)
    return (await page.evaluate("Module.pmFrames") - frames) / (time.monotonic() - began)


async def measure(url):
    firsts = []
    for _ in range(3):  # each a fresh browser: nothing cached
        browser, page, _ = await open_page(url)
        firsts.append(await page.evaluate("Module.pmFirstFrameMs"))
        await page.close()
        browser.close()
    print(f"first frame of the main menu: {statistics.median(firsts):.0f} ms after the page began loading "
          f"(median of {', '.join(f'{f:.0f}' for f in firsts)})")

    browser, page, game = await open_page(url)
    try:
        print(f"main menu: {await frames_per_second(page, 3):.0f} frames a second")
        box, _, _ = find_play_button(await page.screenshot_png())
        await game.tap((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)
        await game.wait_value("GameMenu.state", "Playing", 10)
        lines = [f"instantiate Avatars/{KINDS[i % len(KINDS)]} Bench{i} {-12 + 2.6 * (i % 10):.1f},0,{12 + 6 * (i // 10)}"
                 for i in range(ENEMIES)]
        answer = await page.evaluate(
            f"Module.ccall('pm_run_script', 'string', ['string'], [{repr(chr(10).join(lines))}])")
        if '"code":0' not in answer:
            raise RuntimeError(answer)
        await asyncio.sleep(1)
        fps = await frames_per_second(page, 5)
        print(f"battle with {ENEMIES} enemies added: {fps:.0f} frames a second")
    finally:
        await page.close()
        browser.close()


def main():
    if not os.path.exists(os.path.join(WEB, "index.html")) or not cdp.find_chromium():
        print("build/web/ or chromium is missing")
        return 2
    print(f"download: {download_bytes() / 1e6:.1f} MB ({', '.join(sorted(os.listdir(WEB)))})")
    server = serve(WEB)
    try:
        asyncio.run(measure(f"http://127.0.0.1:{server.server_port}/"))
    finally:
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
