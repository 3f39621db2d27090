#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# The real designer as a native Wayland client, under weston and under mutter, each running as a
# window on a private Xvfb so that the real pointer can click it through xdotool.
#
#   wayland.sh PATH-TO-vantrel-designer
#
# The designer gets WAYLAND_DISPLAY and no DISPLAY, and must open as a Wayland toplevel that sends
# its caption and the application id (VANTREL_APP_ID, which CTest sets) as its title and app id.
# Its window is the client area at its fixed size with a title bar above, and offers neither
# minimising nor maximising: every click of every button along the title bar left of the close
# button, and double clicks on it, leave the program running and the window where it was at its
# size; a drag on the title bar moves the window by the drag and leaves its size; a click on the
# close button ends the program with status 0.
#
# Where the window is comes from the compositor under weston (its debug scene graph, which also
# names the toplevel's title and app id), and from the screen under mutter: the line along the
# bottom of the designer's title bar, one run of the line colour as wide as the window. Exits 77
# (skipped) where Xvfb, weston, weston-debug, mutter, dbus-daemon, xdotool, ImageMagick or Qt's
# Wayland plugin (qt6-wayland) is missing.
set -euo pipefail
# shellcheck source=../../scripts/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x_session.sh"

designer=${1:?usage: wayland.sh PATH-TO-vantrel-designer}
app_id=${VANTREL_APP_ID:?VANTREL_APP_ID names the application id}
readonly expected_width=783 expected_height=623 patience=30
# The compositor's output in the corner of a larger X screen, so that the pointer can leave it and
# come back: weston's X backend may miss the pointer until it enters its window.
readonly screen_size=1280x1024 host_size=1400x1100 outside=(1350 1050)

if tool=$(missing_tool Xvfb weston weston-debug mutter dbus-daemon xdotool import convert \
  "$qt_wayland_plugin"); then
  echo "wayland: skipped: $tool is not installed"
  exit 77
fi

step="starting"
compositor=""
work=$(mktemp -d "${TMPDIR:-/tmp}/wayland.XXXXXX")
runtime=$work/runtime
mkdir -m 700 "$runtime" "$work/home"
compositor_pid=""
bus_pid=""
designer_pid=""

fail() {
  echo "wayland: FAILED under $compositor at step '$step': $*" >&2
  exit 1
}
cleanup() {
  local status=$?
  trap - EXIT
  stop designer_pid compositor_pid bus_pid xvfb_pid
  if ((status == 0)); then
    rm -rf "$work"
  else
    echo "wayland: screenshots and logs kept in $work" >&2
    [[ ! -s $work/$compositor/designer.log ]] ||
      grep -v '^\[[ 0-9.:]*\] ' "$work/$compositor/designer.log" | tail -n 20 >&2
  fi
  exit "$status"
}
clean_up_with cleanup

load_layout "$designer" || fail "$x_why"
start_xvfb "$host_size" "$work/xvfb.log" || fail "$x_why"

# ---- where the window is ---------------------------------------------------------------------

# locate: sets win_x win_y win_w win_h to the designer's whole window, title bar included, as the
# running compositor shows it, or fails.
locate() { "locate_on_$compositor"; }

locate_on_weston() {
  local graph
  graph=$("${in_session[@]}" timeout 10 weston-debug scene-graph 2>/dev/null) || return 1
  # The line after the toplevel's: "position: (X, Y) -> (RIGHT, BOTTOM)".
  read -r win_x win_y right bottom < <(
    grep -A 1 "role xdg_toplevel, PID $designer_pid," <<<"$graph" | tail -n 1 |
      grep -oE -- '-?[0-9]+' | paste -sd ' '
  ) || return 1
  win_w=$((right - win_x)) win_h=$((bottom - win_y))
  toplevel=$(grep -o "role xdg_toplevel, PID $designer_pid, .*top-level window .*" <<<"$graph")
}

