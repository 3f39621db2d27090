// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "rules/value_text.h"

#include <cassert>

namespace vantrel {

// Writes the value rounded down, then the separator and a 5 if a half remains: 29 halves with "."
// give "14.5".
std::string ValueText(Amount value, std::string_view decimal_separator) {
  assert(value >= Amount::Whole(0));
  std::string text = std::to_string(value.RoundedDown());
  if (!value.IsWhole()) {
    text += decimal_separator;
    text += '5';
  }
  return text;
}

}  // namespace vantrel
