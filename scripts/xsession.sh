# Sourced by scripts that need an X server of their own, mostly with a window manager (the
# window manager test, the felt bench, the first frame test). It defines:
#   wait_until SECONDS WHAT COMMAND...  runs COMMAND until it succeeds; false after SECONDS,
#                                       saying "<xsession_name>: no WHAT within SECONDS s"
#   start_x_session WORK [SCREEN]       starts Xvfb (SCREEN, by default 1600x1000x24) and openbox,
#                                       logs in WORK, exports DISPLAY, sets xvfb_pid and wm_pid;
#                                       false when either does not come up within 30 s
#   start_x_server WORK [SCREEN]        the same without the window manager
#   stop_x_session                      ends both, without waiting (the caller ends Wine's
#                                       session first: its processes belong to this X server)
#   wait_session_booted SECONDS PID     waits until the Wine session of WINEPREFIX has booted
#                                       (its services run, its wineboot has ended) or the
#                                       program PID is gone; see there why
#   program_on_x BUILD_DIR              for a test that drives the program on its X server: sets
#                                       exe, helper (tools/tevaro-window), shots (made) and work
#                                       (a new folder), exports the run prefix's Wine
#                                       environment, defines log, fail (counted in failures) and
#                                       program_gone (of program_pid); false when the run prefix
#                                       is not made
xsession_name="${xsession_name:-$(basename "$0" .sh)}"
xvfb_pid=""
wm_pid=""

wait_until() {
  local seconds="$1" what="$2"
  shift 2
  local deadline=$((SECONDS + seconds))
  while ! "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "$xsession_name: no $what within $seconds s" >&2
      return 1
    fi
    sleep 0.1
  done
}

xsession_display_known() { [ -s "$xsession_work/display" ]; }
xsession_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

start_x_server() {
  xsession_work="$1"
  local screen="${2:-1600x1000x24}"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$xsession_work/display" \
    >"$xsession_work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_until 30 "X server" xsession_display_known || return 1
  export DISPLAY=":$(head -n 1 "$xsession_work/display")"
}

start_x_session() {
  start_x_server "$@" || return 1
  openbox --sm-disable >"$xsession_work/openbox.log" 2>&1 &
  wm_pid=$!
  wait_until 30 "window manager" xsession_wm_running
}

stop_x_session() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wm_pid=""
  xvfb_pid=""
  return 0
}

# The command lines of the Wine processes of WINEPREFIX's session, one a line.
session_processes() {
  local p comm
  for p in /proc/[0-9]*; do
    { read -r comm <"$p/comm"; } 2>/dev/null || continue
    case "$comm" in *.exe | wine*) ;; *) continue ;; esac
    { tr '\0' '\n' <"$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX"; } 2>/dev/null || continue
    { tr '\0' ' ' <"$p/cmdline" && echo; } 2>/dev/null || true
  done
}

session_booted() {
  local processes
  processes="$(session_processes)"
  grep -q 'services\.exe' <<<"$processes" && ! grep -q 'wineboot\.exe' <<<"$processes"
}

# A second Wine process that starts while a new session boots sometimes crashes in its own
# start (a null call in Wine, seen about once in a hundred starts here); the session's boot then
# never ends and everything in it waits. So the window helper starts once the program's session
# has booted.
wait_session_booted() {
  booting_pid="$2"
  wait_until "$1" "Wine session boot" session_booted_or_gone
}

session_booted_or_gone() { ! kill -0 "$booting_pid" 2>/dev/null || session_booted; }

program_on_x() {
  if [ ! -f "$TEVARO_RUN_PREFIX/.ready" ]; then
    echo "$xsession_name: no run prefix $TEVARO_RUN_PREFIX (scripts/setup.sh)" >&2
    return 1
  fi
  exe="$1/app/tevaro.exe"
  helper="$1/tools/tevaro-window.exe"
  shots="$1/screenshots"
  work="$(mktemp -d)"
  mkdir -p "$shots"
  export WINEPREFIX="$TEVARO_RUN_PREFIX" WINEARCH="$TEVARO_WINEARCH" WINESERVER="$TEVARO_WINESERVER"
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  export LC_ALL=C.UTF-8 LANG=C.UTF-8
  failures=0
  program_pid=""
  log() { echo "$xsession_name: $*"; }
  fail() {
    echo "$xsession_name: FAILED: $*" >&2
    failures=$((failures + 1))
  }
  program_gone() { ! kill -0 "$program_pid" 2>/dev/null; }
}