# The bar's bottom line is the only run of the line colour as wide as the window; the client area
# follows it at its height.
locate_on_mutter() {
  local line ink="#${colour[line]}"
  shot=$work/mutter/screen.png
  timeout 30 import -window root "$shot" || return 1
  line=$(convert "$shot" -fill black +opaque "$ink" -fill white -opaque "$ink" \
    -define connected-components:verbose=true -connected-components 4 null: |
    grep -o " ${expected_width}x1+[0-9]*+[0-9]* " | head -n 1) || return 1
  IFS='x+' read -r win_w _ win_x line_y <<<"${line// /}"
  win_y=$((line_y + 1 - bar_height))
  win_h=$((bar_height + expected_height))
}

# at PLACE: whether the window is shown at PLACE ("x y width height").
at() { locate && [[ "$win_x $win_y $win_w $win_h" == "$1" ]]; }

# still_at PLACE WHAT: fails unless the program runs and its window is at PLACE within the limit.
still_at() {
  wait_until --while "$designer_pid" "$patience" at "$1" ||
    fail "after $2 the window is at '$win_x $win_y $win_w $win_h', not '$1': $x_why"
}

# ---- the pointer -----------------------------------------------------------------------------

# pointer X Y: the pointer to X,Y, the last pixel of the way as a motion of its own, as a hand
# moves it: Qt tells a widget that the pointer entered it on a motion, not on the jump alone.
pointer() { xdotool mousemove --sync $(($1 - 1)) "$2" mousemove --sync "$1" "$2"; }
park() { pointer $((win_x + win_w / 2)) $((win_y + win_h - 2)); }

# The close button: its middle, and a spot of its ground left of the middle, clear of its cross
# and of the pointer's arrow, which hangs down and right from the pointer.
close_x() { echo $((win_x + win_w - bar_height / 2)); }
close_y() { echo $((win_y + bar_height / 2)); }
close_ground_is() {
  shot=$work/$compositor/close.png
  timeout 30 import -window root "$shot" && [[ $(pixel $(($(close_x) - 7)) "$(close_y)") == "$1" ]]
}

# ---- one session -----------------------------------------------------------------------------

start_weston() {
  cat >"$work/weston.ini" <<'EOF'
[core]
idle-time=0

[shell]
background-color=0xff000000
panel-position=none

[input-method]
path=
EOF
  # --debug offers the scene graph to weston-debug.
  "${in_session[@]}" weston --backend=x11-backend.so --width="${screen_size%x*}" \
    --height="${screen_size#*x}" --use-pixman --debug --socket="$socket" \
    --config="$work/weston.ini" </dev/null >"$work/weston/compositor.log" 2>&1 &
  compositor_pid=$!
}

start_mutter() {
  local numbers address=""
  exec {numbers}< <(exec dbus-daemon --session --nofork --print-address=3 3>&1 \
    </dev/null >"$work/mutter/bus.log" 2>&1)
  bus_pid=$!
  read -r -t 30 -u "$numbers" address || true
  exec {numbers}<&-
  [[ -n $address ]] || fail "the session bus named no address"
  # The size of mutter's window on the X screen, which is its output.
  "${in_session[@]}" DBUS_SESSION_BUS_ADDRESS="$address" \
    MUTTER_DEBUG_DUMMY_MODE_SPECS="$screen_size" \
    mutter --nested --wayland --no-x11 --wayland-display="$socket" \
    </dev/null >"$work/mutter/compositor.log" 2>&1 &
  compositor_pid=$!
}

