#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game in a window.
# With no display the bot plays level 1 headless, the result is printed and a screenshot
# of the battle is written. Extra arguments go to pellmark.
#   ./play.sh --web [--port N] [--lan]   builds the browser version and serves it
#                                        (http://127.0.0.1:8080/; --lan: for a phone on the network)
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  shift
  tools/web.sh build
  exec tools/web.sh serve "$@"
fi
source tools/deps.sh
pm_install_deps
echo "Building Pellmark (the first build takes a few minutes; later ones seconds)..."
pm_build release | pm_build_progress
game=./build/release/pellmark

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi

out=$(mktemp -d "${TMPDIR:-/tmp}/pellmark-play.XXXXXX")
echo "No display found: the bot plays level 1 headless instead."
echo "  playing level 1..."
"$game" --headless --autoplay --levels 1-1 --data-dir "$out/data" --report "$out/level1.json" \
  --log-level warn "$@" >"$out/headless.log" 2>&1 || true
if [ -f "$out/level1.csv" ]; then
  # level,won,attempts,game_seconds,kills,head_shots,gate_hits,coins_earned,...
  awk -F, -v wall="$(grep -o '"wallSeconds": *[0-9.]*' "$out/level1.json" | grep -o '[0-9.]*$')" \
    'NR == 2 { printf "  level 1 %s: %d kills, %d coins, %.1f s of game time in %.2f s\n", \
               ($2 == 1 ? "won" : "lost"), $5, $8, $4, wall }' "$out/level1.csv"
else
  echo "  the headless run gave no result; its log: $out/headless.log"
fi

shot="$out/battle.png"
if SDL_VIDEODRIVER=offscreen "$game" --autoplay --seconds 12 --data-dir "$out/shot-data" \
     --screenshot "$shot" --log-level error >/dev/null 2>&1 && [ -f "$shot" ]; then
  echo "  a screenshot of the battle: $shot"
else
  echo "  no offscreen renderer here (EGL with Mesa), so no screenshot"
fi
echo "To play in a window, run ./play.sh from a desktop session (or set DISPLAY, e.g. under Xvfb)."
