#!/usr/bin/env bash
# The real designer on a real X server, driven with the real pointer and checked through what it
# draws on the screen.
#
#   end_to_end.sh PATH-TO-vantrel-designer
#
# Starts a private Xvfb (no window manager) on whatever display is free, opens the designer on
# it, and checks that the window opens fixed at its drawn size in the middle of the screen, that
# clicking a skill's title tags and untags it, that a double click on a "+" counts once, that the
# "+" labels all go exactly when the last point is spent, and that Reset brings them back.
#
# Everything is waited for by re-taking the screenshot until the expected pixels appear, within a
# generous limit, so a slow machine only makes the test slower. On failure the step, the reason
# and the screenshots (kept in a directory beside the test) are named in the log.
set -euo pipefail

designer=${1:?usage: end_to_end.sh PATH-TO-vantrel-designer}

readonly screen_width=1280 screen_height=1024
readonly window_width=783 window_height=623
readonly untagged=022006 tagged=005D21
readonly patience=15  # seconds to wait for anything the program should do

# Qt's double-click interval on X without a settings daemon is 400 ms; two clicks further apart
# than this are two single clicks.
readonly past_double_click=1

step="starting"
work=""
xvfb_pid=""
designer_pid=""
shot=""

# ---- reporting and cleaning up ---------------------------------------------------------------

fail() {
  echo "end-to-end: FAILED at step '$step': $*" >&2
  exit 1
}

