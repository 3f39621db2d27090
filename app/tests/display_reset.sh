#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# The real designer on X servers that reset when their last client leaves, as Xvfb and xvfb-run
# do by default, started again and again while every core is kept busy: it must open its window
# every time, and connect to the server only once on the way, so that no connection of its own
# leaves the server without clients and resets it under Qt's feet.
#
#   display_reset.sh PATH-TO-vantrel-designer
#
# Each start gets a fresh Xvfb of its own, with the designer its first client. Nothing else
# connects to that server until its log names the designer's connection; only then is the window
# looked for. Exits 77 (skipped) where Xvfb or xdotool is missing. The window's caption comes from
# the layout_table tool that VANTREL_LAYOUT_TABLE names, or else the one built beside the program.
set -euo pipefail
# shellcheck source=../../scripts/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x_session.sh"

designer=${1:?usage: display_reset.sh PATH-TO-vantrel-designer}
readonly starts=12 patience=60

if tool=$(missing_tool Xvfb xdotool); then
  echo "display reset: skipped: $tool is not installed"
  exit 77
fi

designer_pid=""
busy=()
work=$(mktemp -d "${TMPDIR:-/tmp}/display_reset.XXXXXX")
cleanup() {
  local status=$?
  trap - EXIT
  ((${#busy[@]} == 0)) || kill "${busy[@]}" 2>/dev/null || true
  stop designer_pid xvfb_pid
  if ((status == 0)); then rm -rf "$work"; else echo "display reset: logs kept in $work" >&2; fi
  exit "$status"
}
clean_up_with cleanup
fail() {
  echo "display reset: FAILED: $*" >&2
  exit 1
}

load_layout "$designer" || fail "$x_why"
mkdir -p -m 700 "$work/home/runtime"

# One busy loop more than there are cores, so that the program and each server wait for the CPU
# as on a loaded machine.
for ((i = 0; i <= $(nproc); i++)); do
  while :; do :; done &
  busy+=($!)
done

# How many times the designer has connected to the server, from the server's log.
connections() { grep -c "connected from local host (.* pid=$designer_pid )" "$log/xvfb.log" || true; }
connected() { (($(connections) > 0)); }

for ((n = 1; n <= starts; n++)); do
  log=$work/$n
  mkdir "$log"
  start_xvfb 1024x768 "$log/xvfb.log" resetting || fail "start $n: $x_why"
  "${plain_qt[@]}" HOME="$work/home" XDG_RUNTIME_DIR="$work/home/runtime" "$designer" \
    </dev/null >"$log/designer.log" 2>&1 &
  designer_pid=$!
  if ! wait_until --while "$designer_pid" "$patience" connected ||
    ! find_window "$designer_pid" "$patience"; then
    fail "start $n: the window did not open ($x_why); the designer said: $(cat "$log/designer.log")"
  fi
  (($(connections) == 1)) ||
    fail "start $n: the designer connected to the server $(connections) times, not once"
  stop designer_pid xvfb_pid
done
echo "display reset: the window opened on all $starts resetting servers, each one connection"
