#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# The real designer as a native Wayland client, under weston, mutter and KWin, each running as a
# window on a private Xvfb so that the real pointer can click it through xdotool.
#
#   wayland.sh PATH-TO-vantrel-designer
#
# The designer gets WAYLAND_DISPLAY and no DISPLAY, and must open as a Wayland toplevel that sends
# its caption and the application id (VANTREL_APP_ID, which CTest sets) as its title and app id.
# The client area shows what the window shows on X, pixel for pixel (the box that holds the focus,
# whose caret blinks, left out).
#
# weston and mutter decorate no window, nor does KWin without a decoration plugin (run here with
# "NoPlugin" in its configuration, the state it runs in without kwin-style-breeze): there the window
# is the client area at its fixed size with the program's title bar above and nothing above that,
# and offers neither minimising nor maximising: every click of every button along the title bar left
# of the close button, and double clicks on it, leave the program running and the window where it
# was at its size; a drag with the right or the middle button leaves it there too, a drag with the
# left button moves the window by the drag and leaves its size; a click on the close button ends the
# program with status 0. Under weston, which then runs its on-screen keyboard, keys pressed and
# released in the box that holds the focus enable no text input (zwp_text_input_v1, v2 or v3) and
# leave the window as it was.
#
# KWin with its decoration plugin decorates it: there the window is the client area alone, decorated
# server-side by KWin (zxdg_toplevel_decoration_v1 configured to 2), whose title bar above it moves
# the window on a drag. Debian marks kwin_wayland with a file capability, which a process that may
# not gain it (a container, a private user namespace) cannot run: then a copy without it runs, under
# the same name, as KWin's own platform plugin wants it.
#
# Where the window is comes from the compositor under weston (its debug scene graph, which also
# names the toplevel's title and app id), from the screen under mutter: the line along the bottom
# of the designer's title bar, one run of the line colour as wide as the window; and under KWin
# from the pointer's events as the designer gets them (WAYLAND_DEBUG), at the window's place
# within its surface.
#
# A mutter that cannot run nested (50 and later) runs headless instead, with a virtual monitor of
# the same size: its pointer is moved and pressed through its remote desktop, and its monitor
# looked at through its screencast, which a private PipeWire carries (remote_desktop.py, on the
# session bus); where the window is comes from the pointer's events as under KWin.
#
# Exits 77 (skipped) where Xvfb, weston, weston-debug, weston's keyboard, mutter, kwin_wayland,
# KWin's decoration (kwin-style-breeze, without which KWin has clients draw their title bars),
# dbus-daemon, xdotool, ImageMagick or Qt's Wayland plugin (qt6-wayland), or for a headless mutter
# python3-gi, GStreamer's introspection data (gir1.2-gstreamer-1.0), pipewire (pipewire-bin),
# wireplumber or PipeWire's GStreamer source (gstreamer1.0-pipewire), is missing.
set -euo pipefail
# shellcheck source=../../scripts/x_session.sh
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../../scripts/x_session.sh"

designer=${1:?usage: wayland.sh PATH-TO-vantrel-designer}
app_id=${VANTREL_APP_ID:?VANTREL_APP_ID names the application id}
readonly expected_width=783 expected_height=623 patience=30
# The compositor's output in the corner of a larger X screen, so that the pointer can leave it and
# come back: weston's X backend may miss the pointer until it enters its window.
readonly screen_size=1280x1024 host_size=1400x1100 outside=(1350 1050)

# weston's on-screen keyboard: Debian 12 keeps it with weston's libraries, 13 in libexec.
weston_keyboard=/usr/libexec/weston-keyboard
[[ -e $weston_keyboard ]] || weston_keyboard=$(dirname "$(command -v weston)")/../lib/$(
  gcc -dumpmachine 2>/dev/null || echo x86_64-linux-gnu)/weston-keyboard
if tool=$(missing_tool Xvfb weston weston-debug "$weston_keyboard" mutter kwin_wayland \
  dbus-daemon xdotool import convert compare "$qt_wayland_plugin"); then
  echo "wayland: skipped: $tool is not installed"
  exit 77
