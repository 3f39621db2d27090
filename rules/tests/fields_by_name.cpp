// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "fields_by_name.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "rules/fields.h"

namespace vantrel::testing {
namespace {

// An unknown name throws here, before the empty optional could be dereferenced, so a misspelled
// field stops the test with the name in its message.
FieldRef Named(std::string_view name) {
  const std::optional<FieldRef> field = FindField(name);
  if (!field) {
    throw std::invalid_argument("the character sheet has no field named \"" + std::string(name) +
                                "\"");
  }
  return *field;
}

}  // namespace

Amount NumberNamed(const CharacterSheet& sheet, std::string_view name) {
  return sheet.Number(Named(name));
}

// Named rejects only unknown names; telling a flag from a number is left to Flag.
bool FlagNamed(const CharacterSheet& sheet, std::string_view name) {
  return sheet.Flag(Named(name));
}

}  // namespace vantrel::testing
