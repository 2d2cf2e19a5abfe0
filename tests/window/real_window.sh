#!/usr/bin/env bash
# The first level played in a real X window: Xvfb is the display, xdotool moves and clicks the mouse
# through the window system (the path the offscreen driver skips), ImageMagick's `import`
# takes a picture of the screen, which is checked against the game's own picture of the frame.
#   tests/window/real_window.sh PELLMARK SCRIPT OUTDIR
# Exits 77 (skipped) with a message when Xvfb, xdotool or ImageMagick is missing.
set -u
game=$1 script=$2 out=$3
for tool in Xvfb xdotool import compare; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing (apt-get install xvfb xdotool imagemagick)"
    exit 77
  fi
done
rm -rf "$out" && mkdir -p "$out"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; }
trap cleanup EXIT
fail() { echo "FAILED: $*"; echo "--- game output"; cat "$out/game.txt" "$out/game.err"; exit 1; }

# A display of its own: Xvfb picks a free number and writes it to fd 3.
exec 3>"$out/display"
Xvfb -displayfd 3 -screen 0 720x1080x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
export DISPLAY=":$(head -1 "$out/display")"

# The game in a window, its driver script only watching; line-buffered so the screen-rect lines
# arrive while it plays.
(cd "$out" && exec stdbuf -oL "$game" --script "$script" --data-dir "$out/data" --size 540x960 \
  --log-level warn >"$out/game.txt" 2>"$out/game.err") &
game_pid=$!
pids+=("$game_pid")
win=$(timeout 20 xdotool search --sync --onlyvisible --name Pellmark | head -1)
[ -n "$win" ] || fail "no window named Pellmark"
xdotool windowmove --sync "$win" 0 0

# The n-th "x y w h" line the script printed (window pixels, top-left origin).
rect() {
  for _ in $(seq 600); do
    local line
    line=$(grep -E '^-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+$' "$out/game.txt" | sed -n "${1}p")
    [ -n "$line" ] && { echo "$line"; return 0; }
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

read -r x y w h < <(rect 1) || fail "the script did not say where PLAY is"
xdotool mousemove --window "$win" $((x + w / 2)) $((y + h / 2)) click 1

# In battle: hold the left button in the fire area and sweep the crosshair across the road
# while the script fights (it says CAPTURE when the picture is to be taken), or a time limit.
read -r x y w h < <(rect 2) || fail "the battle did not start after clicking PLAY"
cx=$((x + w / 2)) cy=$((y + h / 2))
xdotool mousemove --window "$win" "$cx" "$cy" mousedown 1
deadline=$((SECONDS + 300))
step=0
while kill -0 "$game_pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
  if grep -q '^CAPTURE$' "$out/game.txt" && [ ! -f "$out/window.png" ]; then
    xdotool mouseup 1
    import -window root -crop 540x960+0+0 +repage "$out/window.png" || fail "import could not take the screen"
    touch "$out/captured"
  fi
  # Across the whole road, from the far rows down to the gate.
  xs=(-240 -170 -100 -30 40 110 180 250 180 110 40 -30 -100 -170)
  ys=(-25 0 25)
  xdotool mousemove --window "$win" $((cx + xs[step % 14])) $((cy + ys[(step / 14) % 3])) 2>/dev/null
  step=$((step + 1))
  sleep 0.05
done
wait "$game_pid"
code=$?
[ $code -eq 0 ] || fail "the script failed (exit $code)"
[ -f "$out/window.png" ] || fail "the script never asked for the picture"

# The window's picture must be the frame the game drew: the same size and nearly the same pixels.
size=$(identify -format '%wx%h' "$out/window.png")
[ "$size" = "540x960" ] || fail "the window's picture is $size, not 540x960"
rmse=$(compare -metric RMSE "$out/window.png" "$out/frame.png" null: 2>&1 | sed -E 's/.*\((.*)\)/\1/')
echo "window against frame: RMSE $rmse"
awk -v e="$rmse" 'BEGIN { exit !(e < 0.08) }' || fail "the window does not show the game's frame (RMSE $rmse)"
colours=$(convert "$out/window.png" -colors 16 -unique-colors -format '%w' info:)
[ "$colours" -ge 8 ] || fail "the window's picture is nearly flat ($colours colours)"
echo "played level 1 in a real window; picture in $out/window.png"
