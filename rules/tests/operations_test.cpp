// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// Each case starts from the sheet that a script gives, runs the operations under test, and lists
// every field that must change with its new value: a field that changes without being listed
// fails the case, and so does a broken invariant after any single operation.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "rules/action.h"
#include "rules/character_sheet.h"
#include "rules/fields.h"
#include "script.h"

namespace vantrel::testing {
namespace {

// Drives the sheet's operations with short text scripts and compares the results field by field.
// Most checks are rows of one table: a parameterised test runs a row's setup script, copies the
// sheet, runs the operations under test on the copy, and compares the two sheets through FieldText
// and DifferingFields. The helpers before the table build and merge expected changes, so that a
// row can start from a broad rule and then state its exceptions. The tests after the table use
// After to build fresh sheets, and they check melee damage over the whole Strength range, Apply
// against the script words, and calls that must be refused.
struct Change {
  std::string field;
  // Written exactly as FieldText prints it, because the comparison is between strings: a half
  // reads "2.5", while a whole number has no decimal part, as in "3".
  std::string value;  // value text, or "true" / "false" for a flag
};
using Changes = std::vector<Change>;

// The setup and the operations under test are separate scripts, so what the setup changes never
// counts as a result. An empty change list is a real expectation: it says that the operations must
// leave all fields alone, as in AFourthTagIsRefused.
struct Case {
  // Becomes part of the GoogleTest test name, so it has to be unique in the table and made only of
  // letters and digits.
  std::string name;
  // An empty script leaves the starting sheet as it is: every attribute at 5, 5 points, 3 tags and
  // every skill at 15.
  std::string given;  // script run from the starting sheet
  std::string when;   // the operations under test
  Changes then;       // every field that changes
};

// Names a case by its name alone in test output and in CTest's test names.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// The same change for every skill, or for every attribute's "+" or "-".
Changes EverySkill(const std::string& suffix, const std::string& value) {
  // The suffix picks the role: "A" is the shown value and "R" the raw one. A Luck step from 5 to 6
  // needs only "R", since 15.5 is still shown as 15, while a step from 5 to 4 needs both, since
  // 14.5 is shown as 14.
  Changes changes;
  for (const SkillRow& skill : kSkills)
    changes.push_back({std::string(skill.stem) + suffix, value});
  return changes;
}
// With "A" this names the attribute values, with "Ap" the flags for raising and with "Am" those
// for lowering. The "Ap" flags are listed together because they change together when the points
// reach 0 or leave it.
Changes EveryAttribute(const std::string& suffix, const std::string& value) {
  Changes changes;
  for (const AttributeRow& a : kAttributes)
    changes.push_back({std::string(a.stem) + suffix, value});
  return changes;
}
// Later entries override earlier ones for the same field.
Changes Join(std::initializer_list<Changes> parts) {
  // The order of the parts matters: the general lists go first and the exceptions after them.
  Changes joined;
  for (const Changes& part : parts) {
    for (const Change& change : part) {
      // The older entry has to go, not just be followed by the newer one, because the test checks
      // every entry. With Perception at 10, for example, "PRAp" comes in as "true" from
      // EveryAttribute and then as "false"; if both stayed, one of them would always fail.
      std::erase_if(joined, [&](const Change& c) { return c.field == change.field; });
      joined.push_back(change);
    }
  }
  return joined;
}

// The expected values are worked out from the starting sheet. In RaiseStrength, one point takes
// Strength from 5 to 6, points from 5 to 4, carry weight from 200 to 210, melee damage from 2.5 to
// 3 and Melee Weapons from 15 to 17. In HighestSkillValue, Small Guns gets 15 + 5 * 2 = 25 from
// Agility, 2.5 from Luck and 15 from the tag, so its raw value is 42.5 and its shown value 42. A
// new row must also list side effects, such as the flags that flip when the points reach 0.
const std::vector<Case> kCases = {
    // Attribute allocation
    {"RaiseStrength",
     "",
     "ST+",
     {{"STA", "6"}, {"PAA", "4"}, {"CWA", "210"}, {"MEA", "3"}, {"MWA", "17"}, {"MWR", "17"}}},
    {"RaiseAgilityMovesActionPointsAndItsSkills",
     "",
     "AG+",
     {{"AGA", "6"},
      {"PAA", "4"},
      {"APA", "77"},
      {"SGA", "17"},
      {"SGR", "17"},
      {"SNA", "17"},
      {"SNR", "17"}}},
    {"RaiseNineToTenHidesOnlyItsPlus",
     "LK-x2 ST+x4",
     "ST+",
     {{"STA", "10"},
      {"STAp", "false"},
      {"PAA", "2"},
      {"CWA", "250"},
      {"MEA", "5"},
      {"MWA", "24"},
      {"MWR", "24"}}},
    {"LowerTwoToOneHidesMinusAndShowsPlus", "ST-x3 PR+x5 EN+x3", "ST-",
     Join({EveryAttribute("Ap", "true"),
           {{"PRAp", "false"},
            {"STA", "1"},
            {"STAm", "false"},
            {"PAA", "1"},
            {"CWA", "160"},
            {"MEA", "0.5"},
            {"MWA", "7"},
            {"MWR", "7"}}})},
    {"LowerThreeToTwoKeepsMinus",
     "ST-x2",
     "ST-",
     {{"STA", "2"}, {"PAA", "8"}, {"CWA", "170"}, {"MEA", "1"}, {"MWA", "9"}, {"MWR", "9"}}},
    {"SpendingTheLastPointHidesEveryPlus", "", "ST+x5",
     Join({EveryAttribute("Ap", "false"),
           {{"STA", "10"},
            {"PAA", "0"},
            {"CWA", "250"},
            {"MEA", "5"},
            {"MWA", "25"},
            {"MWR", "25"}}})},
    {"APointBackFromZeroShowsEveryPlus", "ST+x5", "ST-",
     Join({EveryAttribute("Ap", "true"),
           {{"STA", "9"},
            {"PAA", "1"},
            {"CWA", "240"},
            {"MEA", "4.5"},
            {"MWA", "23"},
            {"MWR", "23"}}})},
    {"APointBackKeepsThePlusOfAnAttributeAtTen", "PR+x5", "AG-",
     Join({EveryAttribute("Ap", "true"),
           {{"PRAp", "false"},
            {"AGA", "4"},
            {"PAA", "1"},
            {"APA", "73"},
            {"SGA", "13"},
            {"SGR", "13"},
            {"SNA", "13"},
            {"SNR", "13"}}})},
    {"APointBackAbovePointsZeroLeavesOtherFlags",
     "ST+",
     "PR-",
     {{"PRA", "4"},
      {"PAA", "5"},
      {"EWA", "13"},
      {"EWR", "13"},
      {"EXA", "13"},
      {"EXR", "13"},
      {"LPA", "13"},
      {"LPR", "13"}}},
    {"LastPointBelowTenStillHidesItsPlus", "ST+x4", "PR+",
     Join({EveryAttribute("Ap", "false"),
           {{"PRA", "6"},
            {"PAA", "0"},
            {"EWA", "17"},
            {"EWR", "17"},
            {"EXA", "17"},
            {"EXR", "17"},
            {"LPA", "17"},
            {"LPR", "17"}}})},
    {"LowestCorner", "", "ST-x4 PR-x4 EN-x4 CH-x4 IN-x4 AG-x4 LK-x4",
     Join({EveryAttribute("A", "1"),
           EveryAttribute("Am", "false"),
           EverySkill("A", "5"),
           EverySkill("R", "5"),
           {{"PAA", "33"},
            {"APA", "67"},
            {"CWA", "160"},
            {"CCA", "1"},
            {"HPA", "120"},
            {"MEA", "0.5"},
            {"SKA", "11"}}})},
    {"AHalfPointRawValueSurvivesAWholeStep",
     "LK+",
     "ST+",
     {{"STA", "6"}, {"PAA", "3"}, {"CWA", "210"}, {"MEA", "3"}, {"MWA", "17"}, {"MWR", "17.5"}}},
    {"ATaggedSkillKeepsItsBonus",
     "SG*",
     "AG+",
     {{"AGA", "6"},
      {"PAA", "4"},
      {"APA", "77"},
      {"SGA", "32"},
      {"SGR", "32"},
      {"SNA", "17"},
      {"SNR", "17"}}},

    // Luck
    {"RaiseLuckFromFiveAddsAHalfToEveryRawValue", "", "LK+",
     Join({EverySkill("R", "15.5"), {{"LKA", "6"}, {"CCA", "6"}, {"PAA", "4"}}})},
    {"LowerLuckFromFiveRoundsEveryShownValueDown", "", "LK-",
     Join({EverySkill("R", "14.5"),
           EverySkill("A", "14"),
           {{"LKA", "4"}, {"CCA", "4"}, {"PAA", "6"}}})},
    {"RaiseLuckFromEvenToOddRaisesEveryShownValue", "LK+", "LK+",
     Join({EverySkill("R", "16"),
           EverySkill("A", "16"),
           {{"LKA", "7"}, {"CCA", "7"}, {"PAA", "3"}}})},
    {"LuckNineToTenHidesItsPlus", "LK+x4", "LK+",
     Join({EveryAttribute("Ap", "false"),
           EverySkill("R", "17.5"),
           {{"LKA", "10"}, {"CCA", "10"}, {"PAA", "0"}}})},
    {"LuckTwoToOneHidesItsMinus", "LK-x3", "LK-",
     Join({EverySkill("R", "13"), {{"LKA", "1"}, {"LKAm", "false"}, {"CCA", "1"}, {"PAA", "9"}}})},
    {"LuckSpendingTheLastPointHidesEveryPlus", "ST+x4", "LK+",
     Join({EveryAttribute("Ap", "false"),
           EverySkill("R", "15.5"),
           {{"MWR", "23.5"}, {"LKA", "6"}, {"CCA", "6"}, {"PAA", "0"}}})},
    {"LuckPointBackShowsEveryPlusBelowTen", "ST+x5", "LK-",
     Join({EveryAttribute("Ap", "true"),
           EverySkill("R", "14.5"),
           EverySkill("A", "14"),
           {{"STAp", "false"},
            {"MWR", "24.5"},
            {"MWA", "24"},
            {"LKA", "4"},
            {"CCA", "4"},
            {"PAA", "1"}}})},
    {"LuckOnATaggedSkill", "BA*", "LK+",
     Join({EverySkill("R", "15.5"), {{"BAR", "30.5"}, {"LKA", "6"}, {"CCA", "6"}, {"PAA", "4"}}})},
    {"AgilityOnAHalfPointKeepsTheRoundingWithoutRecomputing",
     "LK+",
     "AG+",
     {{"AGA", "6"},
      {"PAA", "3"},
      {"APA", "77"},
      {"SGA", "17"},
      {"SGR", "17.5"},
      {"SNA", "17"},
      {"SNR", "17.5"}}},
    {"HighestSkillValue",
     "ST-x4 PR-x4 EN-x4 CH-x4 IN-x4 AG+x5 LK+x5",
     "SG*",
     {{"SGT", "true"}, {"TAGS", "2"}, {"SGA", "42"}, {"SGR", "42.5"}}},

    // Tagging
    {"TagBarter", "", "BA*", {{"BAT", "true"}, {"TAGS", "2"}, {"BAA", "30"}, {"BAR", "30"}}},
    {"AFourthTagIsRefused", "BA* BG* EW*", "EX*", {}},
    {"UntaggingWithNoTagsLeftDoesNotTagAgain",
     "BA* BG* EW*",
     "BG*",
     {{"BGT", "false"}, {"TAGS", "1"}, {"BGA", "15"}, {"BGR", "15"}}},
    {"ATagGivenBackCanBeTakenAgain",
     "BA* BG* EW* BG*",
     "EX*",
     {{"EXT", "true"}, {"TAGS", "0"}, {"EXA", "30"}, {"EXR", "30"}}},
    {"ToggleThreeTimesTags",
     "",
     "BA*x3",
     {{"BAT", "true"}, {"TAGS", "2"}, {"BAA", "30"}, {"BAR", "30"}}},
    {"UntagAfterLuckKeepsTheHalf",
     "BA* LK+",
     "BA*",
     {{"BAT", "false"}, {"TAGS", "3"}, {"BAA", "15"}, {"BAR", "15.5"}}},
    {"TagOnAHalfPoint",
     "LK+",
     "BA*",
     {{"BAT", "true"}, {"TAGS", "2"}, {"BAA", "30"}, {"BAR", "30.5"}}},
    {"TagThenRaiseTheGoverningAttribute",
     "BA*",
     "CH+",
     {{"CHA", "6"}, {"PAA", "4"}, {"BAA", "32"}, {"BAR", "32"}, {"SPA", "17"}, {"SPR", "17"}}},
    {"UntagAfterTheGoverningAttributeRose",
     "BA* CH+",
     "BA*",
     {{"BAT", "false"}, {"TAGS", "3"}, {"BAA", "17"}, {"BAR", "17"}}},
    {"UntagInAnotherOrderThanTagging",
     "BA* SN*",
     "BA*",
     {{"BAT", "false"}, {"TAGS", "2"}, {"BAA", "15"}, {"BAR", "15"}}},
};

// Exists to give TEST_P its parameter type. It holds no sheet, since each run builds its own.
class Operations : public ::testing::TestWithParam<Case> {};

// Checks in both directions: each listed field must hold its value afterwards, and each field that
// differs must be listed.
TEST_P(Operations, ChangeExactlyTheListedFields) {
  const Case& c = GetParam();
  CharacterSheet before;
  // A failed ASSERT inside RunScript returns only from that function. This wrapper ends the test
  // as well, so that no comparison is made on a sheet whose script stopped halfway.
  ASSERT_NO_FATAL_FAILURE(RunScript(before, c.given));
  // Copied after the setup and before the operations under test, which makes the untouched sheet
  // the baseline for DifferingFields.
  CharacterSheet after = before;
  ASSERT_NO_FATAL_FAILURE(RunScript(after, c.when));

  std::vector<std::string> listed;
  for (const Change& change : c.then) {
    const std::optional<FieldRef> field = FindField(change.field);
    // Must be fatal, because the optional is dereferenced on the next line and is empty for a
    // misspelt name.
    ASSERT_TRUE(field) << change.field;
    EXPECT_EQ(FieldText(after, *field), change.value) << change.field;
    listed.push_back(change.field);
  }
  for (const std::string& changed : DifferingFields(before, after)) {
    // Catches side effects that the case does not mention, and the message gives the new value, so
    // the missing entry can be read from the output.
    EXPECT_NE(std::ranges::find(listed, changed), listed.end())
        << changed << " changed to " << FieldText(after, *FindField(changed))
        << " but is not listed";
  }
}

// GoogleTest joins the pieces into names such as
// Cases/Operations.ChangeExactlyTheListedFields/RaiseStrength.
INSTANTIATE_TEST_SUITE_P(Cases, Operations, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& test) {
                           // Replaces the default running index, so that inserting a row does not
                           // rename the cases after it.
                           return test.param.name;
                         });

TEST(MeleeDmg, IsHalfOfStrengthAtEveryValue) {
  // Covers Strength 1 to 10 in order. Melee damage starts at 2.5 for Strength 5 and moves by a
  // half per point, so four steps down give 0.5 and five steps up, which spend all the starting
  // points, give 5.
  const std::vector<std::pair<std::string, std::string>> strength_to_melee = {
      {"ST-x4", "0.5"}, {"ST-x3", "1"},   {"ST-x2", "1.5"}, {"ST-", "2"},     {"", "2.5"},
      {"ST+", "3"},     {"ST+x2", "3.5"}, {"ST+x3", "4"},   {"ST+x4", "4.5"}, {"ST+x5", "5"},
  };
  // Every script runs on its own new sheet, so the steps do not add up from one pair to the next.
  for (const auto& [script, melee] : strength_to_melee) {
    EXPECT_EQ(FieldText(After(script), *FindField("MEA")), melee) << script;
  }
}

// An action calls its one operation with its argument: the same as the script word for it.
TEST(Apply, CallsTheOperationOfItsAction) {
  // Leaves Strength at 7, Luck at 4, 4 points and 2 tags, so none of the actions below is refused.
  // Barter is already tagged and Unarmed is not, which makes the two toggles go in opposite
  // directions, and the reset has something to undo.
  const std::string given = "ST+x2 BA* LK-";
  const std::vector<std::pair<Action, std::string>> actions = {
      {action::Increase{Attribute::Agility}, "AG+"},
      {action::Increase{Attribute::Luck}, "LK+"},
      {action::Decrease{Attribute::Strength}, "ST-"},
      {action::Decrease{Attribute::Luck}, "LK-"},
      {action::ToggleTag{Skill::Barter}, "BA*"},
      {action::ToggleTag{Skill::Unarmed}, "UN*"},
      {action::Reset{}, "reset"},
  };
  for (const auto& [action, word] : actions) {
    CharacterSheet sheet = After(given);
    Apply(sheet, action);
    // The script word is appended to the same setup, as in "ST+x2 BA* LK- AG+", and the sheets are
    // compared whole, so an action that did anything beyond its word would show up.
    EXPECT_EQ(sheet, After(given + " " + word)) << word;
  }
}

// Calls that the window never makes, since their control is hidden: each leaves the whole sheet
// as it was.
TEST(Preconditions, ACallAgainstItsFlagChangesNothing) {
  // Each setup leaves one reason for the refusal. After "LK-x2 ST+x5" there are still 5 + 2 - 5 =
  // 2 points, so only the upper bound stops Strength; after "ST+x5" Perception and Luck are at 5,
  // so only the lack of points stops them.
  const std::vector<std::pair<std::string, Action>> refused = {
      {"ST+x5", action::Increase{Attribute::Perception}},      // Points 0
      {"ST+x5", action::Increase{Attribute::Luck}},            // Points 0
      {"LK-x2 ST+x5", action::Increase{Attribute::Strength}},  // at 10
      {"ST-x4", action::Decrease{Attribute::Strength}},        // at 1
      {"LK-x4", action::Decrease{Attribute::Luck}},            // at 1
  };
  for (const auto& [given, action] : refused) {
    const CharacterSheet before = After(given);
    CharacterSheet after = before;
    // Goes through Apply and not through a script, because a script word asserts the flag first
    // and would fail the test before the operation was called.
    Apply(after, action);
    // Comparing with an empty list makes a failure print the names of the fields that moved.
    EXPECT_EQ(DifferingFields(before, after), std::vector<std::string>{}) << given;
  }
}

}  // namespace
}  // namespace vantrel::testing
