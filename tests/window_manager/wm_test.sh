#!/usr/bin/env bash
# The program under a window manager, on an X server of the test's own:
# - the main window is dragged by each of its edges and corners far below its minimum size;
#   afterwards its X window (what the screen shows) and its Windows rectangle are both the
#   minimum size on the dragged axes, the edges opposite the dragged ones stayed where they
#   were, and every title button and every edge and corner can still be pointed at;
# - PC Mode (its button) and About (the main menu) opened by clicks are active and hold the
#   keyboard focus, in Windows and in the X server, and Escape pressed at once closes them.
# Every wait is bounded and ends as soon as what it waits for is seen.
#
# usage: wm_test.sh ARCH BUILD_DIR
set -eEuo pipefail
# A command that fails where no check expects it ends the test: it says which, and where.
trap 'echo "wm_test: line $LINENO: \"$BASH_COMMAND\" failed (status $?)" >&2' ERR
arch="$1"
build="$2"
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/scripts/arch.sh"
source "$here/scripts/xsession.sh"
tevaro_arch_env "$arch"
program_on_x "$build" || exit 1

# The layout's minimum size, and where each case places the window before it is dragged.
min_w=1000
min_h=640
start=(200 150 1280 720)

cleanup() {
  set +e
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
    tw close >/dev/null
    wait_until 15 "the program to end" program_gone || kill "$program_pid"
  fi
  # The session's Wine processes (the desktop among them) belong to this X server.
  [ -n "$program_pid" ] && "$TEVARO_WINESERVER" -k 2>/dev/null
  stop_x_session
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The window helper, run under Wine in the same session; its output without carriage returns.
tw() {
  "$TEVARO_WINE" "$helper" "$@" 2>>"$work/helper.log" | tr -d '\r'
}



# x_geometry XID: "x y width height" of an X window on the screen; nothing while it cannot be
# read (every caller compares it with what it waits for).
x_geometry() {
  { xwininfo -id "$1" 2>/dev/null || true; } | awk '
    /Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF}
    END {if (w != "") print x, y, w, h}'
}

# windows_line HWND: the helper's line of one window ("hwnd xid class x y w h active focus").
windows_line() { tw windows | awk -v h="$1" '$1 == h'; }

# win_geometry HWND: "x y width height" of the window's Windows rectangle.
win_geometry() { windows_line "$1" | awk '{print $4, $5, $6, $7}'; }

# placed_at HWND XID X Y W H: both the X window and the Windows rectangle are there.
placed_at() {
  local want="$3 $4 $5 $6"
  [ "$(x_geometry "$2")" = "$want" ] && [ "$(win_geometry "$1")" = "$want" ]
}

x_changed_from() { [ "$(x_geometry "$1")" != "$2" ]; }

centre_of() {
  local x y w h
  read -r x y w h <<<"$1"
  echo "$((x + w / 2)) $((y + h / 2))"
}

inside() {  # inside PX PY "X Y W H"
  local x y w h
  read -r x y w h <<<"$3"
  [ "$1" -ge "$x" ] && [ "$1" -lt $((x + w)) ] && [ "$2" -ge "$y" ] && [ "$2" -lt $((y + h)) ]
}

# check_reachable NAME: every title button lies on the X window and answers a click as itself;
# every edge and corner point just inside the X window answers its resize code.
check_reachable() {
  local name="$1" geo x y w h
  geo="$(x_geometry "$main_xid")"
  read -r x y w h <<<"$geo"
  local button rect px py answer
  for button in btn_mainmenu btn_min btn_max btn_close; do
    if ! rect="$(tw element "$main_hwnd" "$button")"; then
      fail "$name: $button is not shown"
      continue
    fi
    read -r px py <<<"$(centre_of "$rect")"
    inside "$px" "$py" "$geo" || fail "$name: $button ($rect) lies outside the window ($geo)"
    answer="$(tw hittest "$main_hwnd" "$px,$py")"
    [ "$answer" = "1 $button" ] || fail "$name: a click on $button reaches '$answer'"
  done
  # Left, right, top, bottom, then the corners: HTLEFT 10 ... HTBOTTOMRIGHT 17.
  local l=$((x + 1)) r=$((x + w - 2)) t=$((y + 1)) b=$((y + h - 2))
  local mx=$((x + w / 2)) my=$((y + h / 2))
  local got
  got="$(tw hittest "$main_hwnd" "$l,$my" "$r,$my" "$mx,$t" "$mx,$b" "$l,$t" "$r,$t" "$l,$b" \
    "$r,$b" | awk '{printf "%s ", $1}')"
  [ "$got" = "10 11 12 15 13 14 16 17 " ] || fail "$name: the edges answer '$got'"
}

