// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include "rules/action.h"
#include "rules/character_sheet.h"

namespace vantrel {

// What an operation did, in one sentence for a screen reader, read off the sheet it left: the
// value it moved and what is left to spend ("Strength 6, 4 points left", "Barter tagged, 30, 2
// tags left"); after a reset, which moves everything, the sheet in brief.
QString Announcement(const CharacterSheet& after, const Action& action);

// The sheet in brief, as a sighted user takes it in at a glance: "every attribute 5, 5 points
// left, no skill tagged, 3 tags left", or each attribute where they differ.
QString InBrief(const CharacterSheet& sheet);

}  // namespace vantrel
