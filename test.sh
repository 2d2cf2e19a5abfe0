#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
pm_install_deps
pm_build release
ctest --preset release -j "$(nproc)" "$@"
