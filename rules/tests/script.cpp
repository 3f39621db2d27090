// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "script.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <system_error>
#include <variant>

#include "invariants.h"
#include "rules/value_text.h"

namespace vantrel::testing {
namespace {

// Interprets the small script language of the tests and turns sheets and actions into text for
// comparisons and messages. RunScript splits a script at spaces and repeats each word by its
// count; RunWord finds the stem in the rules tables through FindStem and calls the operation, and
// the invariants are checked after every single step. Errors are fatal GoogleTest failures, which
// leave only the function that raises them, so callers have to look for them.
template <typename Enum, std::size_t Count, typename Row>
bool FindStem(const std::array<Row, Count>& table, std::string_view stem, Enum& found) {
  for (std::size_t i = 0; i < Count; ++i) {
    if (table[i].stem == stem) {
      // Relies on the table's rows being in the enumeration's order.
      found = static_cast<Enum>(i);
      return true;
    }
  }
  return false;
}

void RunWord(CharacterSheet& sheet, std::string_view word) {
  if (word == "reset") {
    sheet.Reset();
    return;
  }
  // Guards the read of word[2] below; "reset" is handled earlier because it has no stem.
  ASSERT_GE(word.size(), 3U) << "bad script word " << word;
  const std::string_view stem = word.substr(0, 2);
  const char operation = word[2];
  Attribute attribute{};
  Skill skill{};
  if (operation == '*') {
    ASSERT_TRUE(FindStem(kSkills, stem, skill)) << "no skill " << stem;
    // No flag is asserted here, unlike for attributes, so a script can try a fourth tag and see it
    // refused.
    sheet.ToggleTag(skill);
    return;
  }
  ASSERT_TRUE(FindStem(kAttributes, stem, attribute)) << "no attribute " << stem;
  if (operation == '+') {
    ASSERT_TRUE(sheet.CanIncrease(attribute)) << word << " is not allowed here";
    sheet.Increase(attribute);
  } else {
    ASSERT_EQ(operation, '-') << "bad script word " << word;
    ASSERT_TRUE(sheet.CanDecrease(attribute)) << word << " is not allowed here";
    sheet.Decrease(attribute);
  }
}

}  // namespace

void RunScript(CharacterSheet& sheet, std::string_view script) {
  while (!script.empty()) {
    const std::size_t space = script.find(' ');
    std::string_view word = script.substr(0, space);
    // Without the npos case, npos + 1 would wrap to 0 and the last word would run forever.
    script = space == std::string_view::npos ? std::string_view{} : script.substr(space + 1);
    // Doubled or leading spaces give empty words.
    if (word.empty()) continue;

    int count = 1;
    // The search starts after the stem and the operation: "ST+x4" splits into "ST+" and 4.
    if (const std::size_t times = word.find('x', 3); times != std::string_view::npos) {
      const auto digits = word.substr(times + 1);
      ASSERT_EQ(std::from_chars(digits.data(), digits.data() + digits.size(), count).ec,
                std::errc{})
          << "bad count in " << word;
      word = word.substr(0, times);
    }
    for (int i = 0; i < count; ++i) {
      RunWord(sheet, word);
      // Stops the repeats once RunWord has failed.
      if (::testing::Test::HasFatalFailure()) return;
      ASSERT_EQ(BrokenInvariant(sheet), "") << "after " << word;
    }
  }
}

CharacterSheet After(std::string_view script) {
  CharacterSheet sheet;
  RunScript(sheet, script);
  return sheet;
}

std::string FieldText(const CharacterSheet& sheet, FieldRef field) {
  if (KindOf(field) == FieldKind::Flag) return sheet.Flag(field) ? "true" : "false";
  return ValueText(sheet.Number(field), ".");
}

std::vector<std::string> DifferingFields(const CharacterSheet& a, const CharacterSheet& b) {
  std::vector<std::string> names;
  for (const FieldRef field : AllFields()) {
    // Comparing text lets numbers and flags share one path.
    if (FieldText(a, field) != FieldText(b, field)) names.push_back(FieldName(field));
  }
  return names;
}

std::string WhatItDoes(const Action& action) {
  struct Words {
    std::string operator()(action::Increase a) const {
      return "raise " + std::string(RowOf(a.attribute).caption);
    }
    std::string operator()(action::Decrease a) const {
      return "lower " + std::string(RowOf(a.attribute).caption);
    }
    std::string operator()(action::ToggleTag t) const {
      return "toggle the tag of " + std::string(RowOf(t.skill).caption);
    }
    std::string operator()(action::Reset /*reset*/) const { return "reset the character"; }
  };
  // An action type that Words cannot take fails to compile here.
  return std::visit(Words{}, action);
}

}  // namespace vantrel::testing
