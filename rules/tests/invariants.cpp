// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "invariants.h"

#include <array>
#include <cstddef>
#include <numeric>

namespace vantrel::testing {
namespace {

using enum Attribute;

// Each skill's governing attribute, in skill order.
constexpr std::array<Attribute, kSkillCount> kGoverning{
    Charisma,      // Barter
    Endurance,     // Big Guns
    Perception,    // Energy Weapons
    Perception,    // Explosives
    Perception,    // Lockpick
    Intelligence,  // Medicine
    Strength,      // Melee Weapons
    Intelligence,  // Repair
    Intelligence,  // Science
    Agility,       // Small Guns
    Agility,       // Sneak
    Charisma,      // Speech
    Endurance,     // Unarmed
};

}  // namespace

// Checks run in order and stop at the first failure, so the text returned can hide later ones.
std::string BrokenInvariant(const CharacterSheet& sheet) {
  const auto value = [&](Attribute a) { return sheet.Value(a); };
  // Working in halves keeps the arithmetic in integers, so a closed form in whole units is doubled
  // before it is compared.
  const auto halves = [&](Statistic s) { return sheet.Value(s).halves(); };

  int attribute_sum = 0;
  for (const Attribute a : kAllAttributes) {
    if (value(a) < 1 || value(a) > 10) return "an attribute is outside 1 to 10";
    attribute_sum += value(a);
  }
  // A step moves one point between Points and an attribute, so the sum holds: 5 + 7 x 5 = 40 at
  // the start.
  if (sheet.Points() + attribute_sum != 40) return "Points plus the attributes is not 40";

  if (halves(Statistic::ActionPoints) != 2 * (65 + 2 * value(Agility))) {
    return "Action Points is not 65 + 2 x Agility";
  }
  if (halves(Statistic::CarryWeight) != 2 * (150 + 10 * value(Strength))) {
    return "Carry Weight is not 150 + 10 x Strength";
  }
  if (halves(Statistic::CriticalChance) != 2 * value(Luck)) {
    return "Critical Chance is not Luck";
  }
  if (halves(Statistic::DmgResist) != 0) return "Dmg Resist is not 0";
  if (halves(Statistic::HitPoints) != 2 * (100 + 20 * value(Endurance))) {
    return "Hit Points is not 100 + 20 x Endurance";
  }
  // Strength / 2 counted in halves is Strength itself: Strength 5 is 5 halves, or 2.5.
  if (halves(Statistic::MeleeDmg) != value(Strength)) return "Melee Dmg is not Strength / 2";
  if (halves(Statistic::SkillPoints) != 2 * (10 + value(Intelligence))) {
    return "Skill Points is not 10 + Intelligence";
  }

  int tagged = 0;
  for (const Skill s : kAllSkills) {
    const int tag = sheet.Tagged(s) ? 1 : 0;
    tagged += tag;
    // raw = 2.5 + 2 g + 0.5 Luck + 15 t, in halves
    const int expected_raw = 5 + 4 * value(kGoverning[Index(s)]) + value(Luck) + 30 * tag;
    // With g and Luck at 5 and no tag, this is 5 + 20 + 5 = 30 halves, or 15. Luck 6 gives 31, or
    // 15.5.
    if (sheet.Raw(s).halves() != expected_raw) {
      return "a raw skill value is not 2.5 + 2 g + Luck / 2 + 15 t";
    }
    // The integer division rounds down because expected_raw is positive: 31 halves show as 15.
    if (sheet.Shown(s) != expected_raw / 2) {
      return "a shown skill value is not its raw value rounded down";
    }
  }
  if (sheet.TagsLeft() + tagged != 3) return "tags left plus tagged skills is not 3";

  for (const Attribute a : kAllAttributes) {
    // Comparing with != catches a flag that is wrongly set as well as one that is wrongly clear.
    // Here an attribute at 10 must refuse even while Points remain.
    if (sheet.CanIncrease(a) != (value(a) < 10 && sheet.Points() > 0)) {
      return "a CanIncrease flag is not (value below 10 and Points above 0)";
    }
    if (sheet.CanDecrease(a) != (value(a) > 1)) {
      return "a CanDecrease flag is not (value above 1)";
    }
  }
  return {};
}

}  // namespace vantrel::testing
