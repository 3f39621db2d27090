#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# The real designer starts no other program and creates, changes or removes no file or directory,
# whatever the session leaves out of its environment; and without a display it says so in one
# line and exits with status 1.
#
#   side_effects.sh PATH-TO-vantrel-designer
#
# Runs the program under strace on a private Xvfb in these environments: no session bus address
# (a plain X session), no runtime directory either (as in CI), a user bus in the runtime
# directory, a home that others may read with a bus socket in it and no runtime directory, and a
# desktop session with a private bus from dbus-run-session. Each time it waits
# for the window to show, ends the program with SIGTERM and reads the trace; where a bus is there,
# the program must have connected to it, as its accessibility bridge does. Then it runs the
# program with DISPLAY unset and with DISPLAY naming a display where nothing listens.
#
# Every run gets its environment from nothing (env -i) but PATH, a fresh HOME and TMPDIR, the
# locale C.UTF-8 (LANG), what the case sets and a sanitizer build's settings; QT_QPA_PLATFORM stays
# unset, as on a desktop. One more window case runs with no locale at all. Exits
# 77 (skipped) where strace, Xvfb or xdotool is missing. The window's caption comes from the
# layout_table tool that VANTREL_LAYOUT_TABLE names, or else the one built beside the program.
set -euo pipefail
# shellcheck source=../../scripts/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x_session.sh"

designer=${1:?usage: side_effects.sh PATH-TO-vantrel-designer}
readonly patience=60  # seconds to wait for anything the program should do

# The calls that start a program or make, change or remove a file, as strace names them.
readonly watched_calls=(
  execve execveat                                  # starting a program
  creat open openat openat2 mknod mknodat bind     # making a file (an open when for writing)
  mkdir mkdirat link linkat symlink symlinkat      # making a directory or another name
  rename renameat renameat2 unlink unlinkat rmdir  # moving and removing
  truncate chmod fchmodat                          # changing
)
watched=$(IFS=,; echo "${watched_calls[*]}")
readonly watched

