#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Sourced by play.sh and test.sh.
PM_PACKAGES=(
  cmake ninja-build ccache g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core libepoxy-dev
  libegl-dev libgl-dev libegl1-mesa libgl1-mesa-dri
  libbullet-dev librecast-dev libglm-dev nlohmann-json3-dev libsqlite3-dev
  libcurl4-openssl-dev libspdlog-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev openssl
  # the real-window test: an X server of its own, the mouse driven through it, its picture taken
  xvfb xdotool imagemagick
  # tools/balance (sweeps on a Dask cluster, the report's charts) and its tests
  python3-distributed python3-matplotlib
)

pm_install_deps() {
  local missing=()
  for p in "${PM_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:"
    echo "  apt-get update && apt-get install -y ${missing[*]}"
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

pm_build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}

# Turns ninja's step lines into one progress line that rewrites itself on a terminal
# (and a line every tenth of the steps when the output is a log); errors pass through.
pm_build_progress() {
  local line last=-1
  while IFS= read -r line; do
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      [ "${BASH_REMATCH[1]}" -eq 0 ] && continue  # ninja re-checking its globs
      local pct=$((100 * BASH_REMATCH[1] / BASH_REMATCH[2]))
      if [ -t 1 ]; then
        printf '\r  %3d%% (%s of %s steps)' "$pct" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
      elif [ $((pct / 10)) -ne "$last" ]; then
        last=$((pct / 10))
        echo "  $pct% (${BASH_REMATCH[1]} of ${BASH_REMATCH[2]} steps)"
      fi
    elif [[ $line != ninja:\ no\ work\ to\ do.* ]]; then
      [ -t 1 ] && printf '\n'
      echo "$line"
    fi
  done
  [ -t 1 ] && printf '\r  done%40s\n' ''
  return 0
}
