#!/usr/bin/env bash
# The program's first frame on a real X server (Xvfb, no window manager: what the README's
# start command uses). The program is started STARTS times (12 by default); each time, as soon
# as tools/tevaro-window says the main window has painted, the screen is read: the window must
# show more than one colour, and the same pixels it shows 1 s later. A window whose first paint
# stays off the screen while start-up goes on reads as one black rectangle.
#
# usage: first_frame_test.sh ARCH BUILD_DIR [STARTS]
set -euo pipefail
arch="$1"
build="$2"
starts="${3:-12}"
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/scripts/arch.sh"
xsession_name=first_frame_test
source "$here/scripts/xsession.sh"
tevaro_arch_env "$arch"
program_on_x "$build" || exit 1

# Each start in a session of its own, as the README's start command makes it: the slow part of
# start-up (the first tray icon of a session) is where a first frame held back shows. Ending the
# session ends the program with it; how the program closes is not this test's matter.
end_program() {
  "$TEVARO_WINESERVER" -k 2>/dev/null || true
  if [ -n "$program_pid" ]; then wait "$program_pid" 2>/dev/null || true; fi
  program_pid=""
}

# Why a start did not paint: what the helper last found, whether the program still runs, what
# it printed, and the session's processes (a crash would show its debugger).
explain_unpainted() {
  local i="$1"
  local ended=""
  if program_gone; then
    local code=0
    wait "$program_pid" 2>/dev/null || code=$?
    ended=", the program had ended with exit code $code"
  fi
  fail "start $i: $(tr -d '\r' <"$work/wait.log" | tail -n 1)$ended"
  tr -d '\r' <"$work/tevaro.log" | tail -n 5 | sed 's/^/  program: /' >&2
  session_processes | head -n 20 | sed "s/^/  process: /" >&2 || true
  xwd -root -silent | convert xwd:- "$shots/first-frame-unpainted-$i.png" 2>/dev/null || true
}

cleanup() {
  set +e
  end_program
  stop_x_session
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

grab() {  # grab "X Y W H" FILE
  local x y w h
  read -r x y w h <<<"$1"
  xwd -root -silent | convert xwd:- -crop "${w}x${h}+${x}+${y}" +repage "$2"
}

start_x_server "$work"

# A Wine process started while another boots a new session sometimes crashes in its own start
# (scripts/xsession.sh); the session's boot then never ends. The program and the helper still
# start together here, as the helper must look from before the program shows: a start whose
# session has not booted within 120 s, or whose helper crashed in its own start, is made again
# in a new session, twice in a run at most.
session_retries=0
i=1
while [ "$i" -le "$starts" ]; do
  "$TEVARO_WINE" "$exe" >"$work/tevaro.log" 2>&1 &
  program_pid=$!
  started=$SECONDS
  # A start is judged on its first frame, not on its speed: the waits are long enough for a
  # slow machine's first session, and the helper has a limit of its own.
  timeout 240 "$TEVARO_WINE" "$helper" wait 180 >"$work/rect" 2>"$work/wait.log" &
  helper_pid=$!
  booted=1
  wait_session_booted 120 "$program_pid" || booted=0
  if [ "$booted" = 0 ] && [ "$session_retries" -lt 2 ]; then
    session_retries=$((session_retries + 1))
    said="$(tr -d '\r' <"$work/wait.log" | head -n 1)"
    log "start $i: Wine's session did not boot within 120 s (${said:-nothing said}); made again"
    kill "$helper_pid" 2>/dev/null || true
    wait "$helper_pid" 2>/dev/null || true
    end_program
    continue
  fi
  helper_ok=1
  wait "$helper_pid" || helper_ok=0
  said="$(tr -d '\r' <"$work/wait.log" | head -n 1)"
  if [ "$helper_ok" = 0 ] && [[ "$said" == *Unhandled* ]] && [ "$session_retries" -lt 2 ]; then
    session_retries=$((session_retries + 1))
    log "start $i: the helper crashed in its own start ($said); made again"
    end_program
    continue
  fi
  if [ "$helper_ok" = 0 ]; then
    explain_unpainted "$i"
    end_program
    i=$((i + 1))
    continue
  fi
  rect="$(tr -d '\r' <"$work/rect")"
  log "start $i: painted after $((SECONDS - started)) s"
  grab "$rect" "$work/first.png"
  sleep 1
  grab "$rect" "$work/settled.png"
  colours="$(convert "$work/first.png" -format %k info:)"
  differ="$(compare -metric AE "$work/first.png" "$work/settled.png" null: 2>&1 || true)"
  if [ "$colours" -le 1 ] || [ "$differ" != 0 ]; then
    fail "start $i: the first frame shows $colours colour(s), $differ pixels unlike 1 s later"
    cp "$work/first.png" "$shots/first-frame-failed-$i.png"
  fi
  end_program
  i=$((i + 1))
done
cp "$work/settled.png" "$shots/first-frame.png" 2>/dev/null || true
log "$starts starts, $failures failed, in $SECONDS s"
[ "$failures" -eq 0 ]
