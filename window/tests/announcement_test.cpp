// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QString>

#include "script.h"
#include "window/announcement.h"

namespace vantrel::testing {
namespace {

// The sheet in brief says what a glance at the window shows, whatever sheet it is given: only a
// reset speaks it in the window (see the accessibility tests), and a reset leaves the sheet as it
// starts, so the cases with differing attributes and tags are reached here alone.
TEST(InBrief, SaysTheAttributesPointsTagsAndTagsLeftOfAnySheet) {
  const struct {
    const char* script;
    const char* brief;
  } cases[] = {
      {"", "every attribute 5, 5 points left, no skill tagged, 3 tags left"},
      {"ST- PR- EN- CH- IN- AG- LK-",
       "every attribute 4, 12 points left, no skill tagged, 3 tags left"},
      {"ST+ LK-x2 SN*",
       "Strength 6, Perception 5, Endurance 5, Charisma 5, Intelligence 5, Agility 5, Luck 3, "
       "6 points left, Sneak tagged, 2 tags left"},
      {"AG+x5 UN* BA* SG*",
       "Strength 5, Perception 5, Endurance 5, Charisma 5, Intelligence 5, Agility 10, Luck 5, "
       "no points left, Barter and Small Guns and Unarmed tagged, no tags left"},
      {"IN-x4 BG*",
       "Strength 5, Perception 5, Endurance 5, Charisma 5, Intelligence 1, Agility 5, Luck 5, "
       "9 points left, Big Guns tagged, 2 tags left"},
  };
  for (const auto& [script, brief] : cases) {
    EXPECT_EQ(InBrief(After(script)), QString::fromLatin1(brief)) << script;
  }
}

}  // namespace
}  // namespace vantrel::testing
