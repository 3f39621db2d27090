# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034  # the variables it sets are for the scripts that source it
#
# What the scripts that drive the real designer on a private X server share: the tests of the
# real program, the screenshot and the benchmarks source it. Sourcing it defines functions and a
# few variables and runs nothing.
#
# Where the window's controls are, its caption, size and colours come from the layout_table tool,
# which prints them from the window and its layout tables (see tools/layout_table.cpp).
#
# A helper that can fail returns non-zero and leaves the reason in $x_why for the script's report.

x_why=""
xvfb_pid=""
window=""  # the designer's window, once find_window has found it

# clean_up_with FUNCTION: FUNCTION runs when the script exits, also on an interrupt or a TERM.
clean_up_with() {
  trap "$1" EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

# missing_tool TOOL...: prints the first TOOL that is not installed; fails where all of them are.
# A TOOL given as a path is a file that must exist, such as $qt_wayland_plugin.
missing_tool() {
  local tool
  for tool; do
    if [[ $tool == /* ]]; then
      [[ -e $tool ]] || { echo "$tool"; return 0; }
    else
      command -v "$tool" >/dev/null || { echo "$tool"; return 0; }
    fi
  done
  return 1
}

# Qt's Wayland platform plugin: without it a Qt program cannot open as a Wayland client. It is
# looked for where Qt keeps its plugins, as the qtpaths of the Qt the program was built with
# (VANTREL_QTPATHS, which CTest sets) or else qtpaths6 tells. Qt 6.4 and 6.8 call it
# libqwayland-generic.so (Debian's qt6-wayland), Qt 6.11 libqwayland.so (libqt6waylandclient6).
qt_platform_plugins=$("${VANTREL_QTPATHS:-qtpaths6}" --plugin-dir 2>/dev/null)/platforms
qt_wayland_plugin=$qt_platform_plugins/libqwayland.so
[[ -e $qt_wayland_plugin ]] || qt_wayland_plugin=$qt_platform_plugins/libqwayland-generic.so

# stop PID-VARIABLE...: ends the process that each variable names, if it still runs, waits for
# it and empties the variable. It asks again every second, as Xvfb can miss a TERM that comes just
# before it waits for its clients, and kills what still runs after 20 s.
stop() {
  local variable pid tick
  for variable; do
    pid=${!variable:-}
    if [[ -n $pid ]]; then
      for ((tick = 0; tick < 400; tick++)); do
        ended "$pid" && break
        ((tick % 20)) || kill "$pid" 2>/dev/null || true
        sleep 0.05
      done
      kill -KILL "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
    printf -v "$variable" ''
  done
}

# ended PID: whether the process has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }

# wait_until [--while PID] SECONDS CHECK...: runs CHECK until it holds, for up to SECONDS; and
# only while process PID runs, where one is given.
wait_until() {
  local pid=""
  if [[ $1 == --while ]]; then
    pid=$2
    shift 2
  fi
  local seconds=$1
  local deadline=$((SECONDS + seconds))
  shift
  until "$@"; do
    if [[ -n $pid ]] && ended "$pid"; then
      x_why="the program ended"
      return 1
    fi
    ((SECONDS < deadline)) || { x_why="$seconds s passed"; return 1; }
    sleep 0.2
  done
}

# wayland_request LOG INTERFACE.REQUEST ARGUMENTS: whether the Wayland client's protocol log
# (WAYLAND_DEBUG=client) shows it sending the request with exactly those arguments, to an object
# of that interface: libwayland 1.21 names the object "xdg_toplevel@15", 1.23 "xdg_toplevel#15".
wayland_request() {
  local interface=${2%%.*} request=${2#*.} line
  while IFS= read -r line; do
    [[ $line =~ [[:space:]]${interface}[@#][0-9]+\.${request}\((.*)\)$ ]] || continue
    [[ ${BASH_REMATCH[1]} == "$3" ]] && return 0
  done < <(grep -F ".$request(" "$1")
  return 1
}

# ---- the X server and the window -------------------------------------------------------------

# start_xvfb WIDTHxHEIGHT[xDEPTH] LOG [resetting]: a private Xvfb with one screen of that size (and
# colour depth, 24 bits unless given) on whatever display is free, its output in LOG. Sets xvfb_pid, and exports DISPLAY once the server takes
# connections. The server keeps its state when its last client leaves, unless "resetting" asks it
# to reset then, as Xvfb does by default; that one also logs every client that connects or leaves.
start_xvfb() {
  local numbers number="" screen=$1 reset=(-noreset)
  [[ $screen == *x*x* ]] || screen+=x24
  [[ ${3:-} != resetting ]] || reset=(-audit 2)
  # Xvfb writes its display number to the descriptor given to -displayfd once it is ready.
  exec {numbers}< <(exec Xvfb -displayfd 3 -screen 0 "$screen" "${reset[@]}" -nolisten tcp \
    3>&1 </dev/null >"$2" 2>&1)
  xvfb_pid=$!
  read -r -t 30 -u "$numbers" number || true
  exec {numbers}<&-
  if [[ ! $number =~ ^[0-9]+$ ]]; then
    x_why="Xvfb named no display within 30 s: $(tail -n 5 "$2")"
    return 1
  fi
  export DISPLAY=":$number"
  unset XAUTHORITY
}

# quiet_display: a display name where no X server listens, no socket in /tmp/.X11-unix or in the
# abstract namespace, and none will while this script runs: its lock file names the script, and
# an X server takes over only a lock whose process has ended. The script's clean-up removes it
# with release_quiet_displays.
quiet_display() {
  local n lock
  for ((n = 500; ; n++)); do
    lock=/tmp/.X$n-lock
    # Made only where there is none, as the servers make theirs.
    (set -o noclobber && printf '%10d\n' $$ >"$lock") 2>/dev/null || continue
    if [[ -e /tmp/.X11-unix/X$n ]] || grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix; then
      rm -f "$lock"
      continue
    fi
    echo ":$n"
    return
  done
}
# release_quiet_displays: removes the locks that quiet_display made for this script.
release_quiet_displays() {
  local lock mine
  printf -v mine '%10d' $$
  for lock in /tmp/.X*-lock; do
    [[ $(cat "$lock" 2>/dev/null) != "$mine" ]] || rm -f "$lock"
  done
}

# The designer's environment with nothing from the caller's desktop that could scale or restyle
# its window, on Qt's X platform.
plain_qt=(env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_AUTO_SCREEN_SCALE_FACTOR
  -u QT_ENABLE_HIGHDPI_SCALING -u QT_FONT_DPI -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME
  QT_QPA_PLATFORM=xcb)

# find_window PID SECONDS: waits up to SECONDS, while process PID runs, for a visible window with
# the designer's caption, and sets $window to it.
find_window() {
  local pattern
  pattern="^$(sed 's/[][\.*^$(){}+?|]/\\&/g' <<<"$title")\$"
  wait_until --while "$1" "$2" window_titled "$pattern" ||
    { x_why="no visible window titled '$title': $x_why"; return 1; }
}
window_titled() {
  window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [[ -n $window ]]
}

# ---- the layout ------------------------------------------------------------------------------

# load_layout DESIGNER: reads the layout table from the tool that VANTREL_LAYOUT_TABLE names, or
# else from the one in the tools/ of DESIGNER's build. Sets title, window_width, window_height, colour[NAME]
# (RRGGBB), and the controls, which control and controls_clicked_to look up.
load_layout() {
  local tool=${VANTREL_LAYOUT_TABLE:-$(dirname "$1")/../tools/layout_table} table what name rest
  [[ -x $tool ]] || {
    x_why="no layout table at $tool (build the layout_table target or set VANTREL_LAYOUT_TABLE)"
    return 1
  }
  table=$("$tool") || { x_why="$tool failed"; return 1; }
  controls=()
  declare -gA colour=() control_rect=() control_click=()
  while read -r what name rest; do
    case $what in
      title) title="$name${rest:+ $rest}" ;;
      window) window_width=$name window_height=$rest ;;
      colour) colour[$name]=$rest ;;
      control)
        controls+=("$name")
        control_rect[$name]=${rest% *}
        control_click[$name]=${rest##* }
        ;;
    esac
  done <<<"$table"
}

# control NAME: sets x y w h, the control's rectangle in the window's pixels.
control() {
  [[ -n ${control_rect[$1]:-} ]] || { echo "no control named $1 in the layout table" >&2; exit 1; }
  read -r x y w h <<<"${control_rect[$1]}"
}

# controls_clicked_to ACTION: the controls whose click does ACTION (increase, decrease, tag or
# reset), in the layout's order.
controls_clicked_to() {
  local name
  for name in "${controls[@]}"; do
    [[ ${control_click[$name]} != "$1" ]] || echo "$name"
  done
}

# ---- the pointer -----------------------------------------------------------------------------

# Qt's double-click interval on X where no settings daemon names one: a press on the spot of the
# one before within that time is the second half of a double click.
double_click_ms=400
last_pressed=""
last_press_us=0

now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }

# point_at NAME: the pointer onto the middle of the control.
point_at() {
  control "$1"
  xdotool mousemove --window "$window" --sync $((x + (w - 1) / 2)) $((y + (h - 1) / 2))
}

# click NAME [BUTTON], double_click NAME: presses on the middle of the control, then moves the
# pointer off the window, where it opens no tooltip and hides nothing. Pressing on the control
# pressed last waits out the double-click interval first, so that this press counts on its own.
click() { press_on "$1" click "${2:-1}"; }
double_click() { press_on "$1" click --repeat 2 --delay 80 1; }

press_on() {
  local name=$1
  shift
  [[ $name != "$last_pressed" ]] || wait_past_double_click
  point_at "$name"
  xdotool "$@"
  xdotool mousemove --sync 0 0
  # The server took the presses before the pointer left the control, so it stamped them before now.
  last_pressed=$name
  last_press_us=$(now_us)
}

# Sleeps until the last press is further back than the double-click interval, and 50 ms more, as
# the server counts whole milliseconds.
wait_past_double_click() {
  local left=$((last_press_us + (double_click_ms + 50) * 1000 - $(now_us)))
  ((left <= 0)) || sleep "$(printf '%d.%06d' $((left / 1000000)) $((left % 1000000)))"
}

# ---- pictures of the window ------------------------------------------------------------------

# shoot FILE: a picture of the window into FILE, which becomes $shot.
shoot() {
  shot=$1
  timeout 30 import -window "$window" "$shot"
}

# pixel X Y: the colour of one pixel of $shot, as RRGGBB.
pixel() {
  local hex
  hex=$(convert "$shot" -format "%[hex:p{$1,$2}]" info:) || return 1
  echo "${hex:0:6}"
}

# ground_of NAME: the colour that the control's ground shows in $shot just inside its
# bottom-right corner, clear of its caption and of any outline.
ground_of() {
  control "$1"
  pixel $((x + w - 4)) $((y + h - 3))
}

# picture_of NAME FORMAT: ImageMagick's FORMAT of the control's rectangle in $shot: %# for a
# fingerprint of what it shows, %k for the number of its colours.
picture_of() {
  control "$1"
  convert "$shot" -crop "${w}x${h}+$x+$y" +repage -format "$2" info:
}
