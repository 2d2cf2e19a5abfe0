#!/usr/bin/env bash
# Builds one libFuzzer harness with clang and runs it on its seed corpus.
#   tools/fuzz.sh NAME SECONDS      e.g. tools/fuzz.sh TablesFuzz 600
# Crashes are written to build/fuzz/crashes/NAME/; new inputs that reach new code
# go to build/fuzz/corpus/NAME/ (the committed seeds in fuzz/corpus/NAME stay as they are).
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?harness name, e.g. TablesFuzz}
seconds=${2:-60}
source tools/deps.sh
PM_PACKAGES+=(clang libclang-rt-14-dev)
pm_install_deps
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "$name"
work=build/fuzz/corpus/$name
crashes=build/fuzz/crashes/$name
mkdir -p "$work" "$crashes"
seeds=fuzz/corpus/$name
[ -d "$seeds" ] || seeds=
ASAN_OPTIONS=detect_leaks=1 \
  "build/fuzz/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$crashes/" "$work" $seeds
