// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "assets/pictures.h"

namespace vantrel::pictures {

const char* const kIcon16 = ":/vantrel/icon-16.gif";
const char* const kIcon32 = ":/vantrel/icon-32.gif";

}  // namespace vantrel::pictures
