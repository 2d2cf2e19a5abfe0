#!/usr/bin/env bash
# The WebAssembly build: the libraries from Debian's source packages, then the game, into build/web/.
#   tools/web.sh build              build (installs what is missing)
#   tools/web.sh serve [--port N] [--lan]   serve build/web/ (after a build)
#   tools/web.sh measure            the download, the first frame and the fps in headless Chromium
# The library sources live under build/web-deps/ (never committed); each library is built once per
# source version, so a second build only compiles the game.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
DEPS=$ROOT/build/web-deps
OUT=$ROOT/build/web
JOBS=${PM_JOBS:-5}
WEB_PACKAGES=(emscripten dpkg-dev chromium python3-websockets python3-pil fonts-dejavu-core
  libglm-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev cmake ninja-build tcl)
SOURCES=(libsdl2 libsdl2-ttf libsdl2-mixer freetype bullet recastnavigation sqlite3)

web_install() {
  local missing=()
  for p in "${WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root: apt-get install -y ${missing[*]}"
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Debian's source packages need a deb-src line; bookworm's is added once.
web_sources_list() {
  grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
  [ "$(id -u)" -eq 0 ] || { echo "Add a deb-src line for bookworm (as root)."; exit 1; }
  cat >/etc/apt/sources.list.d/pellmark-src.sources <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  apt-get update -qq
}

web_fetch() {
  mkdir -p "$DEPS/src"
  local pkg
  for pkg in "${SOURCES[@]}"; do
    ls -d "$DEPS/src/$pkg"-[0-9]*/ >/dev/null 2>&1 && continue
    web_sources_list
    (cd "$DEPS/src" && apt-get source -qq "$pkg" >/dev/null)
  done
}

# Debian's emscripten keeps its library cache frozen: a copy of its configuration with a cache of
# this build's own lets it build the system libraries it needs.
web_emscripten_env() {
  mkdir -p "$DEPS/em-cache"
  local config=$DEPS/emscripten.config
  sed -e 's/^FROZEN_CACHE = .*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$config"
  printf "\nCACHE = '%s'\n" "$DEPS/em-cache" >>"$config"
  export EM_CONFIG=$config
  # The JavaScript optimiser's modules are Debian's, which another Node.js on the PATH cannot see.
  export NODE_PATH=/usr/share/nodejs
  # Emscripten builds its own system libraries with this many processes.
  export EMCC_CORES=$JOBS
}

src_dir() { ls -d "$DEPS/src/$1"-[0-9]*/ | head -1; }

# Builds one library with CMake once per source version (the stamp names the folder).
cmake_lib() {
  local name=$1 dir=$2
  shift 2
  local stamp=$DEPS/stamps/$name-$(basename "$dir")
  [ -f "$stamp" ] && return 0
  echo "web: building $name"
  emcmake cmake -S "$dir" -B "$DEPS/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$DEPS/prefix" -DCMAKE_PREFIX_PATH="$DEPS/prefix" \
    -DCMAKE_FIND_ROOT_PATH="$DEPS/prefix" "$@" >"$DEPS/build-$name.log" 2>&1
  cmake --build "$DEPS/build/$name" -j "$JOBS" >>"$DEPS/build-$name.log" 2>&1
  cmake --install "$DEPS/build/$name" >>"$DEPS/build-$name.log" 2>&1
  mkdir -p "$DEPS/stamps" && touch "$stamp"
}

# SQLite's Debian source is the full tree; its one-file amalgamation is generated (with tclsh) and
# compiled alone.
sqlite_lib() {
  local dir
  dir=$(src_dir sqlite3)
  local stamp=$DEPS/stamps/sqlite3-$(basename "$dir")
  [ -f "$stamp" ] && return 0
  echo "web: building sqlite3"
  mkdir -p "$DEPS/build/sqlite3" "$DEPS/prefix/lib" "$DEPS/prefix/include"
  (cd "$DEPS/build/sqlite3" && [ -f sqlite3.c ] || { "$dir/configure" >/dev/null && make -j "$JOBS" sqlite3.c >/dev/null; })
  (cd "$DEPS/build/sqlite3" && emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
     -DSQLITE_DEFAULT_LOCKING_MODE=1 \
     && emar rcs "$DEPS/prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$DEPS/prefix/include/")
  mkdir -p "$DEPS/stamps" && touch "$stamp"
}

web_libs() {
  cmake_lib sdl2 "$(src_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake_lib freetype "$(src_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DBUILD_SHARED_LIBS=OFF
  cmake_lib sdl2_ttf "$(src_dir libsdl2-ttf)" -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  # Clips are made from PCM in memory: no decoder is needed.
  cmake_lib sdl2_mixer "$(src_dir libsdl2-mixer)" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
  cmake_lib bullet "$(src_dir bullet)" -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
  cmake_lib recast "$(src_dir recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF -DBUILD_SHARED_LIBS=OFF
  sqlite_lib
  # The header-only libraries, from Debian's packages (the compiler must not see all of /usr/include).
  local h
  for h in spdlog fmt nlohmann glm CLI; do
    [ -e "$DEPS/prefix/include/$h" ] || cp -r "/usr/include/$h" "$DEPS/prefix/include/"
  done
}

web_game() {
  echo "web: building the game"
  emcmake cmake -S "$ROOT" -B "$DEPS/build/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPM_BUILD_TESTS=OFF -DPM_BUILD_BENCH=OFF -DPM_WEB_PREFIX="$DEPS/prefix" -DPM_WEB_OUT="$OUT" \
    -DCMAKE_PREFIX_PATH="$DEPS/prefix" -DCMAKE_FIND_ROOT_PATH="$DEPS/prefix" >"$DEPS/build-game.log" 2>&1 \
    || { tail -30 "$DEPS/build-game.log"; exit 1; }
  cmake --build "$DEPS/build/game" -j "$JOBS" || exit 1
}

web_build() {
  web_install
  web_fetch
  web_emscripten_env
  web_libs
  web_game
  du -sh "$OUT"
}

web_serve() {
  local port=8080 host=127.0.0.1
  while [ $# -gt 0 ]; do
    case $1 in
      --port) port=$2; shift 2 ;;
      --lan) host=0.0.0.0; shift ;;
      *) echo "unknown option: $1"; exit 2 ;;
    esac
  done
  if [ "$host" = 0.0.0.0 ]; then
    local ip
    ip=$(hostname -I 2>/dev/null | awk '{print $1}')
    echo "Open http://${ip:-<this machine>}:$port/ on a phone on the same network."
  fi
  echo "Serving build/web/ on http://$host:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind "$host" --directory "$OUT"
}

case "${1:-build}" in
  build) web_build ;;
  serve) shift; web_serve "$@" ;;
  fetch) web_install; web_fetch ;;
  measure) exec /usr/bin/python3 tests/web/web_measure.py ;;
  libs) web_install; web_fetch; web_emscripten_env; web_libs ;;
  *) echo "usage: tools/web.sh build | serve [--port N] [--lan]"; exit 2 ;;
esac
