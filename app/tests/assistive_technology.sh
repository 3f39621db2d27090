#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# The real designer driven the way a screen reader drives it: over AT-SPI, with no pointer.
#
#   assistive_technology.sh PATH-TO-vantrel-designer
#
# Starts a private Xvfb (scripts/x_session.sh), a headless weston, which draws no title bars, and a
# private session bus, on which the first call to the accessibility bus starts it, and runs the
# checks of assistive_technology.py there. Exits 77 (skipped) where Xvfb, xdotool, weston, Qt's
# Wayland plugin (qt6-wayland), dbus-run-session, dbus-send, at-spi-bus-launcher (at-spi2-core)
# or python3-pyatspi is missing.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../../scripts/x_session.sh
source "$here/../../scripts/x_session.sh"

designer=${1:?usage: assistive_technology.sh PATH-TO-vantrel-designer}
readonly launcher=/usr/libexec/at-spi-bus-launcher  # what the bus starts when first asked for
readonly python=/usr/bin/python3  # Debian's, which python3-pyatspi installs into
readonly skipped=77

skip() {
  echo "assistive technology: skipped: $*"
  exit "$skipped"
}

if tool=$(missing_tool Xvfb xdotool weston "$qt_wayland_plugin" dbus-run-session dbus-send \
  "$python"); then
  skip "$tool is not installed"
fi
[[ -x $launcher ]] || skip "$launcher (at-spi2-core) is not installed"
# Found without importing it: an import here would talk to the caller's session bus.
"$python" -c 'import importlib.util, sys; sys.exit(not importlib.util.find_spec("pyatspi"))' ||
  skip "python3-pyatspi is not installed"

work=""
weston_pid=""
cleanup() {
  local status=$? log
  trap - EXIT
  stop weston_pid xvfb_pid
  if [[ -n $work && $status -ne 0 && $status -ne $skipped ]]; then
    for log in xvfb weston; do
      [[ -s $work/$log.log ]] || continue
      echo "assistive technology: $log's log:" >&2
      cat "$work/$log.log" >&2
    done
  fi
  [[ -z $work ]] || rm -rf "$work"
  exit "$status"
}
clean_up_with cleanup

work=$(mktemp -d "${TMPDIR:-/tmp}/assistive_technology.XXXXXX")
start_xvfb 1024x768 "$work/xvfb.log" || { echo "assistive technology: FAILED: $x_why" >&2; exit 1; }
# The accessibility bus makes its socket in the runtime directory (else in ~/.cache), named after
# the display: a runtime directory of its own keeps it from any other session's.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
readonly socket=assistive-technology
weston --backend=headless-backend.so --socket="$socket" --width=1024 --height=768 --idle-time=0 \
  </dev/null >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_until --while "$weston_pid" 30 test -S "$XDG_RUNTIME_DIR/$socket" ||
  { echo "assistive technology: FAILED: weston opened no socket: $x_why" >&2; exit 1; }
dbus-run-session -- "$python" "$here/assistive_technology.py" "$designer" "$work" "$socket"
