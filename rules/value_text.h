// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

#include "rules/amount.h"

namespace vantrel {

// How the window writes a value: a whole number as its digits alone ("0", "15", "200"), a half
// with one "5" after the decimal separator and a digit before it ("0.5", "14.5", or "2,5" where
// the separator is a comma). No sign, no leading zeros, no digit grouping. The sheet holds no
// negative values.
std::string ValueText(Amount value, std::string_view decimal_separator);

}  // namespace vantrel
