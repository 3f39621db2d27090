#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# The stop helper of scripts/x_session.sh, which every test of the real program ends its X server
# and the programs it started with, ends a process however it takes the request to end: one that
# ends at the first TERM, one that misses the first (as Xvfb can, when the TERM comes just before
# it waits for its clients) and one that ignores TERM altogether. Each time stop must come back,
# with the process gone and the variable that named it empty.
#
#   session_stop.sh
set -euo pipefail
session=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)/x_session.sh
readonly patience=120  # seconds that one stop may take, far beyond its own limit

# A case's name, and what its process runs before it waits to be ended.
readonly cases=(
  "ends at the first TERM|:"
  "misses the first TERM|trap 'trap - TERM' TERM"
  "ignores TERM|trap '' TERM"
)

work=$(mktemp -d "${TMPDIR:-/tmp}/session_stop.XXXXXX")
pid=""
cleanup() {
  local status=$?
  [[ -z $pid ]] || kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

# In a shell of its own, which starts the process, waits until it is ready (it has written its
# id to the file) and stops it.
start_and_stop() {
  timeout "$patience" bash -c '
    source "$1"
    bash -c "$2; echo \$\$ >\"$3\"; while :; do sleep 0.1; done" &
    process=$!
    wait_until 60 test -s "$3" || { echo "the process did not start: $x_why"; exit 1; }
    stop process
    [[ -z $process ]] || { echo "stop left the variable naming it"; exit 1; }
  ' _ "$session" "$1" "$work/pid"
}

failures=0
for case in "${cases[@]}"; do
  name=${case%%|*}
  rm -f "$work/pid"
  why=""
  if ! start_and_stop "${case#*|}" >"$work/said" 2>&1; then
    why=$(cat "$work/said")
    why=${why:-stop did not come back within $patience s}
  fi
  pid=$(cat "$work/pid" 2>/dev/null || true)
  if [[ -z $why && -n $pid ]] && kill -0 "$pid" 2>/dev/null; then why="the process still runs"; fi
  if [[ -n $why ]]; then
    echo "session stop: FAILED: a process that $name: $why" >&2
    failures=$((failures + 1))
  else
    echo "session stop: a process that $name: ended"
  fi
  [[ -z $pid ]] || kill -KILL "$pid" 2>/dev/null || true
  pid=""
done
((failures == 0))