# place_at_start NAME: the main window at the start rectangle, on the screen too.
place_at_start() {
  tw place "$main_hwnd" "${start[@]}" >/dev/null || fail "$1: the window was not placed"
  if ! wait_until 60 "placement at the start" placed_at "$main_hwnd" "$main_xid" "${start[@]}"; then
    fail "$1: not placed at ${start[*]} (X $(x_geometry "$main_xid"))"
    return 1
  fi
}

# drag_case NAME HORIZONTAL VERTICAL: HORIZONTAL is left, right or -, VERTICAL top, bottom or -.
# The window is placed at the start rectangle, the edge or corner is pressed, moved until the
# manager resizes, then dragged 600 by 300 pixels inwards and released.
drag_case() {
  local name="$1" horz="$2" vert="$3"
  local x=${start[0]} y=${start[1]} w=${start[2]} h=${start[3]}
  place_at_start "$name" || return
  local px=$((x + w / 2)) py=$((y + h / 2)) sx=0 sy=0
  local ex=$x ey=$y ew=$w eh=$h
  case "$horz" in
    left) px=$((x + 1)) sx=1 ex=$((x + w - min_w)) ew=$min_w ;;
    right) px=$((x + w - 2)) sx=-1 ew=$min_w ;;
  esac
  case "$vert" in
    top) py=$((y + 1)) sy=1 ey=$((y + h - min_h)) eh=$min_h ;;
    bottom) py=$((y + h - 2)) sy=-1 eh=$min_h ;;
  esac
  local before
  before="$(x_geometry "$main_xid")"
  xdotool mousemove "$px" "$py" mousedown 1
  # The manager takes over once the program asked it to, and resizes on the moves it sees
  # after that: a few pixels more inwards each time, until it does.
  local step=1 started=0 deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ] && [ "$step" -le 40 ]; do
    xdotool mousemove $((px + sx * 4 * step)) $((py + sy * 4 * step))
    if wait_until 2 "resize by the manager" x_changed_from "$main_xid" "$before" 2>/dev/null; then
      started=1
      break
    fi
    step=$((step + 1))
  done
  # Each move is followed, as a hand would, before the next one and before the release: a
  # manager given a burst of moves and the release at once (a loaded machine) may end the
  # resize at the first of them.
  local i moved
  for i in 1 2 3 4; do
    moved="$(x_geometry "$main_xid")"
    xdotool mousemove $((px + sx * 150 * i)) $((py + sy * 75 * i))
    wait_until 10 "resize to move $i" x_changed_from "$main_xid" "$moved" 2>/dev/null || true
  done
  xdotool mouseup 1
  if [ "$started" -eq 0 ]; then
    fail "$name: the window manager never resized the window"
    return
  fi
  if ! wait_until 60 "window at $ex,$ey ${ew}x$eh" placed_at "$main_hwnd" "$main_xid" "$ex" "$ey" "$ew" "$eh"; then
    fail "$name: expected $ex $ey $ew $eh; the X window is at $(x_geometry "$main_xid"), the Windows rectangle at $(win_geometry "$main_hwnd")"
  fi
  /usr/bin/import -window "$main_xid" "$shots/wm-drag-$name.png" 2>/dev/null || true
  check_reachable "$name"
  log "$name: X window $(x_geometry "$main_xid")"
}

# dialog_line CLASS: the helper's line of the top shown window whose root class is CLASS.
dialog_line() { tw windows | awk -v c="$1" '$3 == c && !seen {print; seen = 1}'; }

