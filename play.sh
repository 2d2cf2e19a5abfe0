#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
# With no display the game runs headless. Extra arguments go to pellmark.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
pm_install_deps
pm_build release >/dev/null
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${SDL_VIDEODRIVER:-}" != offscreen ]; then
  echo "No display found: running headless."
  args=(--headless --seconds 10 "${args[@]}")
fi
exec ./build/release/pellmark "${args[@]}"
