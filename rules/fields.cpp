// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "rules/fields.h"

namespace vantrel {

// Turns field references into names and lists them all from the role table; FieldName indexes the
// tables unchecked, so its field must exist.
std::string FieldName(FieldRef field) {
  const FieldRoleRow& role = RowOf(field.role);
  return std::string(StemOf(role.group, field.index)) + std::string(role.suffix);
}

std::vector<FieldRef> AllFields() {
  std::vector<FieldRef> fields;
  fields.reserve(kFieldCount);
  for (std::size_t r = 0; r < kFieldRoles.size(); ++r) {
    // A single role has one member, so Points and TagsLeft each add one entry, at index 0.
    for (std::size_t i = 0; i < MemberCount(kFieldRoles[r].group); ++i) {
      fields.push_back({static_cast<FieldRole>(r), static_cast<std::uint8_t>(i)});
    }
  }
  return fields;
}

}  // namespace vantrel
