// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

namespace vantrel {

// Readies the process environment before Qt starts, so that the program starts no other program
// and creates no file or directory where the desktop session leaves variables unset, and so that
// a missing display ends the program with one line instead of Qt's abort. Returns false, after
// writing that line to stderr, when there is no X display to open the window on. Changes nothing
// in a complete desktop session.
bool PrepareEnvironment();

}  // namespace vantrel
