#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

# Runs a command on a private Xvfb, on whatever display is free; skips (77) without Xvfb.
#
#   on_x.sh COMMAND...
set -euo pipefail
# shellcheck source=../../scripts/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x_session.sh"

if missing=$(missing_tool Xvfb); then
  echo "on_x.sh: $missing is not installed; skipped" >&2
  exit 77
fi
log=$(mktemp)
clean_up_with "stop xvfb_pid; rm -f '$log'"
start_xvfb 1280x1024 "$log" || { echo "on_x.sh: $x_why" >&2; exit 1; }
QT_QPA_PLATFORM=xcb "$@"
