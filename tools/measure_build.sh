#!/bin/bash
# Build times on two cores, with a private ccache so nothing else warms it:
#   tools/measure_build.sh [SOURCE_DIR] [TARGET...]
# prints a clean build with an empty cache, a second clean build (warm cache)
# and the rebuild after touching src/platform/core/Component.h, with ccache's
# hit counts, then the build folder's size. Default targets: the whole tree.
set -euo pipefail
src=$(cd "${1:-$(dirname "$0")/..}" && pwd)
shift || true
targets=("$@")
build=$src/build/measure
export CCACHE_DIR=$(mktemp -d /tmp/pm-measure-ccache.XXXXXX)
trap 'rm -rf "$CCACHE_DIR"' EXIT

configure() {
  rm -rf "$build"
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
}
run() {
  local what=$1 t0 t1
  ccache -z >/dev/null
  t0=$(date +%s.%N)
  cmake --build "$build" -j2 ${targets:+--target "${targets[@]}"} >"$build.$what.log" 2>&1
  t1=$(date +%s.%N)
  printf '%-16s %7.1f s  %s\n' "$what" "$(echo "$t1 - $t0" | bc)" \
    "$(ccache -s | grep -E '^ *(Hits|Misses):' | tr -s ' ' | tr '\n' ' ')"
}

configure
run clean-cold
configure
run clean-warm
touch "$src/src/platform/core/Component.h"
run touch-component
du -sh "$build" | cut -f1
