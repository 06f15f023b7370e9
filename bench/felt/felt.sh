#!/usr/bin/env bash
# The felt figures (FeltMain.cpp): starts an X server of its own (Xvfb) and a window manager
# (openbox), then the driver under Wine in the run prefix (a null-driver prefix shows nothing
# on an X server), which starts, drives and closes the program and the bare program and prints
# the "felt:" lines. The program's settings folder in the run prefix is set aside for the run
# and put back afterwards, so that every run starts from the defaults and leaves nothing.
#
# usage: felt.sh ARCH BUILD_DIR
set -euo pipefail
arch="$1"
build="$2"
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/scripts/arch.sh"
source "$here/scripts/xsession.sh"
tevaro_arch_env "$arch"

driver="$build/bench/felt/felt_driver.exe"
work="$(mktemp -d)"
data=""
aside=""

cleanup() {
  set +e
  # The session's Wine processes (the desktop among them) belong to this X server.
  "$TEVARO_WINESERVER" -k 2>/dev/null
  stop_x_session
  wait 2>/dev/null
  if [ -n "$data" ]; then
    rm -rf "$data"
    [ -n "$aside" ] && [ -d "$aside" ] && mv "$aside" "$data"
  fi
  rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "felt: $tool is not installed (scripts/setup.sh)" >&2; exit 1; }
done
[ -f "$TEVARO_RUN_PREFIX/.ready" ] || { echo "felt: no run prefix $TEVARO_RUN_PREFIX (scripts/setup.sh)" >&2; exit 1; }
[ -f "$driver" ] || { echo "felt: no $driver (scripts/build.sh)" >&2; exit 1; }

export WINEPREFIX="$TEVARO_RUN_PREFIX" WINEARCH="$TEVARO_WINEARCH" WINESERVER="$TEVARO_WINESERVER"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8 LANG=C.UTF-8
# A server of the prefix left from another session would hold the old display.
"$TEVARO_WINESERVER" -k 2>/dev/null || true

start_x_session "$work" || exit 1

for users in "$WINEPREFIX"/drive_c/users/*/; do
  if [ -d "$users/AppData/Local" ] && [ "$(basename "$users")" != Public ]; then
    data="$users/AppData/Local/ZUTevaro"
  fi
done
if [ -n "$data" ] && [ -d "$data" ]; then
  aside="$work/settings"
  mv "$data" "$aside"
fi

echo "felt: X server $DISPLAY with openbox, load $(cut -d' ' -f1-3 /proc/loadavg)"
# Written to a file: Wine's services inherit the driver's output and outlive it.
rc=0
timeout -k 10 1500 "$TEVARO_WINE" "$driver" >"$work/driver.log" 2>&1 || rc=$?
cat "$work/driver.log"
[ "$rc" -eq 0 ] || echo "felt: the driver failed (exit $rc)" >&2
exit "$rc"
