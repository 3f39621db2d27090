// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

// Where the program's pictures are embedded, as Qt resource paths.

namespace vantrel::pictures {

extern const char* const kIcon16;  // the window icon at 16 x 16
extern const char* const kIcon32;  // and at 32 x 32

}  // namespace vantrel::pictures
