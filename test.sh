#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs every test.
#   ./test.sh            release build, every test (what CI runs)
#   ./test.sh --asan     the same suite under AddressSanitizer and UndefinedBehaviorSanitizer
#   ./test.sh --web      builds the browser version and runs its tests in headless Chromium
# Further arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")"
preset=release
if [ "${1:-}" = "--web" ]; then
  tools/web.sh build
  exec /usr/bin/python3 tests/web/web_test.py
fi
if [ "${1:-}" = "--asan" ]; then
  preset=asan
  shift
fi
source tools/deps.sh
pm_install_deps
pm_build "$preset"
ctest --preset "$preset" -j "$(nproc)" "$@"
