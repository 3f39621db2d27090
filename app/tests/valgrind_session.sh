#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# Runs the real designer under valgrind's memcheck on a private X server, drives a short session
# with the real pointer and keyboard (raising and lowering attributes, tagging skills, a double
# click, typing into a value box, a value box's menu, Reset), closes the window the way a window
# manager's close button does, and fails when memcheck reports an invalid read or write, a use of
# uninitialised memory, or memory definitely lost, other than the system libraries' own findings
# listed in app/tests/valgrind.supp.
#
#   app/tests/valgrind_session.sh [designer]     (default: build/release/app/vantrel-designer)
#
# The controls' places and the colours come from the layout_table tool that VANTREL_LAYOUT_TABLE
# names, or else the one built beside the program. CTest runs this as app.valgrind_session (label
# valgrind). Exits 77 (skipped) where valgrind, Xvfb, xdotool, ImageMagick (import, convert) or
# python3 is missing; python3 sends the window its close request. Runs the program inside
# dbus-run-session when that is installed, so that it finds a session bus as on a desktop.
# VALGRIND_SESSION_KEEP=1 keeps the work directory with memcheck's log and the last screenshot.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../../scripts/x_session.sh
source "$root/scripts/x_session.sh"
designer=${1:-$root/build/release/app/vantrel-designer}
suppressions=$here/valgrind.supp

# Everything under valgrind runs tens of times slower than usual.
window_timeout=90   # seconds until the window is up
step_timeout=60     # seconds for the window to show the effect of one step
exit_timeout=120    # seconds for the program and memcheck to finish after the close request
valgrind_errors=99  # valgrind's exit status when it found an error

fail() {
  echo "valgrind_session: $*" >&2
  exit 1
}

if tool=$(missing_tool valgrind Xvfb xdotool import convert python3); then
  echo "valgrind_session: skipped: $tool is not installed"
  exit 77
fi
[[ -x $designer ]] || fail "no program at $designer (build it first: cmake --build --preset default)"
[[ -r $suppressions ]] || fail "no suppression file at $suppressions"
load_layout "$designer" || fail "$x_why"
untagged=${colour[untagged]}
tagged=${colour[tagged]}

work=$(mktemp -d "${TMPDIR:-/tmp}/valgrind_session.XXXXXX")
designer_pid=  # what was started: the program under memcheck, perhaps inside dbus-run-session
program_pid=   # the program itself, as its window names it
cleanup() {
  local status=$?
  trap - EXIT
  if [[ -n $program_pid ]]; then kill "$program_pid" 2>/dev/null || true; fi
  stop designer_pid xvfb_pid
  if [[ $status -ne 0 || ${VALGRIND_SESSION_KEEP:-0} == 1 ]]; then
    echo "valgrind_session: logs kept in $work" >&2
  else
    rm -rf "$work"
  fi
  exit "$status"
}
clean_up_with cleanup

# Waits up to SECONDS while the designer runs until the command succeeds.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  wait_until --while "$designer_pid" "$seconds" "$@" || fail "waiting for $what: $x_why"
}

# ---- a private X server on a free display --------------------------------------------------------
started=$SECONDS
start_xvfb 1280x1024 "$work/xvfb.log" || fail "$x_why"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# ---- the program under memcheck ------------------------------------------------------------------
memcheck=(valgrind --tool=memcheck "--error-exitcode=$valgrind_errors" --leak-check=full
  --errors-for-leak-kinds=definite --show-leak-kinds=definite --num-callers=40
  --child-silent-after-fork=yes "--suppressions=$suppressions" "--log-file=$work/memcheck.log")
bus=()
command -v dbus-run-session >/dev/null && bus=(dbus-run-session --)
"${bus[@]}" "${plain_qt[@]}" "${memcheck[@]}" "$designer" >"$work/designer.log" 2>&1 &
designer_pid=$!

find_window "$designer_pid" "$window_timeout" || fail "$x_why"
program_pid=$(xdotool getwindowpid "$window")
echo "valgrind_session: window up after $((SECONDS - started))s on $DISPLAY"

# ---- looking at the window -----------------------------------------------------------------------
# Each check takes a new picture of the window and looks at one control in it.
shoot_window() { shoot "$work/shot.png" 2>/dev/null; }
ground_is() { shoot_window && [[ $(ground_of "$1") == "$2" ]]; }
# Whether the control's rectangle is all of one colour, and a fingerprint of what it shows.
region_plain() { [[ $(picture_of "$1" %k) == 1 ]]; }
plain() { shoot_window && region_plain "$1"; }
not_plain() { shoot_window && ! region_plain "$1"; }
fingerprint() { picture_of "$1" %#; }
changed_from() { shoot_window && [[ $(fingerprint "$2") != "$1" ]]; }
same_as() { shoot_window && [[ $(fingerprint "$2") == "$1" ]]; }
# shows_colour RRGGBB NAME: whether the colour shows anywhere in the control's rectangle.
shows_colour() {
  shoot_window && control "$2" &&
    convert "$work/shot.png" -crop "${w}x${h}+$x+$y" +repage -unique-colors txt:- | grep -qi "#$1"
}
# The program's windows on the screen: the designer's own, and a menu while one is open.
# (The program's id comes from its window, as the one started may be dbus-run-session.)
windows_shown() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l; }
more_windows_than() { (($(windows_shown) > $1)); }
windows_back_to() { (($(windows_shown) == $1)); }

