// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

namespace vantrel {

// Readies the process environment before Qt starts, so that the program starts no other program
// and creates no file or directory where the desktop session leaves variables unset. Changes
// nothing in a complete desktop session, and leaves the choice of platform to Qt.
void PrepareEnvironment();

}  // namespace vantrel
