#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# The real designer on a real X server, driven with the real pointer and checked through what it
# draws on the screen.
#
#   end_to_end.sh PATH-TO-vantrel-designer
#
# The controls' places come from the layout_table tool that VANTREL_LAYOUT_TABLE names (CTest
# names it), or else the one built beside the program. Exits 77 (skipped) where Xvfb, openbox,
# fluxbox, xdotool, x11-utils, xrdb or xrandr (x11-xserver-utils) or ImageMagick is missing.
#
# First, on a private Xvfb without a window manager: the window opens fixed at its drawn size in
# the middle of the screen and keeps that size when another program asks it to grow; clicking a
# skill's title tags and untags it, a double click on a "+" counts once, the "+" labels all go
# exactly when the last point is spent, and Reset brings them back. When another program destroys
# its window, the program ends with status 0, as when the window is closed.
#
# Then with the desktop's font DPI (Xft.dpi) at 72, where the window must look as at the default
# 96, and at 144, where Qt draws it half as large again, its text with it.
#
# Then under openbox, on screens of 1920x1080, 1024x768 and 800x600: the whole frame, title bar
# included, sits in the middle of the screen's available area (openbox keeps margins free on every
# side but the right, so that the area is not the screen), and where the frame is taller or wider
# than the area it starts at the area's top or left edge, so that the title bar is on the screen.
# In every session the window asks for its fixed size and offers the window manager no resizing,
# minimising or maximising.
#
# Then on one screen split into two monitors, a smaller one at the top-left corner and the primary
# one beside it, with no window manager and under openbox: the window opens in the middle of the
# primary monitor. Under openbox, moved onto the other monitor, it stays where it was put.
#
# Last under fluxbox, which maximises a window from its window menu whatever its size hints say:
# the window gets its own size back where it was, and shows what it showed before.
#
# Everything is waited for, by re-taking the screenshot until the expected pixels appear or by
# asking the X server again, within a generous limit, so a slow machine only makes the test
# slower. The one pause is before a click on the control clicked last, which waits out the
# double-click interval. On failure the step, the reason and the screenshots and logs (kept in a
# directory beside the test) are named in the log.
set -euo pipefail
# shellcheck source=../../scripts/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x_session.sh"

designer=${1:?usage: end_to_end.sh PATH-TO-vantrel-designer}

# The window's size and the two grounds that pixels are checked against are the test's own copy,
# not the layout table's: they are what the program is checked against.
readonly expected_width=783 expected_height=623
readonly untagged=022006 tagged=005D21
readonly plain_screen=1280x1024                    # the session without a window manager
readonly managed_screens=(1920x1080 1024x768 800x600)  # the sessions under openbox
readonly patience=15  # seconds to wait for anything the program should do

step="starting"
work=""
session=""  # the directory of the running session's logs and screenshots
wm_pid=""  # the window manager's
designer_pid=""
shot=""

# ---- reporting and cleaning up ---------------------------------------------------------------

fail() {
  echo "end-to-end: FAILED at step '$step': $*" >&2
  exit 1
}

if tool=$(missing_tool Xvfb openbox fluxbox fluxbox-remote xdotool xwininfo xprop xrdb xrandr \
  import convert); then
  echo "end-to-end: skipped: $tool is not installed"
  exit 77
fi

end_session() { stop designer_pid wm_pid xvfb_pid; }

cleanup() {
  local status=$?
  trap - EXIT
  end_session
  if ((status != 0)); then
    echo "end-to-end: stopped during step '$step' (exit status $status)" >&2
    if [[ -n $work ]]; then
      [[ -n $shot && -e $shot ]] && echo "end-to-end: last screenshot: $shot" >&2
      echo "end-to-end: screenshots and logs kept in $work" >&2
      for log in "$session"/{designer,wm,xvfb}.log; do
        if [[ -s $log ]]; then
          echo "---- ${log#"$work"/} ----" >&2
          tail -n 40 "$log" >&2
        fi
      done
    fi
  elif [[ -n $work ]]; then
    rm -rf "$work"
  fi
  exit "$status"
}
clean_up_with cleanup