# click_until_changed CONTROL SHOWN: clicks CONTROL and waits until SHOWN shows something else.
click_until_changed() {
  shoot_window
  local before
  before=$(fingerprint "$2")
  click "$1"
  wait_for "$step_timeout" "a change in $2 after the click on $1" changed_from "$before" "$2"
}

wait_for "$step_timeout" "the first picture" ground_is BAT "$untagged"
wait_for "$step_timeout" "the first picture" not_plain LKAp

# A double click on Agility's "+" raises it once: the four clicks on a "+" below each need one of
# the four Points it leaves.
shoot_window
before=$(fingerprint AGA)
double_click AGAp
wait_for "$step_timeout" "Agility to change" changed_from "$before" AGA

# Barter and Sneak tagged.
click BAT
wait_for "$step_timeout" "Barter tagged" ground_is BAT "$tagged"
click SNT
wait_for "$step_timeout" "Sneak tagged" ground_is SNT "$tagged"

# The last four Points into Strength, Perception, Endurance and Charisma: every "+" goes.
for attribute in STA PRA ENA CHA; do
  click_until_changed "${attribute}p" "$attribute"
done
wait_for "$step_timeout" "every \"+\" hidden" plain LKAp
# A click where a hidden "+" sits does nothing; a point out of Luck brings the "+" back.
click LKAp
click LKAm
wait_for "$step_timeout" "the \"+\" back" not_plain LKAp

# Typing into Strength's box changes nothing. Select All, drawn in the tagged colour, shows that
# the keys arrive; the caret goes back to the prompt's box before the box is compared, as it was
# when the picture before was taken.
shoot_window
before=$(fingerprint STA)
click STA
xdotool key ctrl+a
wait_for "$step_timeout" "Strength's value selected" shows_colour "$tagged" STA
xdotool type --delay 40 "12ab"
xdotool key --delay 40 BackSpace Delete ctrl+a 9 ctrl+z ctrl+v ctrl+x End Home
click Text1
wait_for "$step_timeout" "Strength's box as before" same_as "$before" STA

# A value box's menu, opened with the right button and closed with Escape.
windows=$(windows_shown)
click HPA 3
wait_for "$step_timeout" "the box's menu" more_windows_than "$windows"
xdotool key Escape
wait_for "$step_timeout" "the menu closed" windows_back_to "$windows"

# Unarmed takes the last tag; Reset brings back the window as it opened.
click UNT
wait_for "$step_timeout" "Unarmed tagged" ground_is UNT "$tagged"
click RST
wait_for "$step_timeout" "Barter untagged after Reset" ground_is BAT "$untagged"
wait_for "$step_timeout" "Unarmed untagged after Reset" ground_is UNT "$untagged"

# ---- closing as the window manager would, and memcheck's verdict --------------------------------
python3 - "$window" <<'EOF'
# Sends the window the WM_DELETE_WINDOW request of its WM_PROTOCOLS, through Xlib.
import ctypes
import sys
from ctypes import c_char_p, c_int, c_long, c_ulong, c_void_p

xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
xlib.XOpenDisplay.restype = c_void_p
xlib.XOpenDisplay.argtypes = [c_char_p]
xlib.XInternAtom.restype = c_ulong
xlib.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
xlib.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, c_long, c_void_p]
xlib.XFlush.argtypes = [c_void_p]
xlib.XCloseDisplay.argtypes = [c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int),
                ("display", c_void_p), ("window", c_ulong), ("message_type", c_ulong),
                ("format", c_int), ("data", c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", c_long * 24)]


display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.xclient.data[1] = 0  # CurrentTime
if not xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
    sys.exit("the close request was not sent")
xlib.XFlush(display)
xlib.XCloseDisplay(display)
EOF

# The program ends with memcheck's leak check, which takes a while.
wait_until "$exit_timeout" ended "$designer_pid" ||
  fail "the designer did not exit within ${exit_timeout}s of the close request"
status=0
wait "$designer_pid" || status=$?
designer_pid=
program_pid=
elapsed=$((SECONDS - started))

echo "valgrind_session: memcheck's summary"
grep -E "ERROR SUMMARY|definitely lost:|indirectly lost:|possibly lost:|suppressed:" \
  "$work/memcheck.log" | sed 's/^==[0-9]*== */  /'
echo "valgrind_session: ${elapsed}s in all"
if [[ $status -eq $valgrind_errors ]]; then
  echo "valgrind_session: memcheck found errors:" >&2
  cat "$work/memcheck.log" >&2
  exit 1
fi
[[ $status -eq 0 ]] || fail "the designer exited with status $status (see $work/designer.log)"
if grep -qE "Invalid (read|write)|definitely lost in" "$work/memcheck.log"; then
  cat "$work/memcheck.log" >&2
  fail "memcheck reported invalid accesses or definite leaks"
fi
echo "valgrind_session: no errors"
