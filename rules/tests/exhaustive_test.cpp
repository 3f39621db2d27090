// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// Every state the controls can reach, checked against the closed forms of the invariants.

#include <gtest/gtest.h>

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "attribute_walk.h"
#include "invariants.h"
#include "rules/character_sheet.h"
#include "script.h"

namespace vantrel::testing {
namespace {

// Each of the fourteen operations with its inverse and the flag that allows it.
struct Move {
  void (CharacterSheet::*apply)(Attribute);
  void (CharacterSheet::*undo)(Attribute);
  bool (CharacterSheet::*allowed)(Attribute) const;
};
constexpr Move kMoves[] = {
    {&CharacterSheet::Increase, &CharacterSheet::Decrease, &CharacterSheet::CanIncrease},
    {&CharacterSheet::Decrease, &CharacterSheet::Increase, &CharacterSheet::CanDecrease},
};

// The attribute values as one number, a decimal digit per attribute.
std::size_t Code(const CharacterSheet& sheet) {
  std::size_t code = 0;
  for (const Attribute a : kAllAttributes)
    code = code * 10 + std::size_t(sheet.Value(a) - 1);
  return code;
}

TEST(Exhaustive, EveryReachableAttributeStateKeepsTheInvariants) {
  auto seen = std::make_unique<std::bitset<10'000'000>>();
  std::size_t states = 0;
  std::size_t failures = 0;
  CharacterSheet sheet;
  WalkAttributeStates(sheet, [&](const CharacterSheet& state) {
    ++states;
    const std::size_t code = Code(state);
    if (seen->test(code)) {
      ADD_FAILURE() << "attribute state " << code << " visited twice";
      ++failures;
    }
    seen->set(code);
    if (const std::string broken = BrokenInvariant(state); !broken.empty()) {
      if (++failures <= 10) ADD_FAILURE() << "at " << code << ": " << broken;
    }
    for (const Move& move : kMoves) {
      for (const Attribute a : kAllAttributes) {
        CharacterSheet moved = state;
        (moved.*move.apply)(a);
        if ((state.*move.allowed)(a)) {
          (moved.*move.undo)(a);
          if (moved != state && ++failures <= 10) {
            ADD_FAILURE() << "at " << code << " a move and its inverse changed "
                          << ::testing::PrintToString(DifferingFields(state, moved));
          }
        } else if (moved != state && ++failures <= 10) {
          ADD_FAILURE() << "at " << code << " a move against its flag changed the sheet";
        }
      }
    }
  });
  std::cout << "visited " << states << " attribute states\n";
  EXPECT_EQ(states, 6'016'680U);
  EXPECT_EQ(seen->count(), 6'016'680U);
  EXPECT_EQ(failures, 0U);
}

// Reaches every set of at most three tagged skills through ToggleTag alone, depth first.
class TagWalk {
 public:
  std::size_t CountFrom(const CharacterSheet& start) {
    Visit(start);
    return sets_.count();
  }

 private:
  static unsigned Mask(const CharacterSheet& sheet) {
    unsigned mask = 0;
    for (const Skill s : kAllSkills)
      mask |= (sheet.Tagged(s) ? 1U : 0U) << Index(s);
    return mask;
  }

  void Visit(const CharacterSheet& sheet) {
    sets_.set(Mask(sheet));
    EXPECT_EQ(BrokenInvariant(sheet), "") << "tag set " << Mask(sheet);
    for (const Skill s : kAllSkills) {
      CharacterSheet toggled = sheet;
      toggled.ToggleTag(s);
      if (sheet.Tagged(s)) {
        EXPECT_EQ(toggled.TagsLeft(), sheet.TagsLeft() + 1);
        CharacterSheet again = toggled;
        again.ToggleTag(s);
        EXPECT_EQ(again, sheet) << "untagging and tagging again did not give the sheet back";
      } else if (sheet.TagsLeft() == 0) {
        EXPECT_EQ(toggled, sheet) << "a fourth tag was not refused";
      } else if (!sets_.test(Mask(toggled))) {
        Visit(toggled);
      }
    }
  }

  std::bitset<1U << kSkillCount> sets_;
};

TEST(Exhaustive, EveryTagSetKeepsTheInvariants) {
  // From the start, and from sheets where Luck is even and the attributes are at their bounds.
  for (const std::string given : {"", "LK+", "ST-x4 PR+x5 LK-x4 AG+x4"}) {
    const std::size_t sets = TagWalk().CountFrom(After(given));
    std::cout << "visited " << sets << " tag sets from \"" << given << "\"\n";
    EXPECT_EQ(sets, 378U) << given;
  }
}

}  // namespace
}  // namespace vantrel::testing