step="reading the layout"
[[ -x $designer ]] || fail "no program at $designer"
load_layout "$designer" || fail "$x_why"
mapfile -t plus < <(controls_clicked_to increase)
mapfile -t minus < <(controls_clicked_to decrease)

# ---- what the window shows -------------------------------------------------------------------

# shoot_named NAME: a picture of the window into $session/NAME.png, which becomes $shot.
shoot_named() { shoot "$session/$1.png" || fail "could not take a screenshot"; }

# A label is drawn when its rectangle holds anything but the background: a hidden one leaves
# nothing but the background behind.
drawn() { [[ $(picture_of "$1" '%k %[hex:p{0,0}]') != "1 $untagged"* ]]; }
blank() { ! drawn "$1"; }

# all_are drawn|blank NAME...: whether every one of the labels is drawn, or blank.
all_are() {
  local look=$1 name
  shift
  for name; do "$look" "$name" || return 1; done
}
every_plus_drawn() { all_are drawn "${plus[@]}"; }
every_plus_blank() { all_are blank "${plus[@]}"; }
every_minus_drawn() { all_are drawn "${minus[@]}"; }

# Which "+" labels are drawn in $shot, for the log.
plus_report() {
  local name out=""
  for name in "${plus[@]}"; do
    if drawn "$name"; then out+=" $name:drawn"; else out+=" $name:blank"; fi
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

points_look() { picture_of PAA '%#'; }
points_differ_from() {
  seen="the Points box looks as it did; $(plus_report)"
  every_plus_blank && seen+="; the points ran out early"
  [[ $(points_look) != "$1" ]]
}
points_look_like() {
  seen="the Points box looks different"
  [[ $(points_look) == "$1" ]]
}

# until_true WHAT CHECK...: runs CHECK until it holds, for up to $patience s.
until_true() {
  local what=$1
  shift
  seen=""
  wait_until "$patience" "$@" || fail "$what did not happen within $patience s${seen:+ ($seen)}"
}

# until_shown WHAT CHECK...: re-takes the screenshot until CHECK holds, for up to $patience s.
until_shown() {
  local what=$1 name
  shift
  shots=$((shots + 1))
  name=$(printf '%02d-%s' "$shots" "${step//[^A-Za-z0-9]/-}")
  until_true "$what" shoot_and_check "$name" "$@"
}
shoot_and_check() {
  shoot_named "$1"
  shift
  "$@"
}
shots=0

# ---- the X server, the window manager and the program ----------------------------------------

# start_session NAME WIDTHxHEIGHT: a private Xvfb with one screen of that size, on whatever display
# is free; the session's logs and screenshots go to $work/NAME.
start_session() {
  session="$work/$1"
  mkdir -p "$session"
  screen_width=${2%x*}
  screen_height=${2#*x}
  step="starting Xvfb ($2)"
  start_xvfb "$2" "$session/xvfb.log" || fail "$x_why"
  echo "end-to-end: $1 on $DISPLAY"
}

# The margins openbox keeps free at the screen's edges, which leaves the available area (the work
# area) smaller than the screen and off its middle.
readonly margin_top=24 margin_bottom=8 margin_left=8 margin_right=0

# openbox with a configuration of the test's own; nothing comes from the caller's home.
start_openbox() {
  step="starting openbox"
  cat >"$work/rc.xml" <<RC
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <placement><policy>Smart</policy><center>no</center></placement>
  <margins>
    <top>$margin_top</top><bottom>$margin_bottom</bottom>
    <left>$margin_left</left><right>$margin_right</right>
  </margins>
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout></theme>
  <desktops><number>1</number></desktops>
</openbox_config>
RC
  "${private_home[@]}" openbox --sm-disable --config-file "$work/rc.xml" \
    </dev/null >"$session/wm.log" 2>&1 &
  wm_pid=$!
  until_true "openbox managing the screen, with the work area its margins leave" openbox_ready
}
openbox_ready() {
  managing || return 1
  area
  seen="the work area is ${aw}x${ah} at $ax,$ay"
  ((ax == margin_left && ay == margin_top && aw == screen_width - margin_left - margin_right &&
    ah == screen_height - margin_top - margin_bottom))
}

# managing: whether the window manager has taken over the screen; fails the test where it exited.
managing() {
  ended "$wm_pid" && fail "the window manager exited"
  seen="the root window names no window manager yet"
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

# fluxbox with an init file of the test's own, which lets fluxbox-remote drive it. Where the home
# has no ~/.fluxbox, fluxbox sets one up with its defaults, over the init file it is given.
start_fluxbox() {
  step="starting fluxbox"
  mkdir -p "$work/home/.fluxbox"
  echo "session.screen0.allowRemoteActions: true" >"$work/fluxbox-init"
  "${private_home[@]}" fluxbox -rc "$work/fluxbox-init" </dev/null >"$session/wm.log" 2>&1 &
  wm_pid=$!
  until_true "fluxbox managing the screen" managing
}

# area: sets ax ay aw ah, the available area the window manager names for the first desktop.
area() {
  local -a a
  read -r -a a <<<"$(xprop -root _NET_WORKAREA | sed -n 's/^[^=]*= //p' | tr -d ,)"
  ax=${a[0]:-} ay=${a[1]:-} aw=${a[2]:-} ah=${a[3]:-}
}

# start_designer: opens the program and waits for its window, which becomes $window.
start_designer() {
  step="starting the designer"
  "${plain_qt[@]}" "${private_home[@]}" "$designer" </dev/null >"$session/designer.log" 2>&1 &
  designer_pid=$!

  step="waiting for the window"
  find_window "$designer_pid" 30 || fail "$x_why"
  echo "end-to-end: window $window"
}

work=$(mktemp -d "$PWD/end_to_end.XXXXXX")
mkdir -p -m 700 "$work/home/runtime"
# The programs' home, settings, caches and runtime files, all in the scratch directory.
readonly private_home=(env HOME="$work/home" XDG_CONFIG_HOME="$work/home/config"
  XDG_CACHE_HOME="$work/home/cache" XDG_DATA_HOME="$work/home/data"
  XDG_RUNTIME_DIR="$work/home/runtime")

# ---- the window ------------------------------------------------------------------------------

# geometry: sets gx gy gw gh, the window's client area on the screen.
geometry() {
  local info
  info=$(xwininfo -id "$window")
  gx=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  gy=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  gw=$(sed -n 's/^ *Width: *//p' <<<"$info")
  gh=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# frame_geometry: sets fx fy fw fh, the outer rectangle of what the window manager put on the
# screen around the window: the window's ancestor that is a child of the root, borders included.
# Without a window manager that is the window itself.
frame_geometry() {
  local id=$window tree info border
  while tree=$(xwininfo -tree -id "$id") && ! grep -q '^ *Parent window id: .*(the root window)' \
    <<<"$tree"; do
    id=$(sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$tree")
  done
  info=$(xwininfo -id "$id")
  border=$(sed -n 's/^ *Border width: *//p' <<<"$info")
  fx=$(($(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info") - border))
  fy=$(($(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info") - border))
  fw=$(($(sed -n 's/^ *Width: *//p' <<<"$info") + 2 * border))
  fh=$(($(sed -n 's/^ *Height: *//p' <<<"$info") + 2 * border))
}

# centred START LENGTH POSITION SIZE: whether the span of SIZE at POSITION lies in the middle of
# the span of LENGTH at START (twice the gap before it is the room left over, give or take a
# pixel each way for the halving), or, where it is longer, starts at START.
centred() {
  local start=$1 length=$2 position=$3 size=$4
  if ((size > length)); then
    ((position == start))
  else
    ((2 * (position - start) >= length - size - 2 && 2 * (position - start) <= length - size + 2))
  fi
}

check_hints() {
  step="checking the window's hints (${session##*/})"
  local hints icon motif
  hints=$(xprop -id "$window" WM_NORMAL_HINTS)
  for size in minimum maximum; do
    grep -q "$size size: $expected_width by $expected_height" <<<"$hints" ||
      fail "the window does not ask for a fixed ${expected_width}x${expected_height}" \
        "($size size): $hints"
  done
  icon=$(xprop -id "$window" _NET_WM_ICON)
  for size in 16 32; do
    grep -q "Icon ($size x $size)" <<<"$icon" ||
      fail "the window offers no ${size}x${size} icon: ${icon:0:200}"
  done

  # The Motif hints: flags, functions, decorations. Each row is a field, a bit, whether the bit
  # must be set, and what the bit offers.
  motif=$(xprop -id "$window" _MOTIF_WM_HINTS)
  local -a field
  read -r -a field <<<"$(sed -n 's/^_MOTIF_WM_HINTS([^)]*) = //p' <<<"$motif" | tr -d ,)"
  ((${#field[@]} >= 3)) || fail "the window sets no Motif hints: $motif"
  local index bit want what
  while read -r index bit want what; do
    if (((field[index] & bit) != 0)); then
      [[ $want == set ]] || fail "the Motif hints offer $what: $motif"
    else
      [[ $want == clear ]] || fail "the Motif hints do not offer $what: $motif"
    fi
  done <<'ROWS'
0 0x01 set   a list of functions (rather than leaving them to the window manager)
0 0x02 set   a list of decorations
1 0x01 clear every function
1 0x02 clear resizing
1 0x04 set   moving
1 0x08 clear minimising
1 0x10 clear maximising
1 0x20 set   closing
2 0x01 clear every decoration
2 0x02 set   a border
2 0x04 clear resize handles
2 0x08 set   a title bar
2 0x10 set   the window menu
2 0x20 clear a minimise button
2 0x40 clear a maximise button
ROWS
}

# ---- without a window manager ----------------------------------------------------------------

start_session no-window-manager "$plain_screen"
start_designer

step="checking the window's size and position"
placed_as_drawn() {
  geometry
  seen="the window is ${gw}x${gh} at $gx,$gy"
  ((gw == expected_width && gh == expected_height)) &&
    centred 0 "$screen_width" "$gx" "$gw" && centred 0 "$screen_height" "$gy" "$gh"
}
until_true "the window showing at ${expected_width}x${expected_height} in the middle of the\
 ${screen_width}x${screen_height} screen" placed_as_drawn
win_x=$gx
win_y=$gy
echo "end-to-end: the window is ${gw}x${gh} at $gx,$gy"

check_hints

# With no window manager to refuse it, the X server grows the window at once; the window must
# shrink itself back.
step="asking the window from outside to grow to 2000x2000"
xdotool windowsize "$window" 2000 2000
as_drawn_where_it_was() {
  geometry
  seen="the window is ${gw}x${gh} at $gx,$gy"
  ((gw == expected_width && gh == expected_height && gx == win_x && gy == win_y))
}
until_true "the window going back to ${expected_width}x${expected_height} at $win_x,$win_y" \
  as_drawn_where_it_was

step="waiting for the window to be drawn"
opened() { ground_is RST "$tagged" && ground_is BAT "$untagged" && plus_labels drawn; }
until_shown "the opened window (Reset's ground $tagged, Barter's $untagged, every '+' drawn)" \
  opened
points_at_start=$(points_look)
# Captions and a value as drawn at the X server's default font DPI, for the runs at other DPIs.
readonly dpi_probes=(Label1 Label8 UNT RST STA)
captions_look() {
  local name
  for name in "${dpi_probes[@]}"; do picture_of "$name" '%#'; done
}
captions_at_96_dpi=$(captions_look)
# ink NAME NUM DEN: the width and height of what the control shows in $shot, as "W H", with the
# window drawn at NUM/DEN device pixels to each pixel of the layout.
ink() {
  control "$1"
  convert "$shot" -crop "$(($w * $2 / $3))x$(($h * $2 / $3))+$(($x * $2 / $3))+$(($y * $2 / $3))" \
    +repage -trim -format '%w %h' info:
}
read -r strength_width strength_height <<<"$(ink Label1 1 1)"
strength_at_start=$(picture_of STA '%#')
[[ $strength_at_start == $(picture_of PRA '%#') ]] ||
  fail "Strength's and Perception's boxes look different, though both show the same value"

# ---- tagging a skill -------------------------------------------------------------------------

step="tagging Barter"
click BAT
until_shown "Barter's title turning $tagged" ground_is BAT "$tagged"

step="untagging Barter"
click BAT
until_shown "Barter's title turning back to $untagged" ground_is BAT "$untagged"

# ---- spending the points ---------------------------------------------------------------------

# Points start at 5 and every attribute at 5. Each double click below must raise Strength by
# exactly one: after two double clicks on Strength's "+" and two single clicks on Perception's,
# both are at 7, one point is left and every "+" is still there. Had a double click counted twice,
# Strength would be ahead of Perception, or the points gone and the "+" labels with them.
for n in 1 2; do
  step="double click $n on Strength's +"
  shoot_named "before-double-click-$n"
  before=$(points_look)
  double_click STAp
  until_shown "the Points box changing" points_differ_from "$before"
done
for n in 1 2; do
  step="single click $n on Perception's +"
  shoot_named "before-single-click-$n"
  before=$(points_look)
  click PRAp
  until_shown "the Points box changing" points_differ_from "$before"
done

step="checking one point is left"
# Boxes that show one value look alike. Strength's box changed and looking like Perception's
# means both rose by two; a double click counted twice would leave Strength ahead for good.
raised_alike() {
  local strength perception
  strength=$(picture_of STA '%#')
  perception=$(picture_of PRA '%#')
  seen="Strength's box looks"
  [[ $strength == "$strength_at_start" ]] && seen+=" as at the start," || seen+=" raised,"
  [[ $strength == "$perception" ]] && seen+=" like" || seen+=" unlike"
  seen+=" Perception's; $(plus_report)"
  [[ $strength != "$strength_at_start" && $strength == "$perception" ]] && every_plus_drawn
}
until_shown "Strength and Perception both at 7, with one point left and every '+' drawn" \
  raised_alike

step="spending the last point"
click PRAp
until_shown "every '+' vanishing with the last point" plus_labels blank
every_minus_drawn || fail "a '-' vanished along with the '+' labels"

# ---- starting again --------------------------------------------------------------------------

step="resetting"
click RST
until_shown "every '+' coming back after Reset" plus_labels drawn
until_shown "the Points box showing the starting points again" points_look_like "$points_at_start"

step="checking the designer is still running"
kill -0 "$designer_pid" 2>/dev/null || fail "the designer exited"

step="checking the window kept its size and place through the clicks"
as_drawn_where_it_was ||
  fail "$seen; expected ${expected_width}x${expected_height} at $win_x,$win_y"

# Qt's X platform takes no notice of another program destroying its window.
step="destroying the window from outside"
xdotool windowclose "$window"
until_true "the designer ending" ended "$designer_pid"
status=0
wait "$designer_pid" || status=$?
designer_pid=""
((status == 0)) || fail "the designer ended with status $status"
end_session

# ---- at other font DPIs ----------------------------------------------------------------------

# At 72 dpi the window is drawn exactly as at 96. At 144 Qt draws the whole window at one and a
# half device pixels to a pixel of the layout, the text with it.
captions_as_at_96_dpi() {
  seen="the captions differ from those drawn at 96 dpi"
  [[ $(captions_look) == "$captions_at_96_dpi" ]]
}
drawn_half_again_as_large() {  # 783 x 1.5 = 1174.5, drawn as 1175
  geometry
  seen="the window is ${gw}x$gh"
  ((2 * gw == 3 * expected_width + 1 && 2 * gh == 3 * expected_height + 1))
}
strength_scaled_by_half_again() {
  local width height
  read -r width height <<<"$(ink Label1 3 2)"
  seen="\"Strength\" is ${width}x$height, at 96 dpi ${strength_width}x$strength_height"
  ((2 * width >= 3 * strength_width - 4 && 2 * width <= 3 * strength_width + 4 &&
    2 * height >= 3 * strength_height - 4 && 2 * height <= 3 * strength_height + 4))
}
for dpi in 72 144; do
  start_session "xft-dpi-$dpi" "$plain_screen"
  step="setting Xft.dpi to $dpi"
  echo "Xft.dpi: $dpi" | xrdb -merge - || fail "xrdb could not set Xft.dpi"
  start_designer
  xdotool mousemove --sync 0 0  # off the window, where it opens no tooltip
  step="comparing the text at $dpi dpi with that at 96"
  if ((dpi == 72)); then
    until_shown "the captions drawn as at 96 dpi" captions_as_at_96_dpi
  else
    until_true "the window drawn at ${expected_width}x${expected_height} times 1.5" \
      drawn_half_again_as_large
    until_shown "\"Strength\" one and a half times as large as at 96 dpi" \
      strength_scaled_by_half_again
  fi
  end_session
done

# ---- under openbox ---------------------------------------------------------------------------

# The frame is the window manager's, so only its place is checked against the area ax ay aw ah:
# its size comes from the theme. Without a window manager the frame is the window itself.
at_size() {
  geometry
  frame_geometry
  seen="the window is ${gw}x${gh} at $gx,$gy in a frame of ${fw}x${fh} at $fx,$fy"
  ((gw == expected_width && gh == expected_height))
}
framed() { at_size && ((fw > gw && fh > gh)); }
in_the_middle() { centred "$ax" "$aw" "$fx" "$fw" && centred "$ay" "$ah" "$fy" "$fh"; }
frame_in_the_middle() { at_size && in_the_middle; }
framed_in_the_middle() { framed && in_the_middle; }

for screen in "${managed_screens[@]}"; do
  start_session "openbox-$screen" "$screen"
  start_openbox
  start_designer

  step="checking the framed window's place on the $screen screen"
  until_true "the frame centred on the ${aw}x${ah} area at $ax,$ay (or at its top or left edge\
 where the frame is taller or wider)" framed_in_the_middle
  echo "end-to-end: $seen"
  check_hints
  step="checking the framed window stayed in its place on the $screen screen"
  framed_in_the_middle || fail "$seen"
  end_session
done

# ---- on two monitors -------------------------------------------------------------------------

# One screen split into two monitors: a smaller one at the screen's top-left corner, where Qt puts
# a window that has no place yet, and the primary one beside it. Where there is more than one
# monitor, Qt takes a monitor's available area to be all of it, since the window manager's work
# area is one rectangle over them all; so the window belongs in the middle of the whole primary
# monitor. Each monitor is given as width, height, x and y.
readonly split_screen=3200x1080
readonly side_monitor=(1366 768 0 0) primary_monitor=(1834 1080 1366 0)
readonly moved_to=(100 100)  # where the window is moved to, on the side monitor

# as_xrandr_monitor WIDTH HEIGHT X Y: the geometry for xrandr --setmonitor, the millimetres those
# of 96 dpi.
as_xrandr_monitor() { echo "$1/$(($1 * 254 / 960))x$2/$(($2 * 254 / 960))+$3+$4"; }

split_into_monitors() {
  step="splitting the screen into two monitors"
  local output
  output=$(xrandr | awk '/ connected/ { print $1; exit }')
  xrandr --setmonitor side "$(as_xrandr_monitor "${side_monitor[@]}")" none ||
    fail "xrandr could not add the side monitor"
  # A leading '*' makes the monitor the primary one.
  xrandr --setmonitor '*primary' "$(as_xrandr_monitor "${primary_monitor[@]}")" "$output" ||
    fail "xrandr could not add the primary monitor"
} >/dev/null  # xrandr tells what it does

window_at() {
  geometry
  seen="the window is at $gx,$gy"
  ((gx == $1 && gy == $2))
}

for manager in none openbox; do
  start_session "two-monitors-$manager" "$split_screen"
  split_into_monitors
  placed=frame_in_the_middle
  if [[ $manager == openbox ]]; then
    start_openbox
    placed=framed_in_the_middle
  fi
  start_designer

  step="checking the window's place on the primary monitor (window manager: $manager)"
  read -r aw ah ax ay <<<"${primary_monitor[*]}"
  until_true "the frame centred on the primary monitor, ${aw}x${ah} at $ax,$ay" "$placed"
  echo "end-to-end: $seen"

  if [[ $manager == openbox ]]; then
    # Clicking the moved window has it handle input, paint and tell the window manager again.
    step="moving the window onto the side monitor"
    xdotool windowmove "$window" "${moved_to[@]}"
    until_true "the window moving to ${moved_to[0]},${moved_to[1]}" window_at "${moved_to[@]}"
    click BAT
    until_shown "Barter's title turning $tagged on the moved window" ground_is BAT "$tagged"
    window_at "${moved_to[@]}" || fail "the window did not stay where it was put: $seen"
  fi
  end_session
done

# ---- under fluxbox ---------------------------------------------------------------------------

# window_look: a fingerprint of all of the window in $shot but the box that holds the focus, where
# the caret blinks.
window_look() {
  control Text1
  convert "$shot" -fill black -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" \
    -format '%#' info:
}

start_session fluxbox "$plain_screen"
start_fluxbox
start_designer
xdotool mousemove --sync 0 0  # off the window, where it opens no tooltip

# fluxbox-remote leaves the command on the root window, and fluxbox takes it off as it reads it
# and carries out one command before it reads the next. So once fluxbox has taken a command that
# changes nothing, it is done with everything asked of it before.
taken() {
  seen="the command is still on the root window"
  ! xprop -root _FLUXBOX_ACTION | grep -q =
}
fluxbox_do() {
  fluxbox-remote "$1"
  until_true "fluxbox taking the command $1" taken
}
fluxbox_caught_up() { fluxbox_do "Workspace 1"; }

step="waiting for the framed window to be drawn under fluxbox"
until_true "the window framed at ${expected_width}x${expected_height}" framed
until_shown "the opened window" opened
# The window has asked to be placed by the time it has answered a click.
click BAT
until_shown "Barter's title turning $tagged" ground_is BAT "$tagged"
look_before=$(window_look)
xdotool windowactivate --sync "$window"
fluxbox_caught_up
at_size
win_x=$gx
win_y=$gy
frame_w=$((fw - gw)) frame_h=$((fh - gh))
echo "end-to-end: $seen"

step="maximising the window from fluxbox's window menu"
fluxbox_do Maximize
fluxbox_caught_up
# fluxbox puts the window back where it last asked to be placed, which may not be where fluxbox
# had put it: it does not always follow the window's first request to have its frame centred. The
# two places are less than the frame's own width and height apart; the top-left corner, where the
# window stood maximised, is much further.
back_where_it_was() {
  at_size && ((gx - win_x <= frame_w && win_x - gx <= frame_w && gy - win_y <= frame_h &&
    win_y - gy <= frame_h))
}
until_true "the window back at ${expected_width}x${expected_height} near $win_x,$win_y" \
  back_where_it_was
looks_as_before() {
  seen="the window looks different"
  [[ $(window_look) == "$look_before" ]]
}
until_shown "the window showing what it showed before, every pixel of it" looks_as_before
end_session

step="done"
echo "end-to-end: passed"
