// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

#include "rules/amount.h"
#include "rules/fields.h"
#include "rules/tables.h"

namespace vantrel {

// The one character being planned: seven attributes, the unspent Points, seven statistics,
// thirteen skills (shown value, raw value, tagged), the tags left, and for every attribute whether
// its "+" and "-" are available. A plain value: copying it copies the character.
//
// The four operations below are the only writers. Each moves every value it affects by a fixed
// step from its current value and sets the availability flags step by step, so that the derived
// values follow the attributes without ever being computed from them.
//
// Preconditions: Increase needs CanIncrease (attribute below 10 and Points above 0), Decrease
// needs CanDecrease (attribute above 1). The window never calls against them, since it hides the
// controls whose flag is false. A call that breaks its precondition anyway leaves the whole sheet
// unchanged: that is the one answer that keeps every value in range and every flag in line.
class CharacterSheet {
 public:
  // The starting character: every attribute 5, 5 Points, 3 tags left, every skill 15.
  CharacterSheet() { Reset(); }

  void Increase(Attribute attribute);
  void Decrease(Attribute attribute);
  // Tags an untagged skill while a tag is left, untags a tagged one, and otherwise does nothing.
  void ToggleTag(Skill skill);
  void Reset();

  int Value(Attribute a) const { return attributes_[Index(a)]; }
  bool CanIncrease(Attribute a) const { return can_increase_[Index(a)]; }
  bool CanDecrease(Attribute a) const { return can_decrease_[Index(a)]; }
  int Points() const { return points_; }
  Amount Value(Statistic s) const { return statistics_[Index(s)]; }
  int Shown(Skill s) const { return shown_[Index(s)]; }
  Amount Raw(Skill s) const { return raw_[Index(s)]; }
  bool Tagged(Skill s) const { return tagged_[Index(s)]; }
  int TagsLeft() const { return tags_left_; }

  // A field by reference. Asking for a field that does not exist, or a number field as a flag or
  // the other way round, is a programming error: it throws std::invalid_argument naming the field.
  Amount Number(FieldRef field) const;
  bool Flag(FieldRef field) const;

  bool operator==(const CharacterSheet&) const = default;

 private:
  void MovePoint(Attribute attribute, int direction);

  std::array<int, kAttributeCount> attributes_{};
  int points_ = 0;
  std::array<Amount, kStatisticCount> statistics_{};
  std::array<int, kSkillCount> shown_{};
  std::array<Amount, kSkillCount> raw_{};
  int tags_left_ = 0;
  std::array<bool, kSkillCount> tagged_{};
  std::array<bool, kAttributeCount> can_increase_{};
  std::array<bool, kAttributeCount> can_decrease_{};
};

}  // namespace vantrel
