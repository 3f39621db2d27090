// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "rules/character_sheet.h"

namespace vantrel::testing {

// The invariants every operation keeps, each checked against its closed form (written out here
// from the character rules, not taken from the library's tables). Returns a description of the
// first one that fails, or an empty string when they all hold.
std::string BrokenInvariant(const CharacterSheet& sheet);

}  // namespace vantrel::testing
