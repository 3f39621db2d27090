// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "rules/character_sheet.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantrel {

// The flag alone carries the precondition: it is true only while the attribute is below its top
// and Points is above 0, so this early return covers both limits before anything changes.
void CharacterSheet::Increase(Attribute attribute) {
  const std::size_t a = Index(attribute);
  if (!can_increase_[a]) return;

  const int old_value = attributes_[a];
  attributes_[a] = old_value + 1;
  // Checked on the value before the step: going from 9 to 10 closes "+" for this attribute even if
  // points remain.
  if (old_value == kHighestAttribute - 1) can_increase_[a] = false;
  can_decrease_[a] = true;
  MovePoint(attribute, +1);
  // Must follow MovePoint, which spends the point. Once the last one is gone, no attribute may
  // rise, whatever its own value.
  if (points_ == 0) {
    for (const Attribute each : kAllAttributes)
      can_increase_[Index(each)] = false;
  }
}

void CharacterSheet::Decrease(Attribute attribute) {
  const std::size_t a = Index(attribute);
  if (!can_decrease_[a]) return;

  const int old_value = attributes_[a];
  attributes_[a] = old_value - 1;
  if (old_value == kLowestAttribute + 1) can_decrease_[a] = false;
  // This attribute has just left a value above the new one, and its point has come back, so both
  // conditions for "+" hold.
  can_increase_[a] = true;
  MovePoint(attribute, -1);
  // Points is now above 0, so every other attribute below the top may take a point again.
  for (const Attribute other : kAllAttributes) {
    if (other != attribute && Value(other) != kHighestAttribute) can_increase_[Index(other)] = true;
  }
}

// One point into (direction +1) or out of (-1) an attribute: what it moves, and the Points.
void CharacterSheet::MovePoint(Attribute attribute, int direction) {
  // Direction is the sign of every change here, so a step down exactly undoes a step up.
  for (const Statistic s : kAllStatistics) {
    if (RowOf(s).moved_by == attribute) statistics_[Index(s)] += direction * RowOf(s).per_point;
  }
  switch (RowOf(attribute).reach) {
    case SkillReach::Governed:
      for (const Skill s : GovernedBy(attribute)) {
        // Shown and raw move by the same whole number, so shown stays equal to raw rounded down
        // without being recomputed.
        shown_[Index(s)] += direction * kGovernedSkillPerPoint;
        raw_[Index(s)] += Amount::Whole(direction * kGovernedSkillPerPoint);
      }
      points_ -= direction;
      break;
    case SkillReach::EveryByHalf:
      points_ -= direction;
      for (const Skill s : kAllSkills) {
        // Raw must move first, since shown is taken from it. From a raw 15, one point gives 15.5,
        // still shown as 15, and a second gives 16; one point out of 15 gives 14.5, shown as 14.
        raw_[Index(s)] += direction * kHalf;
        shown_[Index(s)] = raw_[Index(s)].RoundedDown();
      }
      break;
  }
}

// Untags a tagged skill, and tags an untagged one while a tag is left. The rules give this as
// steps in turn (at no tags left untag a tagged skill and stop; tag an untagged one; else untag),
// which come to the same.
void CharacterSheet::ToggleTag(Skill skill) {
  const std::size_t s = Index(skill);
  // Tagged is tested first, so a skill can be untagged even with no tags left. With none left, an
  // untagged skill yields 0 and nothing changes.
  const int tags = tagged_[s] ? -1 : tags_left_ > 0 ? +1 : 0;  // tags added by this call
  if (tags == 0) return;
  tagged_[s] = tags > 0;
  tags_left_ -= tags;
  shown_[s] += tags * kTagBonus;
  raw_[s] += Amount::Whole(tags * kTagBonus);
}

// Assigns every member, so the result does not depend on the earlier state and the constructor can
// use it too.
void CharacterSheet::Reset() {
  for (const Attribute a : kAllAttributes)
    attributes_[Index(a)] = kStartingAttribute;
  points_ = kStartingPoints;
  for (const Statistic s : kAllStatistics)
    statistics_[Index(s)] = RowOf(s).start;
  for (const Skill s : kAllSkills) {
    shown_[Index(s)] = kStartingSkill.RoundedDown();
    raw_[Index(s)] = kStartingSkill;
  }
  tags_left_ = kStartingTags;
  for (const Skill s : kAllSkills)
    tagged_[Index(s)] = false;
  // Both flags can start true because the starting value lies strictly between the limits and
  // there are points to spend.
  for (const Attribute a : kAllAttributes)
    can_increase_[Index(a)] = true;
  for (const Attribute a : kAllAttributes)
    can_decrease_[Index(a)] = true;
}

namespace {

[[noreturn]] void ThrowWrongKind(FieldRef field, std::string_view asked_as) {
  throw std::invalid_argument("the character sheet field " + FieldName(field) + " is not a " +
                              std::string(asked_as));
}

FieldRef Checked(FieldRef field) {
  // The role is tested first, so that RowOf is never asked about a role outside the table.
  if (static_cast<std::size_t>(field.role) >= kFieldRoles.size() ||
      field.index >= MemberCount(RowOf(field.role).group)) {
    throw std::invalid_argument("the character sheet has no such field");
  }
  return field;
}

}  // namespace

Amount CharacterSheet::Number(FieldRef field) const {
  const std::size_t i = Checked(field).index;
  switch (field.role) {
    case FieldRole::AttributeValue:
      return Amount::Whole(attributes_[i]);
    case FieldRole::Points:
      return Amount::Whole(points_);
    case FieldRole::StatisticValue:
      return statistics_[i];
    case FieldRole::ShownValue:
      return Amount::Whole(shown_[i]);
    case FieldRole::RawValue:
      return raw_[i];
    case FieldRole::TagsLeft:
      return Amount::Whole(tags_left_);
    case FieldRole::CanIncrease:
    case FieldRole::CanDecrease:
    case FieldRole::Tagged:
      break;
  }
  // Only the flag roles get here, and since the call never returns, no value is needed after it.
  ThrowWrongKind(field, "number");
}

bool CharacterSheet::Flag(FieldRef field) const {
  const std::size_t i = Checked(field).index;
  switch (field.role) {
    case FieldRole::CanIncrease:
      return can_increase_[i];
    case FieldRole::CanDecrease:
      return can_decrease_[i];
    case FieldRole::Tagged:
      return tagged_[i];
    case FieldRole::AttributeValue:
    case FieldRole::Points:
    case FieldRole::StatisticValue:
    case FieldRole::ShownValue:
    case FieldRole::RawValue:
    case FieldRole::TagsLeft:
      break;
  }
  ThrowWrongKind(field, "flag");
}

}  // namespace vantrel
