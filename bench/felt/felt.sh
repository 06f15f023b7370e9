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
tevaro_arch_env "$arch"

driver="$build/bench/felt/felt_driver.exe"
work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
data=""
aside=""

cleanup() {
  set +e
  # The session's Wine processes (the desktop among them) belong to this X server.
  "$TEVARO_WINESERVER" -k 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  if [ -n "$data" ]; then
    rm -rf "$data"
    [ -n "$aside" ] && [ -d "$aside" ] && mv "$aside" "$data"
  fi
  rm -rf "$work"
}
trap cleanup EXIT

wait_until() {  # wait_until SECONDS WHAT COMMAND...
  local seconds="$1" what="$2"
  shift 2
  local deadline=$((SECONDS + seconds))
  while ! "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "felt: no $what within $seconds s" >&2
      return 1
    fi
    sleep 0.1
  done
}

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

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_known() { [ -s "$work/display" ]; }
wait_until 30 "X server" display_known
export DISPLAY=":$(head -n 1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
wait_until 30 "window manager" wm_running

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
