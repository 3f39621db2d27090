#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# Runs the window's test at every scale of a table, once for each, as a Qt program takes its
# scale when it starts; fails naming every scale at which it fails.
#
#   frame_scale.sh offscreen TEST   every QT_SCALE_FACTOR from 1.00 to 3.00 in steps of 0.05
#   frame_scale.sh x TEST           on a private Xvfb, the same, then every desktop font DPI
#                                   (Xft.dpi) from 108 to 192 in steps of 12, which Qt takes as a
#                                   scale of DPI / 96; skips (77) without Xvfb or xrdb
set -euo pipefail
# shellcheck source=../../scripts/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x_session.sh"

mode=$1 test=$2
failed=()
output=$(mktemp) server_log=$(mktemp)
clean_up_with "stop xvfb_pid; rm -f '$output' '$server_log'"

# run_at SCALE WHAT COMMAND...: runs the test, which checks that the platform took SCALE, and
# notes WHAT where it fails.
run_at() {
  local scale=$1 what=$2
  shift 2
  if ! VANTREL_TEST_SCALE=$scale "$@" >"$output" 2>&1; then
    failed+=("$what")
    grep -v '^QStandardPaths:' "$output" >&2 || true
  fi
}

# every_scale_factor PLATFORM [NOTE]: runs the test on PLATFORM at every QT_SCALE_FACTOR of the
# table, noting NOTE after the scale where it fails.
every_scale_factor() {
  local percent factor
  for percent in $(seq 100 5 300); do
    factor=$((percent / 100)).$(printf %02d $((percent % 100)))
    run_at "$factor" "QT_SCALE_FACTOR=$factor${2:-}" "${plain_qt[@]}" QT_QPA_PLATFORM="$1" \
      QT_SCALE_FACTOR="$factor" "$test"
  done
}

case $mode in
  offscreen)
    every_scale_factor offscreen
    ;;
  x)
    if missing=$(missing_tool Xvfb xrdb); then
      echo "frame_scale.sh: $missing is not installed; skipped" >&2
      exit 77
    fi
    # Room for the window at three times its size.
    start_xvfb 2400x1920 "$server_log" || { echo "frame_scale.sh: $x_why" >&2; exit 1; }
    every_scale_factor xcb " on X"
    for dpi in $(seq 108 12 192); do
      echo "Xft.dpi: $dpi" | xrdb -merge
      run_at "$(awk -v dpi="$dpi" 'BEGIN { print dpi / 96 }')" "Xft.dpi $dpi" "${plain_qt[@]}" \
        "$test"
    done
    ;;
  *)
    echo "frame_scale.sh: no mode $mode (offscreen or x)" >&2
    exit 2
    ;;
esac
if ((${#failed[@]} > 0)); then
  echo "frame_scale.sh: the window shows a seam or a bare device pixel at ${failed[*]}" >&2
  exit 1
fi
