#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# Where the real designer opens, against a plain Qt window started in the same environment: the
# designer must open wherever the plain window opens, on the same platform, and where nothing can
# open it must end with status 1 and one line on standard error naming what is missing, where Qt
# alone aborts with several lines.
#
#   platforms.sh PATH-TO-vantrel-designer PATH-TO-plain_window
#
# Starts a private Xvfb and a private weston (its headless backend), and runs both programs in
# each environment of the table below, built from nothing (env -i) but PATH, a fresh HOME, the
# runtime directory and what the row sets. Which platform a program opened on is seen from
# outside: a visible window with its caption on the Xvfb, its caption sent as a Wayland toplevel's
# title (WAYLAND_DEBUG=client writes the requests to its standard error), or Qt's offscreen plugin
# mapped into a process that keeps running. Where both open, the designer must write to standard
# error just what the plain window writes: Qt's own warnings, such as those of a platform that
# did not start, passed on as Qt prints them. Last, on X displays of 15 and 8 bits a pixel, the
# designer must open where Qt can draw, and else say so in one line and end with status 1.
# Exits 77 (skipped) where Xvfb, weston, Qt's Wayland plugin or xdotool is missing.
set -euo pipefail
# shellcheck source=../../scripts/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x_session.sh"

designer=${1:?usage: platforms.sh PATH-TO-vantrel-designer PATH-TO-plain_window}
plain=${2:?usage: platforms.sh PATH-TO-vantrel-designer PATH-TO-plain_window}
readonly patience=60  # seconds to wait for a program to open or end

if tool=$(missing_tool Xvfb weston xdotool "$qt_wayland_plugin"); then
  echo "platforms: skipped: $tool is not installed"
  exit 77
fi

weston_pid=""
program_pid=""
work=$(mktemp -d "${TMPDIR:-/tmp}/platforms.XXXXXX")
failures=0
cleanup() {
  local status=$?
  trap - EXIT
  stop program_pid weston_pid xvfb_pid
  release_quiet_displays
  if ((status == 0)); then rm -rf "$work"; else echo "platforms: logs kept in $work" >&2; fi
  exit "$status"
}
clean_up_with cleanup
give_up() {
  echo "platforms: $*" >&2
  exit 1
}
fail() {
  echo "platforms: FAILED: $*" >&2
  failures=$((failures + 1))
}

load_layout "$designer" || give_up "$x_why"
designer_title=$title
readonly plain_title="plain Qt window"

# ---- the servers -----------------------------------------------------------------------------

runtime=$work/runtime
mkdir -p -m 700 "$runtime" "$work/home"
start_xvfb 1024x768 "$work/xvfb.log" || give_up "$x_why"
live_x=$DISPLAY
unset DISPLAY
dead_x=$(quiet_display)

live_wayland=platforms-$$
dead_wayland=platforms-$$-gone
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$live_wayland" \
  --width=1024 --height=768 --idle-time=0 </dev/null >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_until --while "$weston_pid" 30 test -S "$runtime/$live_wayland" ||
  give_up "weston made no socket: $x_why: $(tail -n 5 "$work/weston.log")"

# ---- one program in one environment ----------------------------------------------------------