fi
if ! mutter --help | grep -q -- --nested; then
  if tool=$(missing_tool pipewire wireplumber); then
    echo "wayland: skipped: $tool is not installed, which a headless mutter's screencast needs"
    exit 77
  fi
  if ! python3 -c 'import gi; gi.require_version("Gst", "1.0"); from gi.repository import Gst
Gst.init(None); assert Gst.ElementFactory.find("pipewiresrc")' 2>/dev/null; then
    echo "wayland: skipped: python3-gi, gir1.2-gstreamer-1.0 or gstreamer1.0-pipewire is not" \
      "installed, which a headless mutter's screencast needs"
    exit 77
  fi
fi

step="starting"
compositor=""
work=$(mktemp -d "${TMPDIR:-/tmp}/wayland.XXXXXX")
runtime=$work/runtime
mkdir -m 700 "$runtime" "$work/home"
compositor_pid=""
bus_pid=""
designer_pid=""
remote_pid=""  # remote_desktop.py, where mutter runs headless
pipewire_pid=""  # PipeWire and its session manager, for a headless mutter's screencast
wireplumber_pid=""
bar_height=0

fail() {
  echo "wayland: FAILED under $compositor at step '$step': $*" >&2
  exit 1
}
cleanup() {
  local status=$?
  trap - EXIT
  stop designer_pid remote_pid compositor_pid wireplumber_pid pipewire_pid bus_pid xvfb_pid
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

# ---- the window on X, as the client area must show it ----------------------------------------

# client_picture PICTURE X Y OUT: the client area's size of PICTURE from X,Y into OUT, with the box
# that holds the focus painted over, as its caret blinks.
client_picture() {
  control Text1
  convert "$1" -crop "${expected_width}x$expected_height+$2+$3" +repage -fill magenta \
    -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" "$4"
}
# ImageMagick 6 prints the count of differing pixels, 7 the count and its share: "0 (0)".
same_picture() { [[ $(compare -metric AE "$1" "$2" null: 2>&1) =~ ^0(\ |$) ]]; }

# Two pictures alike in a row, so that the window has painted all it paints at start.
shot_settled() {
  shoot "$work/x/now.png" && client_picture "$shot" 0 0 "$work/x/client.png" &&
    [[ -e $work/x/before.png ]] && same_picture "$work/x/client.png" "$work/x/before.png" ||
    { mv "$work/x/client.png" "$work/x/before.png"; return 1; }
}
compositor=X
step="the window on X"
mkdir "$work/x"
env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS HOME="$work/home" "${plain_qt[@]}" \
  "$designer" </dev/null >"$work/x/designer.log" 2>&1 &
designer_pid=$!
find_window "$designer_pid" "$patience" || fail "$x_why"
wait_until --while "$designer_pid" "$patience" shot_settled || fail "no picture: $x_why"
readonly on_x=$work/x/client.png
stop designer_pid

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
  [[ -z $remote_pid ]] || { locate_by_pointer; return; }
  local line ink="#${colour[line]}"
  shot=$work/mutter/screen.png
  grab "$shot" || return 1
  line=$(convert "$shot" -fill black +opaque "$ink" -fill white -opaque "$ink" \
    -define connected-components:verbose=true -connected-components 4 null: |
    grep -o " ${expected_width}x1+[0-9]*+[0-9]* " | head -n 1) || return 1
  IFS='x+' read -r win_w _ win_x line_y <<<"${line// /}"
  win_y=$((line_y + 1 - bar_height))
  win_h=$((bar_height + expected_height))
}

