// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

// The sheet's 69 fields by name. A field's name is a member's stem plus a role suffix ("STA",
// "STAp", "BAR", "BAT") or one of the two single names "PAA" and "TAGS"; the window names each
// control after the field it shows, so a control finds its field by its own name.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/tables.h"

namespace vantrel {

enum class FieldRole : std::uint8_t {
  AttributeValue,
  CanIncrease,
  CanDecrease,
  Points,
  StatisticValue,
  ShownValue,
  RawValue,
  Tagged,
  TagsLeft,
};

enum class FieldGroup : std::uint8_t { Attribute, Statistic, Skill, Single };
enum class FieldKind : std::uint8_t { Number, Flag };

struct FieldRoleRow {
  FieldGroup group;
  std::string_view suffix;  // for a single field, its whole name
  FieldKind kind;
};

inline constexpr auto kFieldRoles = std::to_array<FieldRoleRow>({
    {FieldGroup::Attribute, "A", FieldKind::Number},  // AttributeValue
    {FieldGroup::Attribute, "Ap", FieldKind::Flag},   // CanIncrease
    {FieldGroup::Attribute, "Am", FieldKind::Flag},   // CanDecrease
    {FieldGroup::Single, "PAA", FieldKind::Number},   // Points
    {FieldGroup::Statistic, "A", FieldKind::Number},  // StatisticValue
    {FieldGroup::Skill, "A", FieldKind::Number},      // ShownValue
    {FieldGroup::Skill, "R", FieldKind::Number},      // RawValue
    {FieldGroup::Skill, "T", FieldKind::Flag},        // Tagged
    {FieldGroup::Single, "TAGS", FieldKind::Number},  // TagsLeft
});
static_assert(kFieldRoles.size() == static_cast<std::size_t>(FieldRole::TagsLeft) + 1);

constexpr const FieldRoleRow& RowOf(FieldRole role) {
  return kFieldRoles[static_cast<std::size_t>(role)];
}

// One field: its role and, within the role's group, the member's index.
struct FieldRef {
  FieldRole role;
  std::uint8_t index;
  constexpr bool operator==(const FieldRef&) const = default;
};

constexpr std::size_t MemberCount(FieldGroup group) {
  switch (group) {
    case FieldGroup::Attribute:
      return kAttributeCount;
    case FieldGroup::Statistic:
      return kStatisticCount;
    case FieldGroup::Skill:
      return kSkillCount;
    case FieldGroup::Single:
      return 1;
  }
  return 0;
}

constexpr std::string_view StemOf(FieldGroup group, std::size_t index) {
  switch (group) {
    case FieldGroup::Attribute:
      return kAttributes[index].stem;
    case FieldGroup::Statistic:
      return kStatistics[index].stem;
    case FieldGroup::Skill:
      return kSkills[index].stem;
    case FieldGroup::Single:
      return {};
  }
  return {};
}

constexpr FieldKind KindOf(FieldRef field) {
  return RowOf(field.role).kind;
}

// The field of that name, or nothing when no field is called so.
constexpr std::optional<FieldRef> FindField(std::string_view name) {
  for (std::size_t r = 0; r < kFieldRoles.size(); ++r) {
    const FieldRoleRow& role = kFieldRoles[r];
    for (std::size_t i = 0; i < MemberCount(role.group); ++i) {
      const std::string_view stem = StemOf(role.group, i);
      if (name.size() == stem.size() + role.suffix.size() && name.starts_with(stem) &&
          name.ends_with(role.suffix)) {
        return FieldRef{static_cast<FieldRole>(r), static_cast<std::uint8_t>(i)};
      }
    }
  }
  return std::nullopt;
}

inline constexpr std::size_t kFieldCount = [] {
  std::size_t count = 0;
  for (const FieldRoleRow& role : kFieldRoles)
    count += MemberCount(role.group);
  return count;
}();
static_assert(kFieldCount == 69);

std::string FieldName(FieldRef field);

// All 69 fields, role by role and each role in its enumeration's order.
std::vector<FieldRef> AllFields();

}  // namespace vantrel
