#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs every test.
#   ./test.sh            release build, every test (what CI runs)
#   ./test.sh --asan     the same suite under AddressSanitizer and UndefinedBehaviorSanitizer
# Further arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")"
preset=release
if [ "${1:-}" = "--asan" ]; then
  preset=asan
  shift
fi
source tools/deps.sh
pm_install_deps
pm_build "$preset"
ctest --preset "$preset" -j "$(nproc)" "$@"