cleanup() {
  local status=$?
  trap - EXIT
  if [[ -n $designer_pid ]]; then
    kill "$designer_pid" 2>/dev/null || true
    wait "$designer_pid" 2>/dev/null || true
  fi
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  if ((status != 0)); then
    echo "end-to-end: stopped during step '$step' (exit status $status)" >&2
    if [[ -n $work ]]; then
      [[ -n $shot && -e $shot ]] && echo "end-to-end: last screenshot: $shot" >&2
      echo "end-to-end: screenshots and logs kept in $work" >&2
      for log in "$work/designer.log" "$work/xvfb.log"; do
        if [[ -s $log ]]; then
          echo "---- ${log##*/} ----" >&2
          tail -n 40 "$log" >&2
        fi
      done
    fi
  elif [[ -n $work ]]; then
    rm -rf "$work"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# ---- where the controls are ------------------------------------------------------------------

# The window's layout is drawn in twips, 15 to a pixel, each rounded to the nearest pixel.
pixels() { echo $(((2 * $1 + 15) / 30)); }

row() { echo $((1650 + 360 * $1)); }  # the top of a row of the three columns, in twips

readonly stems=(ST PR EN CH IN AG LK)  # the attributes, one a row

# Every control the test touches, as the layout places it: left top width height.
declare -A twips=(
  [BAT]="7680 $(row 0) 2200 315"  # Barter's title
  [PAA]="3600 4290 495 270"       # the Points box
  [RST]="8160 7050 1575 255"      # Reset
)
for r in "${!stems[@]}"; do
  twips[${stems[r]}Ap]="4080 $(row "$r") 255 255"  # "+"
  twips[${stems[r]}Am]="3360 $(row "$r") 255 255"  # "-"
done

# control NAME: sets x y w h, the control's pixel rectangle in the window.
control() {
  local t
  read -r -a t <<<"${twips[$1]}"
  x=$(pixels "${t[0]}") y=$(pixels "${t[1]}") w=$(pixels "${t[2]}") h=$(pixels "${t[3]}")
}

# The window's position on the screen, found once it is open.
win_x=0
win_y=0

# ---- the screen ------------------------------------------------------------------------------

# shoot NAME: a screenshot of the whole screen into $work/NAME.png, which becomes $shot.
shoot() {
  shot="$work/$1.png"
  timeout 30 import -window root "$shot" || fail "could not take a screenshot"
}

# hex_at X Y: the colour of one pixel of the window in $shot, as RRGGBB.
hex_at() {
  local hex
  hex=$(convert "$shot" -format "%[hex:p{$((win_x + $1)),$((win_y + $2))}]" info:)
  echo "${hex:0:6}"
}

# region NAME FORMAT: ImageMagick's FORMAT of the control's rectangle in $shot.
region() {
  control "$1"
  convert "$shot" -crop "${w}x${h}+$((win_x + x))+$((win_y + y))" +repage -format "$2" info:
}

# The colour a control's ground shows just inside its bottom-right corner, clear of its caption
# and of any outline.
ground_of() {
  control "$1"
  hex_at $((x + w - 4)) $((y + h - 3))
}

# A label is drawn when its rectangle holds anything but the background: a hidden one leaves
# nothing but the background behind.
drawn() { [[ $(region "$1" '%k %[hex:p{0,0}]') != "1 $untagged"* ]]; }
blank() { ! drawn "$1"; }

every_plus_drawn() {
  local stem
  for stem in "${stems[@]}"; do drawn "${stem}Ap" || return 1; done
}
every_plus_blank() {
  local stem
  for stem in "${stems[@]}"; do blank "${stem}Ap" || return 1; done
}
every_minus_drawn() {
  local stem
  for stem in "${stems[@]}"; do drawn "${stem}Am" || return 1; done
}

# Which "+" labels are drawn in $shot, for the log.
plus_report() {
  local stem out=""
  for stem in "${stems[@]}"; do
    if drawn "${stem}Ap"; then out+=" ${stem}Ap:drawn"; else out+=" ${stem}Ap:blank"; fi
  done
  echo "${out# }"
}

# The checks below leave in $seen what they last found, for the log when a wait runs out.
seen=""

ground_is() {
  local now
  now=$(ground_of "$1")
  seen="$1's ground is #$now"
  [[ $now == "$2" ]]
}

plus_labels() {  # plus_labels drawn|blank
  seen=$(plus_report)
  "every_plus_$1"
}

points_look() { region PAA '%#'; }
points_differ_from() {
  seen="the Points box looks as it did; $(plus_report)"
  every_plus_blank && seen+="; the points ran out early"
  [[ $(points_look) != "$1" ]]
}
points_look_like() {
  seen="the Points box looks different"
  [[ $(points_look) == "$1" ]]
}

# until_shown WHAT CHECK...: re-takes the screenshot until CHECK holds, for up to $patience s.
until_shown() {
  local what=$1
  shift
  local deadline=$((SECONDS + patience)) name
  shots=$((shots + 1))
  name=$(printf '%02d-%s' "$shots" "${step//[^A-Za-z0-9]/-}")
  seen=""
  while :; do
    shoot "$name"
    "$@" && return 0
    ((SECONDS < deadline)) || fail "$what did not happen within $patience s${seen:+ ($seen)}"
    sleep 0.2
  done
}
shots=0

# ---- the pointer -----------------------------------------------------------------------------

# Moves the pointer onto the middle of a control, in screen coordinates.
point_at() {
  control "$1"
  xdotool mousemove --sync $((win_x + x + (w - 1) / 2)) $((win_y + y + (h - 1) / 2))
}

click() {
  point_at "$1"
  xdotool click 1
  park
}

double_click() {
  point_at "$1"
  xdotool click --repeat 2 --delay 80 1
  park
}

# Puts the pointer on plain background, where no tooltip opens and nothing covers the controls.
park() { xdotool mousemove --sync $((win_x + 300)) $((win_y + 400)); }

pause_past_double_click() { sleep "$past_double_click"; }

# ---- the X server and the program ------------------------------------------------------------

step="checking the tools"
[[ -x $designer ]] || fail "no program at $designer"
for tool in Xvfb xdotool xwininfo xprop import convert timeout; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

work=$(mktemp -d "$PWD/end_to_end.XXXXXX")
mkdir -m 700 "$work/runtime"

step="starting Xvfb"
# Xvfb writes its display number to the file once it accepts connections.
: >"$work/display"
Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -noreset -nolisten tcp \
  3>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
deadline=$((SECONDS + 30))
until IFS= read -r display <"$work/display" && [[ $display =~ ^[0-9]+$ ]]; do
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb exited"
  ((SECONDS < deadline)) || fail "Xvfb named no display within 30 s"
  sleep 0.1
done
export DISPLAY=":$display"
unset XAUTHORITY
echo "end-to-end: Xvfb on $DISPLAY"

step="starting the designer"
# Nothing from the caller's desktop may scale or restyle the window.
env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_AUTO_SCREEN_SCALE_FACTOR \
  -u QT_ENABLE_HIGHDPI_SCALING -u QT_FONT_DPI -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME \
  QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
  "$designer" </dev/null >"$work/designer.log" 2>&1 &
designer_pid=$!

step="waiting for the window"
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Vantrel Character Designer$' |
  head -n 1) || true
