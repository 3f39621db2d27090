// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/action.h"
#include "rules/character_sheet.h"

namespace vantrel::testing {

// Runs a script of operations, written as words separated by spaces: "ST+" increases Strength,
// "LK-" decreases Luck, "BA*" toggles the tag of Barter, "reset" resets. A word may end in a
// count, as in "ST+x4" for four increases. Every Increase and Decrease must be allowed by its flag
// when it runs, and every invariant must hold after every operation; otherwise the test fails.
void RunScript(CharacterSheet& sheet, std::string_view script);
CharacterSheet After(std::string_view script);

// A field's value as the window would write it ("2.5", "15"), or "true" / "false" for a flag.
std::string FieldText(const CharacterSheet& sheet, FieldRef field);

// What an action does, in words: "raise Strength", "toggle the tag of Barter".
std::string WhatItDoes(const Action& action);

// The names of the fields in which two sheets differ, in field order.
std::vector<std::string> DifferingFields(const CharacterSheet& a, const CharacterSheet& b);

}  // namespace vantrel::testing
