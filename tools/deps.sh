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
