#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine, as root.
# Safe to run again: every step checks first and skips what is already done. Both compilers
# are installed (CI builds both architectures); Wine and its prefixes only for the architecture
# TEVARO_ARCH names (scripts/arch.sh), and only when this machine can run its programs.
# Every way it fails ends with one line "setup: ..." saying what failed and what to do.
# Sourced (by its test) it only defines its functions; setup_main runs it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/arch.sh"

CACHE_DIR="$TEVARO_CACHE"
SRC_DIR="$CACHE_DIR/src"
STAMP_DIR="$CACHE_DIR/stamps"

log() { echo "setup: $*"; }

# fail WHAT-FAILED WHAT-TO-DO: ends setup with the line that says both.
fail() {
  echo "setup: $1; $2" >&2
  setup_said=1
  exit 1
}

# A command without a guard of its own that stops setup (set -e) is named by the last line too.
on_error() {
  failed_command="$1"
  failed_line="$2"
}
on_exit() {
  local status=$?
  if [ "$status" -ne 0 ] && [ -z "${setup_said:-}" ]; then
    echo "setup: '${failed_command:-?}' failed (exit $status, scripts/setup.sh line" \
      "${failed_line:-?}); mend what the lines above report, then run scripts/setup.sh again" >&2
  fi
}

need_root() {
  if [ "$(id -u)" != 0 ]; then
    fail "not running as root" "run it as root: it installs packages with apt-get"
  fi
}

PACKAGES=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix cmake ninja-build
          libz-mingw-w64-dev libstb-dev libsimpleini-dev doctest-dev xvfb xauth dpkg-dev
          fonts-wqy-microhei x11-apps imagemagick openbox xdotool x11-utils ccache)
# Wine for each architecture: wine32 runs the i686 build, wine64 the x86_64 one.
WINE_PACKAGES_i686=(wine wine32:i386)
WINE_PACKAGES_x86_64=(wine wine64)

packages_missing() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || return 0
  done
  return 1
}

add_source_entries() {
  # deb-src entries for the two source packages built by our CMake.
  local f=/etc/apt/sources.list.d/tevaro-src.sources
  [ -f "$f" ] && return 0
  cat > "$f" <<'SRC' || fail "writing $f failed" "make /etc/apt/sources.list.d writable, then run scripts/setup.sh again"
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  rm -f "$STAMP_DIR/apt-updated"
}

# apt_update: the package lists, fetched once until the sources change.
apt_update() {
  [ -f "$STAMP_DIR/apt-updated" ] && return 0
  apt-get update -qq ||
    fail "apt-get update failed" "check the network and the apt sources it names, then run scripts/setup.sh again"
  touch "$STAMP_DIR/apt-updated"
}

# install_packages PACKAGE...: installs those not installed yet.
install_packages() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386 ||
      fail "dpkg --add-architecture i386 failed" "Wine's 32-bit part needs it: mend dpkg, then run scripts/setup.sh again"
    rm -f "$STAMP_DIR/apt-updated"
  fi
  add_source_entries
  if packages_missing "$@"; then
    log "installing $*"
    apt_update
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null ||
      fail "apt-get install of $* failed" "see apt-get's message above, mend its cause, then run scripts/setup.sh again"
  fi
}

