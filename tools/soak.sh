#!/usr/bin/env bash
# Soak: the bot plays headless for MINUTES of wall time (game time runs far
# beyond that), while the resident memory of the game is sampled every 10 s.
#   tools/soak.sh MINUTES [SEED]
# Writes build/soak/rss.csv (seconds, KiB) and build/soak/log.txt, and prints the
# memory after the warm-up (SOAK_WARMUP seconds, default 600: the bot meets new
# weapons and scenes in its first minutes, and their content stays cached) and at
# the end, each the median of five minutes of samples (the game hands freed pages
# back at every level's start, so single samples swing with the level in play),
# the growth between them, and how far the bot got. Exits 1 when the game crashed,
# stopped making progress (no level ended for ten minutes), or grew by more than
# 1 MiB after warm-up.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:?minutes}
seed=${2:-1}
source tools/deps.sh
pm_install_deps
pm_build release >/dev/null
out=build/soak
rm -rf "$out" && mkdir -p "$out/config/pellmark" "$out/data"
# The bot plays on after a level it cannot win, and takes every continue.
cat >"$out/config/pellmark/settings.json" <<'JSON'
{ "bot": { "keepPlaying": true, "skill": "default" } }
JSON
XDG_CONFIG_HOME=$PWD/$out/config ./build/release/pellmark --headless --autoplay --levels 1-100000 \
  --seed "$seed" --data-dir "$out/data" --log-level info >"$out/log.txt" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
echo "seconds,rss_kib" >"$out/rss.csv"
end=$((SECONDS + minutes * 60))
ended=0
progress=$SECONDS
while [ $SECONDS -lt $end ]; do
  sleep 10
  if ! kill -0 $pid 2>/dev/null; then
    echo "soak: the game stopped after $SECONDS s"; tail -5 "$out/log.txt"; exit 1
  fi
  now=$(grep -c -E "bot: level [0-9]+ (won|lost)" "$out/log.txt" || true)
  if [ "$now" -gt "$ended" ]; then ended=$now; progress=$SECONDS; fi
  if [ $((SECONDS - progress)) -ge 600 ]; then
    echo "soak: no level ended for ten minutes after $ended levels"; tail -5 "$out/log.txt"; exit 1
  fi
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  echo "$SECONDS,$rss" >>"$out/rss.csv"
done
# The median resident size of the samples taken in [from, to) seconds.
median() {
  awk -F, -v from="$1" -v to="$2" 'NR > 1 && $1 >= from && $1 < to { print $2 }' "$out/rss.csv" |
    sort -n | awk '{ v[NR] = $1 } END { print NR ? v[int((NR + 1) / 2)] : 0 }'
}
warmup=${SOAK_WARMUP:-600}
endAt=$(tail -1 "$out/rss.csv" | cut -d, -f1)
warm=$(median "$warmup" $((warmup + 300)))
last=$(median $((endAt - 300)) $((endAt + 1)))
[ "$warm" -gt 0 ] || warm=$last
growth=$((last - warm))
echo "soak: $minutes min, $ended levels ended ($(grep -c -E "bot: level [0-9]+ won" "$out/log.txt" || true) won), resident memory after warm-up ${warm} KiB, at the end ${last} KiB (medians of five minutes), growth ${growth} KiB"
[ $growth -le 1024 ]
