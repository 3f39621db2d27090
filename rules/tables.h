// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

// The character's vocabulary as constant tables: every attribute, statistic and skill with its
// two-letter stem, its caption and what one attribute point moves. The operations on the sheet
// walk these tables; no member has code of its own. Each table's order is the enumeration's order,
// which is also the order of the rows in the window.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "rules/amount.h"

namespace vantrel {

enum class Attribute : std::uint8_t {
  Strength,
  Perception,
  Endurance,
  Charisma,
  Intelligence,
  Agility,
  Luck,
};

enum class Statistic : std::uint8_t {
  ActionPoints,
  CarryWeight,
  CriticalChance,
  DmgResist,
  HitPoints,
  MeleeDmg,
  SkillPoints,
};

enum class Skill : std::uint8_t {
  Barter,
  BigGuns,
  EnergyWeapons,
  Explosives,
  Lockpick,
  Medicine,
  MeleeWeapons,
  Repair,
  Science,
  SmallGuns,
  Sneak,
  Speech,
  Unarmed,
};

// How an attribute's points reach the skills.
enum class SkillReach : std::uint8_t {
  Governed,    // its governed skills move by 2 per point, shown and raw alike
  EveryByHalf  // every skill's raw value moves by a half per point; shown values are rounded down
};

struct AttributeRow {
  std::string_view stem;
  std::string_view caption;
  SkillReach reach;
};

struct StatisticRow {
  std::string_view stem;
  std::string_view caption;
  Amount start;
  std::optional<Attribute> moved_by;  // the attribute whose every point moves this statistic
  Amount per_point;
};

struct SkillRow {
  std::string_view stem;
  std::string_view caption;
  Attribute governed_by;
};

// Each table's size comes from its rows, so a row too many or too few fails the check below it.
inline constexpr auto kAttributes = std::to_array<AttributeRow>({
    {"ST", "Strength", SkillReach::Governed},      // Strength
    {"PR", "Perception", SkillReach::Governed},    // Perception
    {"EN", "Endurance", SkillReach::Governed},     // Endurance
    {"CH", "Charisma", SkillReach::Governed},      // Charisma
    {"IN", "Intelligence", SkillReach::Governed},  // Intelligence
    {"AG", "Agility", SkillReach::Governed},       // Agility
    {"LK", "Luck", SkillReach::EveryByHalf},       // Luck
});
inline constexpr std::size_t kAttributeCount = kAttributes.size();
static_assert(kAttributeCount == static_cast<std::size_t>(Attribute::Luck) + 1);

inline constexpr auto kStatistics = std::to_array<StatisticRow>({
    {"AP", "Action Points", Amount::Whole(75), Attribute::Agility,
     Amount::Whole(2)},  // ActionPoints
    {"CW", "Carry Weight", Amount::Whole(200), Attribute::Strength,
     Amount::Whole(10)},  // CarryWeight
    {"CC", "Critical Chance", Amount::Whole(5), Attribute::Luck,
     Amount::Whole(1)},                                                      // CriticalChance
    {"DR", "Dmg Resist", Amount::Whole(0), std::nullopt, Amount::Whole(0)},  // DmgResist
    {"HP", "Hit Points", Amount::Whole(200), Attribute::Endurance, Amount::Whole(20)},  // HitPoints
    {"ME", "Melee Dmg", Amount::Halves(5), Attribute::Strength, kHalf},                 // MeleeDmg
    {"SK", "Skill Points", Amount::Whole(15), Attribute::Intelligence,
     Amount::Whole(1)},  // SkillPoints
});
inline constexpr std::size_t kStatisticCount = kStatistics.size();
static_assert(kStatisticCount == static_cast<std::size_t>(Statistic::SkillPoints) + 1);

inline constexpr auto kSkills = std::to_array<SkillRow>({
    {"BA", "Barter", Attribute::Charisma},            // Barter
    {"BG", "Big Guns", Attribute::Endurance},         // BigGuns
    {"EW", "Energy Weapons", Attribute::Perception},  // EnergyWeapons
    {"EX", "Explosives", Attribute::Perception},      // Explosives
    {"LP", "Lockpick", Attribute::Perception},        // Lockpick
    {"MD", "Medicine", Attribute::Intelligence},      // Medicine
    {"MW", "Melee Weapons", Attribute::Strength},     // MeleeWeapons
    {"RP", "Repair", Attribute::Intelligence},        // Repair
    {"SC", "Science", Attribute::Intelligence},       // Science
    {"SG", "Small Guns", Attribute::Agility},         // SmallGuns
    {"SN", "Sneak", Attribute::Agility},              // Sneak
    {"SP", "Speech", Attribute::Charisma},            // Speech
    {"UN", "Unarmed", Attribute::Endurance},          // Unarmed
});
inline constexpr std::size_t kSkillCount = kSkills.size();
static_assert(kSkillCount == static_cast<std::size_t>(Skill::Unarmed) + 1);

// The starting character, which Reset also restores.
inline constexpr int kStartingAttribute = 5;
inline constexpr int kStartingPoints = 5;
inline constexpr int kStartingTags = 3;
inline constexpr Amount kStartingSkill = Amount::Whole(15);

// What one attribute point moves in a governed skill, and what a tag adds to a skill.
inline constexpr int kGovernedSkillPerPoint = 2;
inline constexpr int kTagBonus = 15;

inline constexpr int kLowestAttribute = 1;
inline constexpr int kHighestAttribute = 10;

// Every member of an enumeration, in its order, for range-for loops over the tables.
template <typename Enum, std::size_t Count>
constexpr std::array<Enum, Count> AllOf() {
  std::array<Enum, Count> members{};
  for (std::size_t i = 0; i < Count; ++i)
    members[i] = static_cast<Enum>(i);
  return members;
}
inline constexpr auto kAllAttributes = AllOf<Attribute, kAttributeCount>();
inline constexpr auto kAllStatistics = AllOf<Statistic, kStatisticCount>();
inline constexpr auto kAllSkills = AllOf<Skill, kSkillCount>();

constexpr std::size_t Index(Attribute a) {
  return static_cast<std::size_t>(a);
}
constexpr std::size_t Index(Statistic s) {
  return static_cast<std::size_t>(s);
}
constexpr std::size_t Index(Skill s) {
  return static_cast<std::size_t>(s);
}

constexpr const AttributeRow& RowOf(Attribute a) {
  return kAttributes[Index(a)];
}
constexpr const StatisticRow& RowOf(Statistic s) {
  return kStatistics[Index(s)];
}
constexpr const SkillRow& RowOf(Skill s) {
  return kSkills[Index(s)];
}

// The skills an attribute governs, in skill order (none for Luck, which reaches them all).
struct GovernedSkills {
  std::array<Skill, kSkillCount> skills{};
  std::size_t count = 0;
  constexpr const Skill* begin() const { return skills.data(); }
  constexpr const Skill* end() const { return skills.data() + count; }
};

inline constexpr std::array<GovernedSkills, kAttributeCount> kGovernedSkills = [] {
  std::array<GovernedSkills, kAttributeCount> governed{};
  for (const Skill s : kAllSkills) {
    GovernedSkills& list = governed[Index(RowOf(s).governed_by)];
    list.skills[list.count++] = s;
  }
  return governed;
}();

constexpr const GovernedSkills& GovernedBy(Attribute a) {
  return kGovernedSkills[Index(a)];
}

// Every skill has exactly one governing attribute, and it is never Luck.
static_assert(GovernedBy(Attribute::Luck).count == 0);

}  // namespace vantrel
