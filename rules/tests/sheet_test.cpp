// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fields_by_name.h"
#include "invariants.h"
#include "rules/character_sheet.h"
#include "rules/fields.h"
#include "script.h"

namespace vantrel::testing {
namespace {

// All 69 fields of the starting character, by name.
const std::vector<std::pair<std::string, std::string>> kStartingFields = {
    {"STA", "5"},     {"PRA", "5"},     {"ENA", "5"},     {"CHA", "5"},     {"INA", "5"},
    {"AGA", "5"},     {"LKA", "5"},     {"PAA", "5"},     {"APA", "75"},    {"CWA", "200"},
    {"CCA", "5"},     {"DRA", "0"},     {"HPA", "200"},   {"MEA", "2.5"},   {"SKA", "15"},
    {"BAR", "15"},    {"BGR", "15"},    {"EWR", "15"},    {"EXR", "15"},    {"LPR", "15"},
    {"MDR", "15"},    {"MWR", "15"},    {"RPR", "15"},    {"SCR", "15"},    {"SGR", "15"},
    {"SNR", "15"},    {"SPR", "15"},    {"UNR", "15"},    {"BAA", "15"},    {"BGA", "15"},
    {"EWA", "15"},    {"EXA", "15"},    {"LPA", "15"},    {"MDA", "15"},    {"MWA", "15"},
    {"RPA", "15"},    {"SCA", "15"},    {"SGA", "15"},    {"SNA", "15"},    {"SPA", "15"},
    {"UNA", "15"},    {"BAT", "false"}, {"BGT", "false"}, {"EWT", "false"}, {"EXT", "false"},
    {"LPT", "false"}, {"MDT", "false"}, {"MWT", "false"}, {"RPT", "false"}, {"SCT", "false"},
    {"SGT", "false"}, {"SNT", "false"}, {"SPT", "false"}, {"UNT", "false"}, {"TAGS", "3"},
    {"STAp", "true"}, {"PRAp", "true"}, {"ENAp", "true"}, {"CHAp", "true"}, {"INAp", "true"},
    {"AGAp", "true"}, {"LKAp", "true"}, {"STAm", "true"}, {"PRAm", "true"}, {"ENAm", "true"},
    {"CHAm", "true"}, {"INAm", "true"}, {"AGAm", "true"}, {"LKAm", "true"},
};

// The table drives the loop, and each name makes a round trip: FindField turns it into a field and
// FieldName must give the same name back, so a lookup that lands on another field fails even where
// both hold 15.
TEST(StartingSheet, HoldsTheStartValueInEveryNamedField) {
  // The loop checks only what the table lists, so a row lost from it would pass unnoticed without
  // this count.
  ASSERT_EQ(kStartingFields.size(), 69U);
  const CharacterSheet sheet;
  for (const auto& [name, value] : kStartingFields) {
    const std::optional<FieldRef> field = FindField(name);
    ASSERT_TRUE(field) << name;
    EXPECT_EQ(FieldName(*field), name);
    EXPECT_EQ(FieldText(sheet, *field), value) << name;
  }
  EXPECT_EQ(BrokenInvariant(sheet), "");
}

// Both lists are sorted, so the order of AllFields does not matter here, but duplicates stay in: a
// field left out, one too many, or one name used twice makes the vectors differ.
TEST(StartingSheet, NamesEveryFieldOnce) {
  std::vector<std::string> names;
  for (const FieldRef field : AllFields())
    names.push_back(FieldName(field));
  std::vector<std::string> expected;
  expected.reserve(kStartingFields.size());
  for (const auto& entry : kStartingFields)
    expected.push_back(entry.first);
  std::ranges::sort(names);
  std::ranges::sort(expected);
  EXPECT_EQ(names, expected);
}

// Sheets far from the start, each a different mix of operations.
const std::vector<std::string> kScripts = {
    "",
    "BA* SN* UN* LK+ ST+ PR+ EN+",  // three tags, Luck 6 (every raw value a half), no Points left
    "ST+x5",
    "ST-x4 PR-x4 EN-x4 CH-x4 IN-x4 AG-x4 LK-x4",
    "LK-x3 BA* BA* MD* CH+x5 IN+x3",
    "reset ST+ reset",
};

TEST(Reset, GivesTheStartingSheetFromAnySheet) {
  for (const std::string& script : kScripts) {
    CharacterSheet sheet = After(script);
    sheet.Reset();
    EXPECT_EQ(DifferingFields(sheet, CharacterSheet{}), std::vector<std::string>{}) << script;
    EXPECT_EQ(sheet, CharacterSheet{}) << script;
    sheet.Reset();
    EXPECT_EQ(sheet, CharacterSheet{}) << script << " then a second Reset";
    // Equal sheets must also behave alike: tagging Barter after the Reset has to give what tagging
    // it on a new sheet gives, so anything the script left behind that sways a later tag shows
    // here.
    CharacterSheet tagged = sheet;
    tagged.ToggleTag(Skill::Barter);
    EXPECT_EQ(tagged, After("BA*")) << "the next tag after Reset of " << script;
  }
}

// Each script ends where it began. In "BA* LK+ BA* LK-" Barter is tagged at Luck 5 and untagged at
// Luck 6, so untagging may not rely on amounts from the time of tagging. "ST+x5" spends all five
// starting points, and "LK-x4" takes Luck from 5 to 1, before the way back.
TEST(Operations, ThatUndoEachOtherGiveTheSheetBack) {
  for (const std::string script : {"BA* BA*", "BA* LK+ BA* LK-", "ST+ ST-", "LK- LK+",
                                   "BA* CH+ BA* CH-", "ST+x5 ST-x5", "LK-x4 LK+x4", "BA*x4"}) {
    EXPECT_EQ(DifferingFields(After(script), CharacterSheet{}), std::vector<std::string>{})
        << script;
  }
}

// The window binds each control to the field of its own name, so the names must reach the same
// values as the enumerations do.
TEST(FieldsByName, AgreeWithTheEnumerations) {
  // From all fives this gives Strength 7, Luck 4 and Agility 1, with 5 - 2 + 1 + 4 = 8 points and
  // 3 - 2 = 1 tag left. Attributes that differ let a name bound to the wrong one fail, which the
  // starting sheet with its equal values could not do.
  const CharacterSheet sheet = After("ST+x2 LK- BA* SN* AG-x4");
  for (const Attribute a : kAllAttributes) {
    const std::string stem(RowOf(a).stem);
    EXPECT_EQ(NumberNamed(sheet, stem + "A"), Amount::Whole(sheet.Value(a))) << stem;
    EXPECT_EQ(FlagNamed(sheet, stem + "Ap"), sheet.CanIncrease(a)) << stem;
    EXPECT_EQ(FlagNamed(sheet, stem + "Am"), sheet.CanDecrease(a)) << stem;
  }
  for (const Statistic s : kAllStatistics) {
    EXPECT_EQ(NumberNamed(sheet, std::string(RowOf(s).stem) + "A"), sheet.Value(s))
        << RowOf(s).stem;
  }
  // The shown value is a whole number and is wrapped to compare; the raw one is compared as it is,
  // since it can hold a half, as it does at Luck 6.
  for (const Skill s : kAllSkills) {
    const std::string stem(RowOf(s).stem);
    EXPECT_EQ(NumberNamed(sheet, stem + "A"), Amount::Whole(sheet.Shown(s))) << stem;
    EXPECT_EQ(NumberNamed(sheet, stem + "R"), sheet.Raw(s)) << stem;
    EXPECT_EQ(FlagNamed(sheet, stem + "T"), sheet.Tagged(s)) << stem;
  }
  EXPECT_EQ(NumberNamed(sheet, "PAA"), Amount::Whole(sheet.Points()));
  EXPECT_EQ(NumberNamed(sheet, "TAGS"), Amount::Whole(sheet.TagsLeft()));
  // The agility flags differ from one another here, so a swapped suffix would show.
  EXPECT_TRUE(FlagNamed(sheet, "AGAp"));
  EXPECT_FALSE(FlagNamed(sheet, "AGAm"));
}

// The names include near misses: wrong case ("sta"), a letter too many ("STAx"), a stem alone
// ("ST"), and a suffix borrowed from another kind of field ("LKR", "PAAp", "BAp").
TEST(FieldsByName, AWrongNameFailsLoudlyNamingIt) {
  const CharacterSheet sheet;
  for (const std::string bad : {"XYZ", "", "sta", "STAx", "PAAp", "TAG", "LKR", "BAp", "ST"}) {
    try {
      (void)NumberNamed(sheet, bad);
      ADD_FAILURE() << "no error for \"" << bad << "\"";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("\"" + bad + "\""), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)FlagNamed(sheet, bad), std::invalid_argument) << bad;
  }
}

// These names all exist, so the error must come from the kind of field and not from a failed
// lookup.
TEST(FieldsByName, AFlagIsNotANumberNorANumberAFlag) {
  const CharacterSheet sheet;
  for (const std::string flag : {"STAp", "LKAm", "BAT"}) {
    EXPECT_THROW((void)NumberNamed(sheet, flag), std::invalid_argument) << flag;
  }
  for (const std::string number : {"STA", "PAA", "MEA", "BAR", "BAA", "TAGS"}) {
    EXPECT_THROW((void)FlagNamed(sheet, number), std::invalid_argument) << number;
  }
}

}  // namespace
}  // namespace vantrel::testing