# run_program PROGRAM CAPTION DIR SETTING...: starts PROGRAM in an environment of the settings
# (VARIABLE=VALUE) with the arguments that follow a "--" among them, waits until it has opened
# or ended, and sets $opened to where it opened (xcb, wayland or offscreen) or "ended" with
# $status its exit status; its output is left in DIR.
run_program() {
  local program=$1 dir=$3 variables=() arguments=()
  caption=$2
  shift 3
  while (($#)) && [[ $1 != -- ]]; do variables+=("$1"); shift; done
  (($# == 0)) || { shift; arguments=("$@"); }
  mkdir -p "$dir"
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$runtime" WAYLAND_DEBUG=client \
    ${ASAN_OPTIONS:+"ASAN_OPTIONS=$ASAN_OPTIONS"} ${UBSAN_OPTIONS:+"UBSAN_OPTIONS=$UBSAN_OPTIONS"} \
    "${variables[@]}" "$program" "${arguments[@]}" </dev/null >"$dir/stdout" 2>"$dir/stderr" &
  program_pid=$!
  opened="" status=""
  caption_pattern="^$(sed 's/[][\.*^$(){}+?|]/\\&/g' <<<"$caption")\$"
  wait_until "$patience" has_opened "$dir" || opened="nothing within $patience s"
  if [[ $opened == ended ]]; then
    wait "$program_pid" && status=0 || status=$?
    program_pid=""
  fi
  stop program_pid
}
has_opened() {
  if [[ -n $(DISPLAY=$live_x xdotool search --onlyvisible --name "$caption_pattern" 2>/dev/null) ]]
  then
    opened=xcb
  elif wayland_request "$1/stderr" xdg_toplevel.set_title "\"$caption\""; then
    opened=wayland
  # The offscreen plugin loaded, its code mapped to run: while it looks for its platform, Qt maps
  # every platform plugin for a moment, shared and read-only, to read what the plugin is.
  elif grep -q ' r-xp .*/libqoffscreen\.so$' "/proc/$program_pid/maps" 2>/dev/null &&
    ! ended "$program_pid"
  then
    opened=offscreen
  elif ended "$program_pid"; then
    opened=ended
  fi
  [[ -n $opened ]]
}

# What a program wrote to stderr, but for the Wayland messages that WAYLAND_DEBUG adds, each
# after its time: "[1234.567]" from libwayland 1.21 and 1.23, "[19:50:34.842000]" from 1.26.
messages() { grep -v '^\[[ 0-9.:]*\] ' "$1/stderr" || true; }

# ---- the table -------------------------------------------------------------------------------

# with_servers TEXT: TEXT with @x and @w standing for the live X display and Wayland socket, and
# @dead-x and @dead-w for ones where nothing listens, replaced by their names.
with_servers() {
  local text=${1//@dead-x/$dead_x}
  text=${text//@dead-w/$dead_wayland}
  text=${text//@x/$live_x}
  printf '%s' "${text//@w/$live_wayland}"
}

# check NAME EXPECTED SETTING...: runs the plain window and the designer with the settings (as
# run_program takes them, with the servers' names as with_servers reads them). EXPECTED is where
# both must open, or "none:" and the reason that the designer's whole line must give where
# nothing can, its servers named in the same way.
check() {
  local name=$1 expected=$2 settings=() setting plain_opened designer_line reason
  shift 2
  for setting; do settings+=("$(with_servers "$setting")"); done

  run_program "$plain" "plain Qt window" "$work/$name/plain" "${settings[@]}"
  plain_opened=$opened
  run_program "$designer" "$designer_title" "$work/$name/designer" "${settings[@]}"
  echo "platforms: $name: the plain window: $plain_opened; the designer: $opened${status:+ ($status)}"

  if [[ $expected != none:* ]]; then
    [[ $plain_opened == "$expected" ]] ||
      fail "$name: the plain window opened on $plain_opened, not $expected as the table says"
    [[ $opened == "$plain_opened" ]] ||
      fail "$name: the designer: $opened, where the plain window opened on $plain_opened:" \
        "$(messages "$work/$name/designer")"
    # The offscreen plugin is seen as soon as Qt loads it, before the designer has passed on what
    # Qt said, so only a window that shows tells that the designer has written all it will.
    [[ $opened == offscreen ]] || same_messages "$name"
    return
  fi
  [[ $plain_opened == ended ]] ||
    fail "$name: the plain window opened on $plain_opened, though nothing should open"
  [[ $opened == ended && $status == 1 ]] ||
    fail "$name: the designer: $opened${status:+ with status $status}, not an exit with status 1"
  designer_line=$(messages "$work/$name/designer")
  [[ $designer_line != *$'\n'* && -n $designer_line ]] ||
    fail "$name: the designer's stderr should be one line; it is: $designer_line"
  reason="$(basename "$designer"): cannot open the window: $(with_servers "${expected#none:}")"
  [[ $designer_line == "$reason" ]] ||
    fail "$name: the designer's line should be \"$reason\"; it is: $designer_line"
}

# same_messages NAME: fails where the designer's standard error in the case NAME is not the
# plain window's.
same_messages() {
  local plain_messages designer_messages
  plain_messages=$(messages "$work/$1/plain")
  designer_messages=$(messages "$work/$1/designer")
  [[ $designer_messages == "$plain_messages" ]] ||
    fail "$1: the designer wrote to stderr: \"$designer_messages\", where the plain window" \
      "wrote \"$plain_messages\""
}

# The X display alone, the Wayland socket alone in every kind of session, both, one of them dead
# beside the other, nothing at all, the X display chosen by argument, and the offscreen platform
# chosen by argument or variable with no display at all.
check x-only                 xcb       DISPLAY=@x
check wayland-only           wayland   WAYLAND_DISPLAY=@w
check wayland-only-tty       wayland   WAYLAND_DISPLAY=@w XDG_SESSION_TYPE=tty
check wayland-only-wayland   wayland   WAYLAND_DISPLAY=@w XDG_SESSION_TYPE=wayland
check wayland-only-x11       wayland   WAYLAND_DISPLAY=@w XDG_SESSION_TYPE=x11
check both                   wayland   DISPLAY=@x WAYLAND_DISPLAY=@w
check both-wayland           wayland   DISPLAY=@x WAYLAND_DISPLAY=@w XDG_SESSION_TYPE=wayland
check dead-x-live-wayland    wayland   DISPLAY=@dead-x WAYLAND_DISPLAY=@w
check dead-wayland-live-x    xcb       DISPLAY=@x WAYLAND_DISPLAY=@dead-w XDG_SESSION_TYPE=wayland
check dead-wayland           "none:the Wayland socket \"@dead-w\" does not answer and there is no X display (DISPLAY is not set)" \
  WAYLAND_DISPLAY=@dead-w XDG_SESSION_TYPE=wayland
check dead-wayland-dead-x    "none:the Wayland socket \"@dead-w\" does not answer and the X display \"@dead-x\" does not answer" \
  DISPLAY=@dead-x WAYLAND_DISPLAY=@dead-w XDG_SESSION_TYPE=wayland
check dead-x                 "none:the X display \"@dead-x\" does not answer"  DISPLAY=@dead-x
check nothing                "none:there is no X display (DISPLAY is not set)"
check display-argument       xcb       -- -display @x
check display-argument-dead  "none:the X display \"@dead-x\" does not answer"  DISPLAY=@x -- -display @dead-x
check display-argument-alone "none:the X display \"@dead-x\" does not answer"  -- -display @dead-x
check platform-argument      offscreen -- -platform offscreen
check platform-variable      offscreen QT_QPA_PLATFORM=offscreen
# No runtime directory, and a home that is not private: Qt's runtime directory goes in TMPDIR,
# here a file, so that Qt warns that it cannot create it, in a warning of no category that it
# prints bare. Where the user's own runtime directory exists the designer names it, and Qt has
# nothing to say.
if [[ ! -d /run/user/$(id -u) ]]; then
  mkdir -m 755 "$work/open-home"
  touch "$work/not-a-directory"
  check runtime-directory-unmade xcb DISPLAY=@x XDG_RUNTIME_DIR= HOME="$work/open-home" \
    TMPDIR="$work/not-a-directory"
else
  echo "platforms: runtime-directory-unmade: left out, /run/user/$(id -u) exists"
fi

# On a display of too few colours Qt's X platform starts but cannot draw: the designer must say
# so in one line and end with status 1, rather than show a black window. 15 bits are the least
# it draws on; 8 are the most below those that an X server offers (Xvfb has no depth between).
# Each server before is gone and its display may be another's by now: a window is looked for on
# this one. The program runs in a locale, as in any desktop session, where Qt 6.8 and later would
# otherwise write a notice of their own about the C locale before the program's line.
stop xvfb_pid
start_xvfb 1024x768x15 "$work/xvfb-15-bit.log" || give_up "$x_why"
live_x=$DISPLAY
unset DISPLAY
check 15-bit xcb DISPLAY=@x LANG=C.UTF-8

stop xvfb_pid
start_xvfb 1024x768x8 "$work/xvfb-8-bit.log" || give_up "$x_why"
live_x=$DISPLAY
unset DISPLAY
run_program "$designer" "$designer_title" "$work/8-bit/designer" "DISPLAY=$live_x" LANG=C.UTF-8
echo "platforms: 8-bit X display: the designer: $opened${status:+ ($status)}"
designer_line=$(messages "$work/8-bit/designer")
reason="$(basename "$designer"): cannot open the window: the display's colour depth of 8 bits is"
reason+=" not supported (15 or more are needed)"
[[ $opened == ended && $status == 1 && $designer_line == "$reason" ]] ||
  fail "8-bit: the designer: $opened${status:+ with status $status}, saying: $designer_line"

if ((failures > 0)); then
  echo "platforms: $failures failure(s)" >&2
  exit 1
fi
echo "platforms: passed"
