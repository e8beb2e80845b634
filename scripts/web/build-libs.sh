#!/usr/bin/env bash
# Builds the C libraries the web game links (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, freetype,
# Box2D, pugixml; GoogleTest for the tests) as static WebAssembly libraries from Debian's own source packages, and links
# the header-only libraries (json, spdlog, fmt, CLI11, tweeny) into one include folder.
#
#   build-libs.sh PREFIX      PREFIX: where the libraries are installed (the cache)
#
# A library already installed under PREFIX (its stamp file present) is not built again, so a
# second `make web` only rebuilds the game. Emscripten's own "ports" are never used: they
# download from the internet.
set -euo pipefail

PREFIX=$(realpath -m "${1:?usage: build-libs.sh PREFIX}")
JOBS=${JOBS:-$(nproc)}
SRC="$PREFIX/src"
STAMPS="$PREFIX/stamps"
mkdir -p "$SRC" "$STAMPS" "$PREFIX/include"
export NODE_PATH=/usr/share/nodejs

log() { echo "web-libs: $*"; }

# Every package's sources, fetched once. apt-get source reads the deb-src entries that
# install-web-deps.sh derived from the machine's own entries.
fetch() {
  local pkg=$1 dir=$2
  if [ -d "$SRC/$dir" ]; then return; fi
  log "fetching the sources of $pkg"
  (cd "$SRC" && apt-get source -qq --download-only "$pkg" >/dev/null 2>&1) || {
    echo "web-libs: apt-get source $pkg failed (are the deb-src entries there? run scripts/web/install-web-deps.sh)" >&2
    exit 1
  }
  local tarball
  tarball=$(ls "$SRC"/"${pkg}"_*.orig.tar.* | grep -v -- '-ft2' | head -1)
  tar -C "$SRC" -xf "$tarball"
  [ -d "$SRC/$dir" ] || { echo "web-libs: $tarball did not unpack into $dir" >&2; exit 1; }
}

# cmake_lib NAME DIR [cmake options...]: configure, build and install one library.
cmake_lib() {
  local name=$1 dir=$2; shift 2
  if [ -f "$STAMPS/$name" ]; then return; fi
  log "building $name"
  local b="$PREFIX/work/$name"
  rm -rf "$b"; mkdir -p "$PREFIX/work"
  emcmake cmake -S "$SRC/$dir" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2 -fexceptions" "$@" >"$b.log" 2>&1 \
    || { tail -30 "$b.log"; echo "web-libs: configuring $name failed (log: $b.log)" >&2; exit 1; }
  cmake --build "$b" -j "$JOBS" >>"$b.log" 2>&1 && cmake --install "$b" >>"$b.log" 2>&1 \
    || { tail -30 "$b.log"; echo "web-libs: building $name failed (log: $b.log)" >&2; exit 1; }
  touch "$STAMPS/$name"
}

fetch libsdl2 SDL2-2.26.5
fetch freetype freetype-2.12.1
fetch libsdl2-image SDL2_image-2.6.3
fetch libsdl2-ttf SDL2_ttf-2.20.1
fetch libsdl2-mixer SDL2_mixer-2.6.2
fetch box2d box2d-2.4.1
fetch pugixml pugixml-1.13

cmake_lib sdl2 SDL2-2.26.5 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_PTHREADS=OFF
cmake_lib freetype freetype-2.12.1 -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# The PNG reader is stb's (no libpng); the installed config file would still look for libpng.
cmake_lib sdl2_image SDL2_image-2.6.3 -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF
sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/if(FALSE)/' \
  "$PREFIX"/lib/cmake/SDL2_image/SDL2_imageConfig.cmake
cmake_lib sdl2_ttf SDL2_ttf-2.20.1 -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
cmake_lib sdl2_mixer SDL2_mixer-2.6.2 -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
cmake_lib box2d box2d-2.4.1 -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_lib pugixml pugixml-1.13 -DPUGIXML_BUILD_TESTS=OFF
# GoogleTest for the unit tests that run under node, from the sources libgtest-dev ships.
if [ ! -f "$STAMPS/googletest" ]; then
  rm -rf "$SRC/googletest" && cp -r /usr/src/googletest "$SRC/googletest"
fi
cmake_lib googletest googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON

# Header-only libraries from the Debian -dev packages, each linked in by itself (never the
# whole /usr/include, whose system headers would shadow emscripten's).
hdr="$PREFIX/include"
for h in nlohmann spdlog fmt CLI tweeny; do
  if [ -e "/usr/include/$h" ] && [ ! -e "$hdr/$h" ]; then ln -s "/usr/include/$h" "$hdr/$h"; fi
done
log "ready in $PREFIX"
