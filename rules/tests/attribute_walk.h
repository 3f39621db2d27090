// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <utility>

#include "rules/character_sheet.h"

namespace vantrel::testing {

// Visits every combination of attribute values that the "+" and "-" controls can reach, each
// exactly once, moving only by Increase and Decrease while their flags allow. First every
// attribute goes down to 1, which frees all the points; then each attribute in turn sweeps up from
// 1 for as long as it may, the later attributes explored at each of its values, and comes back
// down to 1. The sheet ends with every attribute at 1.
template <typename Visit>
void WalkAttributeStates(CharacterSheet& sheet, Visit&& visit);

namespace detail {

template <typename Visit>
void Sweep(CharacterSheet& sheet, std::size_t level, Visit& visit) {
  if (level == kAttributeCount) {
    visit(std::as_const(sheet));
    return;
  }
  const Attribute attribute = kAllAttributes[level];
  for (;;) {
    Sweep(sheet, level + 1, visit);
    if (!sheet.CanIncrease(attribute)) break;
    sheet.Increase(attribute);
  }
  while (sheet.CanDecrease(attribute))
    sheet.Decrease(attribute);
}

}  // namespace detail

template <typename Visit>
void WalkAttributeStates(CharacterSheet& sheet, Visit&& visit) {
  for (const Attribute a : kAllAttributes) {
    while (sheet.CanDecrease(a))
      sheet.Decrease(a);
  }
  detail::Sweep(sheet, 0, visit);
}

}  // namespace vantrel::testing