[[ -n $window ]] || {
  kill -0 "$designer_pid" 2>/dev/null || fail "the designer exited before showing its window"
  fail "no visible window titled 'Vantrel Character Designer' within 30 s"
}
echo "end-to-end: window $window"

# ---- the window ------------------------------------------------------------------------------

step="checking the window's size and position"
# geometry: sets gx gy gw gh, the window's client area on the screen.
geometry() {
  local info
  info=$(xwininfo -id "$window")
  gx=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  gy=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  gw=$(sed -n 's/^ *Width: *//p' <<<"$info")
  gh=$(sed -n 's/^ *Height: *//p' <<<"$info")
}
# Centred: twice the left edge is the screen's width less the window's, give or take a pixel
# each way for the halving.
placed_as_drawn() {
  geometry
  ((gw == window_width && gh == window_height)) &&
    ((2 * gx >= screen_width - window_width - 2 && 2 * gx <= screen_width - window_width + 2)) &&
    ((2 * gy >= screen_height - window_height - 2 && 2 * gy <= screen_height - window_height + 2))
}
deadline=$((SECONDS + patience))
until placed_as_drawn; do
  ((SECONDS < deadline)) || fail "the window is ${gw}x${gh} at $gx,$gy; expected" \
    "${window_width}x${window_height} centred on the ${screen_width}x${screen_height} screen" \
    "(at $(((screen_width - window_width) / 2)),$(((screen_height - window_height) / 2)) ±1)"
  sleep 0.2
done
win_x=$gx
win_y=$gy
echo "end-to-end: the window is ${gw}x${gh} at $gx,$gy"

step="checking the window's hints"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
for size in minimum maximum; do
  grep -q "$size size: $window_width by $window_height" <<<"$hints" ||
    fail "the window does not ask for a fixed ${window_width}x${window_height} ($size size):" \
      "$hints"
done
icon=$(xprop -id "$window" _NET_WM_ICON)
for size in 16 32; do
  grep -q "Icon ($size x $size)" <<<"$icon" ||
    fail "the window offers no ${size}x${size} icon: ${icon:0:200}"
done

step="waiting for the window to be drawn"
opened() { ground_is RST "$tagged" && ground_is BAT "$untagged" && plus_labels drawn; }
until_shown "the opened window (Reset's ground $tagged, Barter's $untagged, every '+' drawn)" \
  opened
points_at_start=$(points_look)

# ---- tagging a skill -------------------------------------------------------------------------

step="tagging Barter"
click BAT
until_shown "Barter's title turning $tagged" ground_is BAT "$tagged"

step="untagging Barter"
pause_past_double_click
click BAT
until_shown "Barter's title turning back to $untagged" ground_is BAT "$untagged"

# ---- spending the points ---------------------------------------------------------------------

# Points start at 5. Each double click below must spend exactly one: after two double clicks and
# two single clicks one point is left and every "+" is still there. Had a double click counted
# twice, the points would be gone by now and the "+" labels with them.
for n in 1 2; do
  step="double click $n on Strength's +"
  pause_past_double_click
  shoot "before-double-click-$n"
  before=$(points_look)
  double_click STAp
  until_shown "the Points box changing" points_differ_from "$before"
done
for n in 1 2; do
  step="single click $n on Perception's +"
  pause_past_double_click
  shoot "before-single-click-$n"
  before=$(points_look)
  click PRAp
  until_shown "the Points box changing" points_differ_from "$before"
done

step="checking one point is left"
pause_past_double_click  # time for a double click's second press to do its damage, if it does
shoot "one-point-left"
every_plus_drawn || fail "with one point left every '+' should be drawn: $(plus_report)"

step="spending the last point"
click PRAp
until_shown "every '+' vanishing with the last point" plus_labels blank
every_minus_drawn || fail "a '-' vanished along with the '+' labels"

# ---- starting again --------------------------------------------------------------------------

step="resetting"
pause_past_double_click
click RST
until_shown "every '+' coming back after Reset" plus_labels drawn
until_shown "the Points box showing the starting points again" points_look_like "$points_at_start"

step="checking the designer is still running"
kill -0 "$designer_pid" 2>/dev/null || fail "the designer exited"

step="done"
echo "end-to-end: passed"