# Fetch one source package (pinned to the bookworm main version, whose source the mirror serves)
# and unpack it once into $SRC_DIR/<name>.
fetch_source() {
  local pkg="$1" dir="$2"
  [ -f "$SRC_DIR/$dir/.unpacked" ] && return 0
  apt_update
  local ver
  ver=$(apt-cache showsrc "$pkg" 2>/dev/null | awk '/^Version:/{print $2}' | sort -V | head -n1) || true
  [ -n "$ver" ] || fail "apt knows no source package $pkg" \
    "check that the deb-src entries of /etc/apt/sources.list.d/tevaro-src.sources reach a Debian mirror, then run scripts/setup.sh again"
  log "fetching source $pkg=$ver"
  local work="$SRC_DIR/.dl-$pkg"
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get source --download-only -qq "$pkg=$ver" >/dev/null) ||
    fail "downloading the source of $pkg=$ver failed" "check the network, then run scripts/setup.sh again"
  local dsc
  dsc=$(ls "$work"/*.dsc | head -n1)
  rm -rf "$SRC_DIR/$dir"
  (cd "$work" && dpkg-source --no-check -x "$dsc" "$SRC_DIR/$dir" >/dev/null) ||
    fail "unpacking the source of $pkg failed" "remove $work and run scripts/setup.sh again"
  touch "$SRC_DIR/$dir/.unpacked"
  rm -rf "$work"
}

# wine_in PREFIX COMMAND...: runs a Wine command of the chosen architecture in PREFIX,
# headless.
wine_in() {
  local prefix="$1"
  shift
  env -u DISPLAY LC_ALL=C.UTF-8 WINEPREFIX="$prefix" WINEARCH="$TEVARO_WINEARCH" \
    WINESERVER="$TEVARO_WINESERVER" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    "$TEVARO_WINE" "$@"
}

server_in() {
  WINEPREFIX="$1" "$TEVARO_WINESERVER" "${@:2}" || true
}

# make_prefix PREFIX null|x: a new prefix booted headless. The test prefix uses the null
# graphics driver (no display needed); the run prefix keeps the default one (an X display or
# Xvfb). The driver is chosen when the prefix's desktop starts, hence the restart.
make_prefix() {
  local prefix="$1" driver="$2"
  [ -f "$prefix/.ready" ] && return 0
  log "creating the $TEVARO_WINEARCH Wine prefix $prefix"
  local elsewhere="or name another folder in TEVARO_WINEPREFIX (test prefix) or TEVARO_RUN_WINEPREFIX (run prefix)"
  rm -rf "$prefix"
  # Wine makes the prefix's own folder, not the folders above it.
  mkdir -p "$(dirname "$prefix")" ||
    fail "the folder of the Wine prefix $prefix cannot be made" "make its parent writable $elsewhere, then run scripts/setup.sh again"
  wine_in "$prefix" wineboot -i >/dev/null 2>&1 || true
  server_in "$prefix" -w
  [ -f "$prefix/system.reg" ] ||
    fail "Wine could not create the prefix $prefix" "check that '$TEVARO_WINE wineboot' runs there $elsewhere, then run scripts/setup.sh again"
  if [ "$driver" = null ]; then
    wine_in "$prefix" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 ||
      fail "setting the null graphics driver in the Wine prefix $prefix failed" "remove $prefix, then run scripts/setup.sh again"
    server_in "$prefix" -k
    server_in "$prefix" -w
  fi
  touch "$prefix/.ready"
}

# The program's default face is "宋体", absent from a Wine prefix: map it (and its English name)
# to the installed CJK font, so Chinese texts render and font tests see a real face. Wine reads
# the names as UTF-8 only under a UTF-8 locale.
map_cjk_fonts() {
  local prefix="$1"
  [ -f "$prefix/.cjk-fonts" ] && return 0
  log "mapping 宋体 and SimSun to WenQuanYi Micro Hei in $prefix"
  local face
  for face in 宋体 SimSun; do
    wine_in "$prefix" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" \
      /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1 ||
      fail "mapping the font $face in the Wine prefix $prefix failed" "remove $prefix, then run scripts/setup.sh again"
  done
  server_in "$prefix" -w
  touch "$prefix/.cjk-fonts"
}

# The chosen architecture's Wine and prefixes, where this machine can run its programs.
setup_wine() {
  if [ "$TEVARO_ARCH" = i686 ] && ! tevaro_can_run_32bit; then
    log "no Wine for i686: $TEVARO_ARCH_WHY; the i686 build is built, not run"
    return 0
  fi
  local packages="WINE_PACKAGES_${TEVARO_ARCH}[@]"
  install_packages "${!packages}"
  make_prefix "$TEVARO_TEST_PREFIX" null
  map_cjk_fonts "$TEVARO_TEST_PREFIX"
  make_prefix "$TEVARO_RUN_PREFIX" x
  map_cjk_fonts "$TEVARO_RUN_PREFIX"
  log "Wine prefixes $TEVARO_TEST_PREFIX and $TEVARO_RUN_PREFIX"
}

setup_main() {
  trap 'on_error "$BASH_COMMAND" "$LINENO"' ERR
  trap on_exit EXIT
  set -E
  need_root
  mkdir -p "$SRC_DIR" "$STAMP_DIR" ||
    fail "the cache folder $CACHE_DIR cannot be made" "make it writable, or name another folder in TEVARO_CACHE, then run scripts/setup.sh again"
  install_packages "${PACKAGES[@]}"
  tevaro_choose_arch
  tevaro_arch_env "$TEVARO_ARCH"
  tevaro_arch_line setup
  fetch_source pugixml pugixml
  fetch_source libpng1.6 libpng
  setup_wine
  log "ready (sources in $SRC_DIR)"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then setup_main "$@"; fi
