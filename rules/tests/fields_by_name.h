// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

#include "rules/amount.h"
#include "rules/character_sheet.h"

namespace vantrel::testing {

// A field of the sheet by the name it shares with its control ("STA", "BAT", "TAGS"), for tests
// that name fields as the window's layout does. A name that is no field of the sheet, or a flag
// asked for as a number or the other way round, throws std::invalid_argument naming it.
Amount NumberNamed(const CharacterSheet& sheet, std::string_view name);
bool FlagNamed(const CharacterSheet& sheet, std::string_view name);

}  // namespace vantrel::testing