# allowed CALL: whether a watched call in the trace changes nothing. The exceptions:
#   the program's own start         the one execve of the program itself
#   an open only for reading        it changes nothing
#   an open of /dev/null to write   what is written there goes nowhere
#   a mkdir failing with EEXIST     Qt makes sure the runtime directory exists by creating it;
#                                   where it exists, that creates nothing
#   Qt's own runtime directory      where the case has no private directory to offer Qt, the
#                                   one directory, private, that Qt makes in TMPDIR instead
#   a bind to an abstract socket    it has no name in the file system
allowed() {
  case $1 in
    "execve(\"$designer\","*) ((own_start++ == 0)) ;;
    open\(* | openat\(* | openat2\(*)
      ! [[ $1 =~ O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_TMPFILE ]] || [[ $1 == *'"/dev/null",'* ]] ;;
    mkdir\(* | mkdirat\(*)
      [[ $1 == *"= -1 EEXIST "* || (-n $qt_runtime && $1 == *"\"$qt_runtime\", 0700) = 0") ]] ;;
    bind\(*) [[ $1 == *'sun_path=@"'* ]] ;;
    *) false ;;
  esac
}

# ---- reporting and cleaning up ---------------------------------------------------------------

work=""
bus_pid=""
failures=0

say() { echo "side effects: $*"; }
fail() {
  say "FAILED: $*" >&2
  failures=$((failures + 1))
}
give_up() {
  say "FAILED: $*" >&2
  exit 1
}

# Ends what the traced program left running: every process strace still traces. Its trace files
# are named after the processes it followed.
end_traced() {
  local file pid
  for file in "$1"/trace.*; do
    [[ -e $file ]] || continue
    pid=${file##*.}
    if grep -qs '^TracerPid:[[:space:]]*[1-9]' "/proc/$pid/status"; then
      kill -KILL "$pid" 2>/dev/null || true
    fi
  done
}

cleanup() {
  local status=$? dir
  trap - EXIT
  if [[ -n $work ]]; then
    for dir in "$work"/*/; do end_traced "$dir"; done
  fi
  stop program_pid bus_pid xvfb_pid
  release_quiet_displays
  if [[ -z $work ]]; then
    :
  elif ((status == 0)); then
    rm -rf "$work"
  else
    say "traces and logs kept in $work" >&2
  fi
  exit "$status"
}
clean_up_with cleanup

if tool=$(missing_tool strace Xvfb xdotool); then
  say "skipped: $tool is not installed"
  exit 77
fi
if tool=$(missing_tool dbus-daemon dbus-run-session); then give_up "$tool is not installed"; fi
[[ -x $designer ]] || give_up "no program at $designer"
load_layout "$designer" || give_up "$x_why"
designer=$(realpath "$designer")

# Short paths: the bus socket's must fit a socket address.
work=$(mktemp -d "${TMPDIR:-/tmp}/side_effects.XXXXXX")
strace -qq -o /dev/null true 2>"$work/strace.log" ||
  give_up "strace cannot trace here: $(cat "$work/strace.log")"
ulimit -c 0  # a program that aborts leaves no core behind
home=$work/home
mkdir -m 700 "$home"

# A stale font cache would make fontconfig write a new one while the program runs; bringing the
# caches up to date first keeps that out of the program's trace (as root, the system's caches).
if command -v fc-cache >/dev/null; then
  env -i PATH=/usr/bin:/bin HOME="$home" fc-cache || give_up "fc-cache failed"
fi

# ---- the X server ----------------------------------------------------------------------------

start_xvfb 1024x768 "$work/xvfb.log" || give_up "$x_why"
display=$DISPLAY
say "Xvfb on $display"

# ---- running the program ---------------------------------------------------------------------

# The sanitizers' settings of a sanitizer build's test run, which the program needs to see.
sanitizer_settings=()
for variable in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  [[ -z ${!variable:-} ]] || sanitizer_settings+=("$variable=${!variable}")
done

# start CASE-DIRECTORY traced|untraced VARIABLE=VALUE... [-- LAUNCHER...]: starts the program,
# from an empty environment with the variables given, through the launcher if one is given. A
# traced program's calls go to CASE-DIRECTORY/trace.PID, a file a process; its output goes beside.
start() {
  local dir=$1 tracer=()
  [[ $2 == untraced ]] || tracer=(strace -f -ff -qq -s 4096 -e "trace=$watched,connect"
    -o "$dir/trace")
  shift 2
  local variables=()
  while (($# > 0)) && [[ $1 != -- ]]; do variables+=("$1"); shift; done
  (($# == 0)) || shift
  mkdir -m 700 "$dir/tmp"
  env -i PATH=/usr/bin:/bin HOME="$home" TMPDIR="$dir/tmp" ${lang:+"LANG=$lang"} \
    "${sanitizer_settings[@]}" "${variables[@]}" "$@" \
    sh -c 'exec >"$1" 2>"$2"; shift 2; exec "$@"' sh "$dir/stdout" "$dir/stderr" \
    "${tracer[@]}" "$designer" </dev/null 2>"$dir/launcher.log" &
  program_pid=$!
}

# judge CASE-DIRECTORY: fails for every watched call in the trace that is not allowed.
judge() {
  local file call
  own_start=0
  for file in "$1"/trace.*; do
    while IFS= read -r call; do
      [[ $call =~ ^(${watched//,/|})\( ]] || continue
      allowed "$call" || fail "$(basename "$1"): the program made the call: $call"
    done <"$file"
  done
  ((own_start == 1)) || fail "$(basename "$1"): the trace does not show the program start once"
}

# connected CASE-DIRECTORY ADDRESS: whether the program connected to the socket of the D-Bus
# address, which strace shows as "path" for a file and @"path" for an abstract one.
connected() {
  local socket=${2#unix:}
  socket=${socket%%,*}
  case $socket in
    path=*) socket="\"${socket#path=}\"" ;;
    abstract=*) socket="@\"${socket#abstract=}\"" ;;
    *) return 1 ;;
  esac
  cat "$1"/trace.* | grep -F "sun_path=$socket}" | grep -q ' = 0$'
}

# finish: waits for the started program, and what runs it, to end; sets status to its exit
# status. Returns 1 where it still runs after $patience seconds.
finish() {
  wait_until "$patience" ended "$program_pid" || return 1
  status=0
  wait "$program_pid" || status=$?
  program_pid=""
}

# window_case NAME BUS RUNTIME [HOME]: the program in one environment, BUS "none", "socket" (a
# bus at $XDG_RUNTIME_DIR/bus, as a user's systemd starts it), "home" (a bus at $HOME/bus, which
# the program must not take for a runtime directory's) or "session" (dbus-run-session), RUNTIME
# "private" (a runtime directory of its own) or "unset", and HOME "unset" for none or "open" for
# one that others may read (mode 0755). With neither a runtime directory nor a private home Qt
# 6.4 makes one of its own in TMPDIR, and says so (6.8 and later look for none at the start):
# the one directory and the one line allowed.
window_case() {
  local name=$1 bus=$2 runtime=$3 case_home=$home socket
  local dir=$work/$name variables=(DISPLAY="$display") launcher=() address="" qt_notice=""
  mkdir "$dir"
  qt_runtime=""
  case ${4:-} in
    unset) variables+=(HOME=) ;;
    open)
      case_home=$dir/home
      mkdir -m 755 "$case_home"
      variables+=(HOME="$case_home")
      qt_runtime=$dir/tmp/runtime-$(id -un)
      qt_notice="QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '$qt_runtime'"
      ;;
  esac
  if [[ $runtime == private ]]; then
    mkdir -m 700 "$dir/runtime"
    variables+=(XDG_RUNTIME_DIR="$dir/runtime")
  fi
  case $bus in
    socket | home)
      socket=$dir/runtime/bus
      [[ $bus == socket ]] || socket=$case_home/bus
      env -i PATH=/usr/bin:/bin HOME="$home" dbus-daemon --session --nofork --nopidfile \
        --address="unix:path=$socket" </dev/null >"$dir/bus.log" 2>&1 &
      bus_pid=$!
      wait_until "$patience" test -S "$socket" ||
        give_up "$name: dbus-daemon made no socket within $patience s"
      address=unix:path=$socket
      ;;
    session)
      # The address the bus was given, written down on the way to the program.
      launcher=(dbus-run-session -- sh -c
        'printf %s "$DBUS_SESSION_BUS_ADDRESS" >"$0"; exec "$@"' "$dir/bus-address")
      ;;
  esac

  say "$name: starting the program"
  start "$dir" traced "${variables[@]}" -- "${launcher[@]}"
  if ! find_window "$program_pid" "$patience"; then
    end_traced "$dir"
    stop program_pid bus_pid
    fail "$name: $x_why; the program wrote: $(cat "$dir/stderr")"
    return
  fi

  kill -TERM "$(xdotool getwindowpid "$window")"
  if ! finish; then
    fail "$name: what the program started still runs $patience s after the program was ended"
    end_traced "$dir"
    stop program_pid
  fi
  stop bus_pid

  judge "$dir"
  if [[ -n $qt_notice ]]; then
    [[ ! -s $dir/stderr || $(cat "$dir/stderr") == "$qt_notice" ]] ||
      fail "$name: the program wrote to stderr, other than Qt's \"$qt_notice\": $(cat "$dir/stderr")"
  else
    [[ ! -s $dir/stderr ]] || { [[ -z $lang ]] && only_locale_notice "$dir/stderr"; } ||
      fail "$name: the program wrote to stderr: $(cat "$dir/stderr")"
  fi
  [[ $(stat -c %a "$case_home") == 700 || ${4:-} == open && $(stat -c %a "$case_home") == 755 ]] ||
    fail "$name: the program changed the home's mode to $(stat -c %a "$case_home")"
  [[ $bus != session ]] || address=$(cat "$dir/bus-address")
  if [[ $bus == home ]]; then
    ! connected "$dir" "$address" ||
      fail "$name: the program took the bus in a home that others may read, '$address'"
  elif [[ $bus != none ]] && ! connected "$dir" "$address"; then
    fail "$name: the program did not connect to the session bus at '$address'"
  fi
}

# no_display_case NAME [DISPLAY]: the program without a display to open, DISPLAY unset or naming
# one where nothing listens; it must say so in one line naming the display, and exit with 1. It
# runs untraced, so that in a sanitizer build the leak checker (which cannot work under strace)
# checks that way out too.
no_display_case() {
  local name=$1 dir=$work/$1 variables=() named=DISPLAY
  [[ $# -lt 2 ]] || { variables=(DISPLAY="$2"); named=$2; }
  mkdir "$dir"
  say "$name: starting the program"
  start "$dir" untraced "${variables[@]}"
  if ! finish; then
    stop program_pid
    fail "$name: the program still runs after $patience s"
    return
  fi
  ((status == 1)) || fail "$name: exit status $status, not 1"
  [[ ! -s $dir/stdout ]] || fail "$name: the program wrote to stdout: $(cat "$dir/stdout")"
  local lines
  lines=$(wc -l <"$dir/stderr")
  if ((lines != 1)) || ! grep -qF -- "$named" "$dir/stderr"; then
    fail "$name: stderr should be one line naming $named; it is: $(cat "$dir/stderr")"
  fi
}

# only_locale_notice FILE: whether FILE holds nothing but the notice with which Qt 6.8 and later
# (not 6.4) start in the C locale: that its encoding is not UTF-8, and that it uses C.UTF-8.
only_locale_notice() {
  ! grep -vxF -e 'Detected locale "C" with character encoding "ANSI_X3.4-1968", which is not UTF-8.' \
    -e 'Qt depends on a UTF-8 locale, and has switched to "C.UTF-8" instead.' \
    -e 'If this causes problems, reconfigure your locale. See the locale(1) manual' \
    -e 'for more information.' "$1"
}

program_pid=""
qt_runtime=""
own_start=0
status=0
lang=C.UTF-8  # a desktop session always sets a locale

window_case no-bus-address none private
window_case no-runtime-directory none unset
# With no HOME either the program finds the home in the password database, where it is private.
if [[ $(stat -c '%u %a' "$(getent passwd "$(id -u)" | cut -d: -f6)" 2>/dev/null) == "$(id -u) 700" ]]
then
  window_case no-home none unset unset
else
  say "no-home: left out, the home in the password database is not private"
fi
window_case user-bus socket private
# A home that others may read is no runtime directory, and a bus socket in it is not the user's
# session bus.
window_case open-home home unset open
window_case desktop-session session private
# With no locale at all, Qt's notice is what the program says, as a plain Qt window does: it is
# true, and Qt then works in C.UTF-8, so it is accepted; nothing else may be written. The program
# does not choose a locale for the user, which would hide a session that sets none.
lang="" window_case no-locale none private
no_display_case display-unset
no_display_case display-silent "$(quiet_display)"

if ((failures > 0)); then
  say "$failures failure(s)" >&2
  exit 1
fi
say "passed"