# dialog_has_keyboard CLASS: that dialog is its thread's active window and holds the focus,
# and the X server's focus is on its X window.
dialog_has_keyboard() {
  local line
  line="$(dialog_line "$1")"
  [ -n "$line" ] || return 1
  local xid active focus
  read -r _ xid _ _ _ _ _ active focus <<<"$line"
  [ "$active" = 1 ] && [ "$focus" = 1 ] && [ "$(printf '%x' "$(xdotool getwindowfocus)")" = "$xid" ]
}

dialog_gone() { [ -z "$(dialog_line "$1")" ]; }

click_on() {  # click_on "X Y W H"
  local px py
  read -r px py <<<"$(centre_of "$1")"
  xdotool mousemove "$px" "$py" click 1
}

# dialog_case NAME CLASS: the dialog the caller opened takes the keyboard; Escape closes it.
dialog_case() {
  local name="$1" class="$2"
  if ! wait_until 60 "$name dialog with the keyboard" dialog_has_keyboard "$class"; then
    fail "$name: the dialog does not hold the keyboard ($(dialog_line "$class"); X focus $(printf '%x' "$(xdotool getwindowfocus)"))"
  fi
  local xid
  xid="$(dialog_line "$class" | awk '{print $2}')"
  [ -n "$xid" ] && { /usr/bin/import -window "0x$xid" "$shots/wm-dialog-$name.png" 2>/dev/null || true; }
  xdotool key Escape
  if ! wait_until 30 "$name dialog closed by Escape" dialog_gone "$class"; then
    fail "$name: Escape did not close the dialog"
    # Closed by its close box, so that the next case starts from the main window.
    local box
    box="$(tw element popup btn_close)" && click_on "$box"
    wait_until 20 "$name dialog closed" dialog_gone "$class" || true
  fi
}

open_about() {
  local rect
  rect="$(tw element "$main_hwnd" btn_mainmenu)" || { fail "about: no menu button"; return 1; }
  click_on "$rect"
  local item
  if ! wait_until 60 "main menu" tw element popup '#63' >/dev/null; then
    fail "about: the main menu did not open"
    return 1
  fi
  item="$(tw element popup '#63')"
  click_on "$item"
}

open_pc_mode() {
  local rect
  rect="$(tw element "$main_hwnd" '#9003')" || { fail "pc mode: no PC Mode button"; return 1; }
  click_on "$rect"
}

# ---- the session ---------------------------------------------------------------------------

for tool in Xvfb openbox xdotool xwininfo xprop import; do
  command -v "$tool" >/dev/null || { echo "wm_test: $tool is not installed (scripts/setup.sh)" >&2; exit 1; }
done

# The server picks a free display itself and tells which once it accepts connections.
start_x_session "$work" || exit 1
log "X server $DISPLAY with openbox"

# Written to a file: Wine's services inherit the program's output and outlive it.
"$TEVARO_WINE" "$exe" >"$work/tevaro.log" 2>&1 &
program_pid=$!
wait_session_booted 120 "$program_pid" || true
tw wait 300 >/dev/null || { echo "wm_test: the main window did not paint" >&2; exit 1; }
read -r main_hwnd main_xid _ <<<"$(dialog_line hostwnd)"
[ -n "${main_xid:-}" ] && [ "$main_xid" != 0 ] || { echo "wm_test: no X window for the main window" >&2; exit 1; }
main_xid="0x$main_xid"

drag_case left left -
drag_case right right -
drag_case top - top
drag_case bottom - bottom
drag_case top-left left top
drag_case top-right right top
drag_case bottom-left left bottom
drag_case bottom-right right bottom

place_at_start dialogs && open_pc_mode && dialog_case pc-mode commondlg
place_at_start dialogs && open_about && dialog_case about hostdlg

if ! program_gone; then
  tw close >/dev/null
  wait_until 30 "end of the program" program_gone || fail "the program did not end after WM_CLOSE"
fi
if [ "$failures" -gt 0 ]; then
  echo "wm_test: $failures failure(s)" >&2
  exit 1
fi
log "passed (pictures: $shots/wm-*.png)"
