// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

// What a click asks of the sheet: one of its four operations with that operation's argument, as
// a value that a control can carry, a test can compare, and Apply carries out.

#include <variant>

#include "rules/character_sheet.h"
#include "rules/tables.h"

namespace vantrel {

namespace action {
struct Increase {
  Attribute attribute;
  constexpr bool operator==(const Increase&) const = default;
};
struct Decrease {
  Attribute attribute;
  constexpr bool operator==(const Decrease&) const = default;
};
struct ToggleTag {
  Skill skill;
  constexpr bool operator==(const ToggleTag&) const = default;
};
struct Reset {
  constexpr bool operator==(const Reset&) const = default;
};
}  // namespace action

using Action = std::variant<action::Increase, action::Decrease, action::ToggleTag, action::Reset>;

// Calls the action's operation on the sheet.
void Apply(CharacterSheet& sheet, const Action& action);

}  // namespace vantrel
