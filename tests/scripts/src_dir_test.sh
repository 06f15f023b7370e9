#!/usr/bin/env bash
# The third-party sources a build compiles come from the cache folder TEVARO_CACHE names, as
# scripts/setup.sh put them there: a build folder made by scripts/build.sh with one cache
# compiles pugixml from it, and the same build folder built again with another cache follows
# it. Each cache holds stand-in sources (already unpacked, so setup fetches nothing) whose
# pugixml defines a function named after the cache: the library built shows which was
# compiled. The Wine prefixes are marked ready stand-ins, so setup installs and boots nothing.
#
# usage: src_dir_test.sh SOURCE_DIR
set -u
root="$1"
[ "$(id -u)" = 0 ] || { echo "skipped: scripts/setup.sh runs as root only"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# make_cache NAME: a cache folder with stand-ins of the unpacked sources the build names.
make_cache() {
  local src="$work/$1/src" f
  mkdir -p "$src/pugixml/src" "$src/libpng/scripts"
  touch "$src/pugixml/.unpacked" "$src/libpng/.unpacked" "$src/libpng/scripts/pnglibconf.h.prebuilt"
  echo "int src_dir_marker_$1() { return 1; }" >"$src/pugixml/src/pugixml.cpp"
  for f in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset \
    pngtrans pngwio pngwrite pngwtran pngwutil; do
    : >"$src/libpng/$f.c"
  done
}

for prefix in test run; do
  mkdir -p "$work/prefix-$prefix"
  touch "$work/prefix-$prefix/.ready" "$work/prefix-$prefix/.cjk-fonts"
done

# build_with CACHE: builds pugixml into the one build folder with that cache.
build_with() {
  TEVARO_CACHE="$work/$1" TEVARO_ARCH=x86_64 BUILD_DIR="$work/build" \
    TEVARO_WINEPREFIX="$work/prefix-test" TEVARO_RUN_WINEPREFIX="$work/prefix-run" \
    CCACHE_DISABLE=1 bash "$root/scripts/build.sh" pugixml >"$work/$1.log" 2>&1
}

# check_built_from CACHE OTHER: the library holds the marker of CACHE, not that of OTHER.
check_built_from() {
  if ! build_with "$1"; then
    echo "FAILED: the build with TEVARO_CACHE=$1 failed"
    sed 's/^/  | /' "$work/$1.log"
    failures=$((failures + 1))
    return
  fi
  local symbols
  symbols="$(x86_64-w64-mingw32-nm "$work/build/libpugixml.a" 2>&1)"
  if ! grep -q "src_dir_marker_$1" <<<"$symbols"; then
    echo "FAILED: with TEVARO_CACHE=$1 pugixml was not compiled from $work/$1/src"
    failures=$((failures + 1))
  elif [ -n "$2" ] && grep -q "src_dir_marker_$2" <<<"$symbols"; then
    echo "FAILED: with TEVARO_CACHE=$1 pugixml still holds what $2 had"
    failures=$((failures + 1))
  else
    echo "ok: built from $1"
  fi
}

make_cache first
make_cache second
check_built_from first ""
check_built_from second first
[ "$failures" -eq 0 ] || exit 1