# A headless mutter, and KWin: the pointer moved by a pixel down and right, then up and left the
# next time, and the designer's log read for the event that tells where it is in the designer's
# surface; the window's place within the surface and its size are those the designer last set.
# The designer's log may not yet hold the events of the pointer's way there, which the compositor
# passes on late under load: the pointer's event is the last of two whose points lie a nudge
# apart, which no other move of the test makes.
nudge=1
locate_by_pointer() {
  local log=$work/$compositor/designer.log tick points=() geometry
  nudge=$((-nudge))
  if [[ -n $remote_pid ]]; then
    remote_to $((pointer_x + nudge)) $((pointer_y + nudge))
  else
    eval "$(xdotool getmouselocation --shell)"
    pointer_x=$((X + nudge)) pointer_y=$((Y + nudge))
    xdotool mousemove --sync "$pointer_x" "$pointer_y"
  fi
  for ((tick = 0; tick < 50; tick++)); do
    mapfile -t points < <(
      grep -E ' wl_pointer[@#][0-9]+\.(enter|motion|leave)\(' "$log" | tail -n 2 | surface_points
    )
    if ((${#points[@]} == 2)) && [[ ${points[0]} != - && ${points[1]} != - ]] &&
      [[ $(point_sum "${points[0]}" "$nudge") == "${points[1]}" ]]; then
      break
    fi
    sleep 0.1
  done
  ((tick < 50)) || return 1
  geometry=$(grep -E ' -> xdg_surface[@#][0-9]+\.set_window_geometry\(' "$log" | tail -n 1)
  read -r -a geometry <<<"$(grep -oE -- '-?[0-9]+' <<<"${geometry#*\(}" | paste -sd ' ')"
  ((${#geometry[@]} == 4)) || return 1
  win_x=$((pointer_x - ${points[1]% *} + geometry[0]))
  win_y=$((pointer_y - ${points[1]#* } + geometry[1]))
  win_w=${geometry[2]} win_h=${geometry[3]}
}
# surface_points: for each pointer event read, the point in the surface ("x y"), or "-" where the
# event is a leave. The surface coordinates are fixed-point numbers that may fall a hair short of
# the whole pixel the pointer is on; they are rounded, not cut.
surface_points() {
  local event numbers
  while IFS= read -r event; do
    if [[ $event == *.leave\(* ]]; then
      echo -
      continue
    fi
    read -r -a numbers <<<"$(grep -oE -- '-?[0-9]+(\.[0-9]+)?' <<<"${event#*\(}" | paste -sd ' ')"
    printf '%.0f %.0f\n' "${numbers[-2]}" "${numbers[-1]}"
  done
}
# point_sum "X Y" D: the point moved by D both ways.
point_sum() { echo "$((${1% *} + $2)) $((${1#* } + $2))"; }

# KWin: where the pointer meets the window, which KWin puts in the middle of its output.
locate_on_kwin() { locate_by_pointer; }
locate_on_kwin_undecorated() { locate_by_pointer; }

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
pointer() {
  if [[ -n $remote_pid ]]; then
    remote_to $(($1 - 1)) "$2"
    remote_to "$1" "$2"
  else
    xdotool mousemove --sync $(($1 - 1)) "$2" mousemove --sync "$1" "$2"
  fi
}

# button_down BUTTON, button_up BUTTON, button_click BUTTON [TIMES]: the button pressed,
# released, or clicked TIMES times 80 ms apart, where the pointer is.
button_down() { if [[ -n $remote_pid ]]; then remote press "$1"; else xdotool mousedown "$1"; fi; }
button_up() { if [[ -n $remote_pid ]]; then remote release "$1"; else xdotool mouseup "$1"; fi; }
button_click() {
  local times=${2:-1} n
  if [[ -z $remote_pid ]]; then
    xdotool click --repeat "$times" --delay 80 "$1"
    return
  fi
  for ((n = 0; n < times; n++)); do
    ((n == 0)) || sleep 0.08
    button_down "$1"
    button_up "$1"
  done
}

# remote COMMAND...: a command to remote_desktop.py, once it has taken it. remote_to X Y: the
# pointer moved to X,Y, or as near as the output lets it; pointer_x and pointer_y follow it.
remote() {
  local answer
  echo "$*" >&"${remote_desktop[1]}"
  read -r -t 60 -u "${remote_desktop[0]}" answer || answer=""
  [[ $answer == "done" ]] || fail "the remote desktop did not take '$*'"
}
remote_to() {
  local x=$1 y=$2
  ((x = x < 0 ? 0 : x >= output_width ? output_width - 1 : x))
  ((y = y < 0 ? 0 : y >= output_height ? output_height - 1 : y))
  remote move $((x - pointer_x)) $((y - pointer_y))
  pointer_x=$x pointer_y=$y
}
park() { pointer $((win_x + win_w / 2)) $((win_y + win_h - 2)); }
# aside: the pointer off the window, in a corner of the output, where its arrow, which the
# compositor draws over whatever it points at, is on no picture of the window.
aside() {
  if ((win_x > 26 || win_y > 26)); then
    pointer 2 2
  else
    pointer $((${screen_size%x*} - 3)) $((${screen_size#*x} - 3))
  fi
}

# grab OUT: the compositor's output as it shows, into OUT: the X screen, in whose corner the
# compositor's window lies, or a headless mutter's monitor, through its screencast.
grab() {
  if [[ -n $remote_pid ]]; then
    remote shoot "$work/$compositor/frame.ppm" && convert "$work/$compositor/frame.ppm" "$1"
  else
    timeout 30 import -window root "$1"
  fi
}

# The close button: its middle, and a spot of its ground left of the middle, clear of its cross
# and of the pointer's arrow, which hangs down and right from the pointer.
close_x() { echo $((win_x + win_w - bar_height / 2)); }
close_y() { echo $((win_y + bar_height / 2)); }
close_ground_is() {
  shot=$work/$compositor/close.png
  grab "$shot" && [[ $(pixel $(($(close_x) - 7)) "$(close_y)") == "$1" ]]
}

# ---- one session -----------------------------------------------------------------------------

start_weston() {
  cat >"$work/weston.ini" <<EOF
[core]
idle-time=0

[shell]
background-color=0xff000000
panel-position=none

[input-method]
path=$weston_keyboard
EOF
  # --debug offers the scene graph to weston-debug.
  "${in_session[@]}" weston --backend=x11-backend.so --width="${screen_size%x*}" \
    --height="${screen_size#*x}" --use-pixman --debug --socket="$socket" \
    --config="$work/weston.ini" </dev/null >"$work/weston/compositor.log" 2>&1 &
  compositor_pid=$!
}

# start_bus: a private session bus, whose address goes into $address.
start_bus() {
  local numbers
  address=""
  exec {numbers}< <(exec dbus-daemon --session --nofork --print-address=3 3>&1 \
    </dev/null >"$work/$compositor/bus.log" 2>&1)
  bus_pid=$!
  read -r -t 30 -u "$numbers" address || true
  exec {numbers}<&-
  [[ -n $address ]] || fail "the session bus named no address"
}

# KWin's configuration is the session's own; for the session without a decoration plugin it says
# to load none, the state in which KWin runs where none is installed.
start_kwin() {
  local kwin options=(--no-lockscreen --no-global-shortcuts)
  kwin=$(command -v kwin_wayland)
  if ! "$kwin" --version >/dev/null 2>&1; then
    mkdir "$work/$compositor/bin"
    cp "$kwin" "$work/$compositor/bin/kwin_wayland"  # without its file capability
    kwin=$work/$compositor/bin/kwin_wayland
  fi
  ! "$kwin" --help 2>/dev/null | grep -q -- --no-kactivities || options+=(--no-kactivities)
  mkdir "$work/$compositor/config"
  [[ $compositor != kwin_undecorated ]] ||
    printf '[org.kde.kdecoration2]\nNoPlugin=true\n' >"$work/$compositor/config/kwinrc"
  start_bus
  "${in_session[@]}" env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS="$address" \
    XDG_CONFIG_HOME="$work/$compositor/config" "$kwin" --x11-display "$DISPLAY" --socket "$socket" \
    --width "${screen_size%x*}" --height "${screen_size#*x}" "${options[@]}" </dev/null \
    >"$work/$compositor/compositor.log" 2>&1 &
  compositor_pid=$!
}
start_kwin_undecorated() { start_kwin; }

start_mutter() {
  local address
  start_bus
  # The size of mutter's window on the X screen, which is its output.
  if mutter --help | grep -q -- --nested; then
    # The size of mutter's window on the X screen, which is its output.
    "${in_session[@]}" DBUS_SESSION_BUS_ADDRESS="$address" \
      MUTTER_DEBUG_DUMMY_MODE_SPECS="$screen_size" \
      mutter --nested --wayland --no-x11 --wayland-display="$socket" \
      </dev/null >"$work/mutter/compositor.log" 2>&1 &
    compositor_pid=$!
    return
  fi
  # A PipeWire of the session's own carries the screencast, and its session manager links the
  # stream that mutter offers to the reader.
  "${in_session[@]}" DBUS_SESSION_BUS_ADDRESS="$address" pipewire </dev/null \
    >"$work/mutter/pipewire.log" 2>&1 &
  pipewire_pid=$!
  wait_until --while "$pipewire_pid" "$patience" test -S "$runtime/pipewire-0" ||
    fail "PipeWire made no socket: $x_why: $(tail -n 5 "$work/mutter/pipewire.log")"
  "${in_session[@]}" DBUS_SESSION_BUS_ADDRESS="$address" wireplumber </dev/null \
    >"$work/mutter/wireplumber.log" 2>&1 &
  wireplumber_pid=$!
  "${in_session[@]}" DBUS_SESSION_BUS_ADDRESS="$address" \
    mutter --headless --virtual-monitor "$screen_size" --wayland --no-x11 \
    --wayland-display="$socket" </dev/null >"$work/mutter/compositor.log" 2>&1 &
  compositor_pid=$!
  local ready=""
  coproc remote_desktop {
    exec "${in_session[@]}" DBUS_SESSION_BUS_ADDRESS="$address" python3 "$here/remote_desktop.py" \
      2>"$work/mutter/remote_desktop.log"
  }
  # shellcheck disable=SC2154  # coproc sets it
  remote_pid=$remote_desktop_PID
  read -r -t 60 -u "${remote_desktop[0]}" ready || true
  [[ $ready == ready ]] ||
    fail "no remote desktop: $(tail -n 5 "$work/mutter/remote_desktop.log")"
}

# remote_home: the remote pointer into the top left corner, where the output stops it, then to
# the middle, where mutter puts the window. Only once the window is up: mutter puts the pointer in
# the middle of its virtual monitor when it has made it, which may come after mutter offers its
# remote desktop.
remote_home() {
  read -r output_width output_height <<<"${screen_size/x/ }"
  remote move $((-2 * output_width)) $((-2 * output_height))
  pointer_x=0 pointer_y=0
  remote_to $((output_width / 2)) $((output_height / 2))
}

# client_shows_x: whether the client area on the screen shows what the window shows on X.
client_shows_x() {
  shot=$work/$compositor/screen.png
  grab "$shot" &&
    client_picture "$shot" "$win_x" $((win_y + bar_height)) "$work/$compositor/client.png" &&
    same_picture "$work/$compositor/client.png" "$on_x"
}

# window_picture OUT: the whole window, title bar included, as the screen shows it, with the box
# that holds the focus painted over.
window_picture() {
  control Text1
  grab "$work/$compositor/screen.png" &&
    convert "$work/$compositor/screen.png" -crop "${win_w}x$win_h+$win_x+$win_y" +repage \
      -fill magenta -draw "rectangle $x,$((y + bar_height)) $((x + w - 1)),$((y + bar_height + h - 1))" \
      "$1"
}
window_unchanged() {
  window_picture "$work/$compositor/now.png" && same_picture "$work/$compositor/now.png" "$1"
}

# count PATTERN: how many lines of the designer's protocol log match the extended PATTERN.
count() { grep -cE -- "$1" "$work/$compositor/designer.log" || true; }
more_than() { (($(count "$2") > $1)); }
readonly move_request=' -> xdg_toplevel[@#][0-9]+\.move\(' key_event=' wl_keyboard[@#][0-9]+\.key\('
# Qt sends show_input_panel after a key release whatever the focus takes; without enable or
# activate first, the compositor shows no keyboard for it.
readonly text_input_on=' -> zwp_text_input_v[0-9]+[@#][0-9]+\.(enable|activate)\('

# drag BUTTON X Y DX DY: a drag with BUTTON from X,Y by DX,DY in six steps. A left drag waits for
# the designer's move request before the pointer moves, as the compositor takes the move only
# while the button is down, and the pointer's way would otherwise go to the window first.
drag() {
  local button=$1 x=$2 y=$3 dx=$4 dy=$5 s moves
  pointer "$x" "$y"
  moves=$(count "$move_request")
  button_down "$button"
  if ((button == 1)) && [[ $compositor != kwin ]]; then
    wait_until --while "$designer_pid" "$patience" more_than "$moves" "$move_request" ||
      fail "no move request on a left press on the title bar: $x_why"
  fi
  for s in 1 2 3 4 5 6; do pointer $((x + dx * s / 6)) $((y + dy * s / 6)); done
  button_up "$button"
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
    -u QT_WAYLAND_DISABLE_WINDOWDECORATION -u DBUS_SESSION_BUS_ADDRESS XDG_SESSION_TYPE=wayland \
    WAYLAND_DEBUG=client "$designer" </dev/null 2>"$log" &
  designer_pid=$!
  toplevel_sent() {
    wayland_request "$log" xdg_toplevel.set_title "\"$title\"" &&
      wayland_request "$log" xdg_toplevel.set_app_id "\"$app_id\""
  }
  wait_until --while "$designer_pid" "$patience" toplevel_sent ||
    fail "no xdg_toplevel with the title '$title' and the app id '$app_id': $x_why"
  [[ -z $remote_pid ]] || remote_home
  [[ $compositor != kwin* ]] || pointer $((${screen_size%x*} / 2)) $((${screen_size#*x} / 2))
  # The bar's height comes from the window's own height, as weston and the pointer's events tell
  # it; mutter is looked at on the screen, so there the bar is taken to be as tall as before.
  wait_until --while "$designer_pid" "$patience" locate ||
    fail "the window is not shown: $x_why"
  if [[ $compositor == weston ]]; then
    # weston 14 goes on after the app id with a comma, weston 16 with a closing quote.
    [[ $toplevel =~ "top-level window '$title' of $app_id"(,|\'|$) ]] ||
      fail "weston shows the toplevel as: $toplevel"
  fi
  [[ $compositor == mutter ]] || bar_height=$((win_h - expected_height))
  if [[ $compositor == kwin ]]; then
    kwin_session
    return
  fi
  ((win_w == expected_width && win_h == expected_height + bar_height && bar_height > 0 &&
    bar_height < 64)) ||
    fail "the window is ${win_w}x$win_h, not the ${expected_width}x$expected_height client" \
      "area under a title bar"
  local place="$win_x $win_y $win_w $win_h" bar_y=$((win_y + bar_height / 2)) x button
  echo "wayland: $compositor: the window is at $place, its title bar $bar_height high"

  step="looking at the client area"
  aside
  wait_until --while "$designer_pid" "$patience" client_shows_x ||
    fail "the client area differs from the window on X ($work/$compositor/client.png): $x_why"
  # A bar of KWin's would lie above the program's, on the screen's black.
  if [[ $compositor == kwin_undecorated ]]; then
    ((win_y > 8)) || fail "the window is at the top of the output, with no room above it"
    [[ $(pixel $((win_x + win_w / 4)) $((win_y - 8))) == 000000 ]] ||
      fail "a title bar above the program's own ($shot)"
  fi

  if [[ $compositor == weston ]]; then
    step="pressing keys in the box that holds the focus"
    local keys
    # The pointer into the output's corner, off the window, where it is on no picture of it, but
    # where weston's X window takes the keys.
    pointer "${outside[@]}"
    aside
    # weston may not have drawn its pointer away from the window yet when X has moved it.
    wait_until --while "$designer_pid" "$patience" client_shows_x ||
      fail "the client area differs from the window on X ($work/$compositor/client.png):" \
        "$x_why"
    window_picture "$work/weston/before.png" || fail "no picture of the window"
    keys=$(count "$key_event")
    xdotool key shift x
    wait_until --while "$designer_pid" "$patience" more_than $((keys + 3)) "$key_event" ||
      fail "the designer did not get the keys: $x_why"
    # The close button lit and unlit again: the designer has handled the keys by then.
    pointer "${outside[@]}"
    pointer "$(close_x)" "$(close_y)"
    wait_until --while "$designer_pid" "$patience" close_ground_is "${colour[line]}" ||
      fail "the close button does not light up under the pointer: $x_why"
    aside
    wait_until --while "$designer_pid" "$patience" window_unchanged "$work/weston/before.png" ||
      fail "keys in the focused box changed the window ($work/weston/now.png): $x_why"
    (($(count "$text_input_on") == 0)) ||
      fail "the designer enabled text input: $(grep -E -- "$text_input_on" "$log" | head -n 1)"
  fi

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
    button_click 1
  done
  for button in 2 3; do
    for x in $((win_x + 2)) "$middle" "$last"; do
      pointer "$x" "$bar_y"
      button_click "$button"
    done
    park
    still_at "$place" "clicks of button $button on the title bar"
  done
  park
  still_at "$place" "clicks along the title bar"
  step="double-clicking the title bar"
  for x in "$last" "$middle" $((win_x + 10)); do
    pointer "$x" "$bar_y"
    button_click 1 2
    park
    still_at "$place" "a double click on the title bar at x=$((x - win_x))"
  done

  local dx=-150 dy=120
  for button in 3 2; do
    step="dragging the title bar with button $button"
    drag "$button" "$middle" "$bar_y" "$dx" "$dy"
    park
    still_at "$place" "a drag with button $button by $dx,$dy"
  done
  step="dragging the title bar"
  drag 1 "$middle" "$bar_y" "$dx" "$dy"
  place="$((win_x + dx)) $((win_y + dy)) $win_w $win_h"
  park
  still_at "$place" "a drag by $dx,$dy"

  step="closing"
  pointer "$(close_x)" "$(close_y)"
  button_click 1
  local status=0
  wait_until "$patience" ended "$designer_pid" || fail "the close button did not end the program"
  wait "$designer_pid" || status=$?
  designer_pid=""
  ((status == 0)) || fail "the program ended with status $status"
  echo "wayland: $compositor: passed"
  stop remote_pid compositor_pid wireplumber_pid pipewire_pid bus_pid
}

# Under KWin: the window is the client area alone, which KWin decorates; a drag on KWin's title
# bar above it moves it.
kwin_session() {
  local place="$win_x $win_y $win_w $win_h" dx=-150 dy=120 ground
  bar_height=0
  echo "wayland: kwin: the window is at $place"
  step="looking at the decoration"
  # Without a decoration plugin KWin asks its clients to draw their own title bars.
  if grep -q 'kwin_decorations: Could not locate decoration plugin "org.kde.breeze"' \
    "$work/kwin/compositor.log"; then
    echo "wayland: skipped: KWin's window decoration (kwin-style-breeze) is not installed"
    exit 77
  fi
  ((win_w == expected_width && win_h == expected_height)) ||
    fail "the window is ${win_w}x$win_h, not the ${expected_width}x$expected_height client area"
  wait_until --while "$designer_pid" "$patience" more_than 0 \
    ' zxdg_toplevel_decoration_v1[@#][0-9]+\.configure\(2\)' ||
    fail "KWin did not decorate the window server-side: $x_why"
  step="looking at the client area"
  aside
  wait_until --while "$designer_pid" "$patience" client_shows_x ||
    fail "the client area differs from the window on X ($work/kwin/client.png): $x_why"
  # KWin's title bar lies above the client area, on the screen's black.
  ground=$(pixel $((win_x + win_w / 4)) $((win_y - 8)))
  [[ $ground != 000000 ]] || fail "nothing above the client area, where KWin's title bar belongs"

  step="dragging KWin's title bar"
  drag 1 $((win_x + win_w / 4)) $((win_y - 8)) "$dx" "$dy"
  park
  still_at "$((win_x + dx)) $((win_y + dy)) $win_w $win_h" "a drag by $dx,$dy"
  (($(count "$move_request") == 0)) || fail "the designer asked to be moved itself"
  stop designer_pid
  echo "wayland: kwin: passed"
  stop compositor_pid bus_pid
}

session weston
session mutter
session kwin_undecorated
session kwin
echo "wayland: passed"