# session COMPOSITOR: the whole scenario under one compositor.
session() {
  compositor=$1
  socket=vantrel-$compositor-$$
  # Runs a command with the session's private runtime and home directories and its socket.
  in_session=(env HOME="$work/home" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket")
  mkdir "$work/$compositor"
  step="starting $compositor"
  "start_$compositor"
  wait_until --while "$compositor_pid" "$patience" test -S "$runtime/$socket" ||
    fail "no Wayland socket: $x_why: $(tail -n 5 "$work/$compositor/compositor.log")"

  step="opening"
  local log=$work/$compositor/designer.log
  # Nothing from the caller's desktop that could restyle or scale the window or choose the
  # platform; no X display and no session bus.
  "${in_session[@]}" env -u DISPLAY -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR \
    -u QT_SCREEN_SCALE_FACTORS -u QT_AUTO_SCREEN_SCALE_FACTOR -u QT_ENABLE_HIGHDPI_SCALING \
    -u QT_FONT_DPI -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME -u QT_WAYLAND_DECORATION \
    -u DBUS_SESSION_BUS_ADDRESS XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client \
    "$designer" </dev/null 2>"$log" &
  designer_pid=$!
  toplevel_sent() {
    wayland_request "$log" xdg_toplevel.set_title "\"$title\"" &&
      wayland_request "$log" xdg_toplevel.set_app_id "\"$app_id\""
  }
  wait_until --while "$designer_pid" "$patience" toplevel_sent ||
    fail "no xdg_toplevel with the title '$title' and the app id '$app_id': $x_why"
  # The bar's height comes from the window's own height under weston; mutter is only looked at
  # on the screen, so there the bar is taken to be as tall as it was under weston.
  wait_until --while "$designer_pid" "$patience" locate ||
    fail "the window is not shown: $x_why"
  if [[ $compositor == weston ]]; then
    # weston 14 goes on after the app id with a comma, weston 16 with a closing quote.
    [[ $toplevel =~ "top-level window '$title' of $app_id"(,|\'|$) ]] ||
      fail "weston shows the toplevel as: $toplevel"
    bar_height=$((win_h - expected_height))
  fi
  ((win_w == expected_width && bar_height > 0 && bar_height < 64)) ||
    fail "the window is ${win_w}x$win_h, not the ${expected_width}x$expected_height client" \
      "area under a title bar"
  local place="$win_x $win_y $win_w $win_h" bar_y=$((win_y + bar_height / 2)) x button
  echo "wayland: $compositor: the window is at $place, its title bar $bar_height high"

  # The close button lights up under the pointer: the pointer reaches the window.
  step="pointing at the close button"
  pointer "${outside[@]}"
  wait_until --while "$designer_pid" "$patience" close_ground_is "${colour[tagged]}" ||
    fail "the close button's ground is not the tagged colour: $x_why"
  pointer "$(close_x)" "$(close_y)"
  wait_until --while "$designer_pid" "$patience" close_ground_is "${colour[line]}" ||
    fail "the close button does not light up under the pointer: $x_why"

  # Everywhere along the bar left of the close button, from the right, where a title bar keeps
  # its other buttons: the left button at every few pixels, the middle and the right button at
  # its ends and its middle, then double clicks.
  step="clicking the title bar"
  local last=$((win_x + win_w - bar_height - 1)) middle=$((win_x + win_w / 2))
  for ((x = last; x > win_x; x -= 6)); do
    pointer "$x" "$bar_y"
    xdotool click 1
  done
  for button in 2 3; do
    for x in $((win_x + 2)) "$middle" "$last"; do
      pointer "$x" "$bar_y"
      xdotool click "$button"
    done
    park
    still_at "$place" "clicks of button $button on the title bar"
  done
  park
  still_at "$place" "clicks along the title bar"
  step="double-clicking the title bar"
  for x in "$last" "$middle" $((win_x + 10)); do
    pointer "$x" "$bar_y"
    xdotool click --repeat 2 --delay 80 1
    park
    still_at "$place" "a double click on the title bar at x=$((x - win_x))"
  done

  step="dragging the title bar"
  local dx=-150 dy=120 s
  pointer "$middle" "$bar_y"
  xdotool mousedown 1
  for s in 1 2 3 4 5 6; do pointer $((middle + dx * s / 6)) $((bar_y + dy * s / 6)); done
  xdotool mouseup 1
  place="$((win_x + dx)) $((win_y + dy)) $win_w $win_h"
  park
  still_at "$place" "a drag by $dx,$dy"

  step="closing"
  pointer "$(close_x)" "$(close_y)"
  xdotool click 1
  local status=0
  wait_until "$patience" ended "$designer_pid" || fail "the close button did not end the program"
  wait "$designer_pid" || status=$?
  designer_pid=""
  ((status == 0)) || fail "the program ended with status $status"
  echo "wayland: $compositor: passed"
  stop compositor_pid bus_pid
}

session weston
session mutter
echo "wayland: passed"
