// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "window/layout.h"

#include <algorithm>
#include <array>
#include <string>
#include <type_traits>
#include <utility>

#include "rules/tables.h"

namespace vantrel::layout {
namespace {

using enum Kind;
using enum Align;
using enum Ground;

// Strength's explanation, which the headers and "Reset" show too.
constexpr std::string_view kStrengthTip =
    "Strength is raw physical power: it sets how much the character can carry and how hard "
    "melee blows land.";

// What a member's caption or title explains when the pointer rests on it, member by member in the
// order of its enumeration, so that a member added without its entry does not build. A screen
// reader reads the same text as the control's description. Where the caption abbreviates, a
// screen reader calls the member by the words spelled out, which it would otherwise read letter
// by letter.
template <typename Member>
struct MemberTip {
  Member member;
  std::string_view text;
  // A row may end before it; see Placed below for why it keeps its initializer.
  std::string_view spoken = {};  // NOLINT(readability-redundant-member-init); empty: the caption
};

constexpr auto kAttributeTips = std::to_array<MemberTip<Attribute>>({
    {Attribute::Strength, kStrengthTip},
    {Attribute::Perception,
     "Perception sharpens the senses: a bonus to Explosives, Lockpick and Energy Weapons, and an "
     "earlier warning of danger."},
    {Attribute::Endurance,
     "Endurance is overall toughness: more health, better resistance to the environment, and "
     "bonuses to Big Guns and Unarmed."},
    {Attribute::Charisma,
     "Charisma is how well others take to the character, with bonuses to Barter and Speech."},
    {Attribute::Intelligence,
     "Intelligence feeds Science, Repair and Medicine, and brings more skill points with every "
     "new level."},
    {Attribute::Agility,
     "Agility governs Small Guns and Sneak, and how many Action Points the character has."},
    {Attribute::Luck,
     "Luck nudges every skill up a little and improves the chance of a critical hit with any "
     "weapon."},
});
// Of the statistics only Dmg Resist explains itself: an empty entry shows no tooltip.
constexpr auto kStatisticTips = std::to_array<MemberTip<Statistic>>({
    {Statistic::ActionPoints, {}},
    {Statistic::CarryWeight, {}},
    {Statistic::CriticalChance, {}},
    {Statistic::DmgResist, "Damage resistance never goes above 85 percent.", "Damage Resistance"},
    {Statistic::HitPoints, {}},
    {Statistic::MeleeDmg, {}, "Melee Damage"},
    {Statistic::SkillPoints, {}},
});
constexpr auto kSkillTips = std::to_array<MemberTip<Skill>>({
    {Skill::Barter,
     "Barter decides the prices of buying and selling: the higher it is, the less purchases "
     "cost."},
    {Skill::BigGuns, "Big Guns: how well the character handles oversized weapons."},
    {Skill::EnergyWeapons,
     "Energy Weapons: how well the character handles laser and plasma weapons."},
    {Skill::Explosives,
     "Explosives: the power of mines the character lays, the ease of disarming hostile ones, and "
     "the effect of thrown grenades."},
    {Skill::Lockpick, "Lockpick: opening locked doors and containers."},
    {Skill::Medicine,
     "Medicine: how much healing items restore, and how well anti-radiation medicines work."},
    {Skill::MeleeWeapons,
     "Melee Weapons: skill with every weapon used at arm's length, from the crudest to the most "
     "advanced."},
    {Skill::Repair,
     "Repair: keeping weapons and apparel in good order, and a better starting condition for "
     "custom-made weapons."},
    {Skill::Science,
     "Science: scientific knowledge, used above all to break into restricted computer "
     "terminals."},
    {Skill::SmallGuns, "Small Guns: how well the character handles conventional firearms."},
    {Skill::Sneak,
     "Sneak: staying unseen, stealing and picking pockets. An attack made while unseen is always "
     "a critical hit."},
    {Skill::Speech,
     "Speech: winning people over in conversation, and drawing out what others would keep to "
     "themselves."},
    {Skill::Unarmed,
     "Unarmed: fighting with bare hands, or with the few weapons made for hand-to-hand combat."},
});

template <typename Member, std::size_t Count>
constexpr bool InMemberOrder(const std::array<MemberTip<Member>, Count>& tips) {
  for (std::size_t i = 0; i < Count; ++i) {
    if (tips[i].member != static_cast<Member>(i)) return false;
  }
  return true;
}
static_assert(kAttributeTips.size() == kAttributeCount && InMemberOrder(kAttributeTips));
static_assert(kStatisticTips.size() == kStatisticCount && InMemberOrder(kStatisticTips));
static_assert(kSkillTips.size() == kSkillCount && InMemberOrder(kSkillTips));

// How a click reaches the sheet: the action of that type for the member of the control's row. A
// part of the skills' column cannot raise an attribute: the types do not fit.
template <typename Operation, typename Member>
constexpr Action Calls(Member member) {
  return Operation{member};
}

// One part of a column: a control on every row, for every member of its enumeration. A part that
// shows a field is named, row by row, after the member's field (stem plus the role's suffix, as
// "STAp"); a caption is named "Label" plus a running number from first_label. A row's first part
// is its caption or title: it names the row's boxes to a screen reader and carries the member's
// tooltip.
template <typename Member>
struct ColumnPart {
  Kind kind = Label;
  int first_label = 0;       // 0 for a part that shows a field
  std::string_view caption;  // empty: the member's caption for a label, nothing for a box
  std::string_view spoken;   // %1 stands for the member's caption
  int left = 0;
  int width = 0;
  int height = 0;
  Align align = Left;
  std::optional<FieldRole> shows = std::nullopt;
  Action (*click)(Member) = nullptr;
};

// The captions are numbered down the attributes and on down the statistics.
constexpr int kFirstAttributeLabel = 1;
constexpr int kFirstStatisticLabel = kFirstAttributeLabel + int(kAttributeCount);

// clang-format off
constexpr auto kAttributeParts = std::to_array<ColumnPart<Attribute>>({
    {Label,   kFirstAttributeLabel, {},  "%1",       2040, 1335, 375, Left},                                                    // caption
    {Label,   0,                    "-", "Lower %1", 3360, 255,  255, Centre, FieldRole::CanDecrease, Calls<action::Decrease>}, // "-"
    {TextBox, 0,                    {},  "%1 value", 3600, 495,  270, Centre, FieldRole::AttributeValue},                       // value
    {Label,   0,                    "+", "Raise %1", 4080, 255,  255, Left,   FieldRole::CanIncrease, Calls<action::Increase>}, // "+"
});
constexpr auto kStatisticParts = std::to_array<ColumnPart<Statistic>>({
    {Label,   kFirstStatisticLabel, {},  "%1",       4680, 1800, 375, Left},                                                    // caption
    {TextBox, 0,                    {},  "%1 value", 6600, 495,  270, Right,  FieldRole::StatisticValue},                       // value
});
constexpr auto kSkillParts = std::to_array<ColumnPart<Skill>>({
    {Label,   0,                    {},  "%1",       7680, 2200, 315, Left,   FieldRole::Tagged, Calls<action::ToggleTag>},     // title
    {TextBox, 0,                    {},  "%1 value", 9900, 375,  270, Centre, FieldRole::ShownValue},                           // shown value
});
// clang-format on

// A box shows a number and a label a flag, never the other way round; only a label takes a
// click. The window relies on both.
constexpr bool Fits(Kind kind, std::optional<FieldRole> shows, bool clicks) {
  const bool number = shows && RowOf(*shows).kind == FieldKind::Number;
  return kind == TextBox ? number && !clicks : !number;
}
constexpr bool Fits(Kind kind, std::optional<FieldRef> shows, bool clicks) {
  return Fits(kind, shows ? std::optional(shows->role) : std::nullopt, clicks);
}

template <typename Member>
constexpr FieldGroup GroupOf() {
  if constexpr (std::is_same_v<Member, Attribute>) return FieldGroup::Attribute;
  if constexpr (std::is_same_v<Member, Statistic>) return FieldGroup::Statistic;
  if constexpr (std::is_same_v<Member, Skill>) return FieldGroup::Skill;
}

template <typename Member, std::size_t Count>
constexpr bool PartsFit(const std::array<ColumnPart<Member>, Count>& parts) {
  return std::ranges::all_of(parts, [](const ColumnPart<Member>& part) {
    const bool named_by_field = part.first_label == 0;
    return Fits(part.kind, part.shows, part.click != nullptr) &&
           named_by_field == part.shows.has_value() &&
           (!part.shows || RowOf(*part.shows).group == GroupOf<Member>());
  });
}
static_assert(PartsFit(kAttributeParts));
static_assert(PartsFit(kStatisticParts));
static_assert(PartsFit(kSkillParts));

struct Placed {
  std::string_view name;
  Kind kind;
  std::string_view caption;
  std::string_view spoken;
  TwipRect rect;
  Ground ground;
  Align align;
  // A row of the tables below may end before these; g++'s -Wmissing-field-initializers wants them
  // to have initializers then, which clang-tidy 19 and later call redundant.
  // NOLINTBEGIN(readability-redundant-member-init)
  std::string_view labelled_by = {};
  std::optional<Action> click = std::nullopt;
  std::string_view tooltip = {};
  // What a screen reader adds about what it is or does, where its tooltip does not say it; none
  // given: its tooltip.
  std::optional<std::string_view> described = std::nullopt;
  // The box whose number a caption beside it counts in: that box reads the unit with its number,
  // and the caption, which would be read alone, is left to the eye.
  std::string_view unit_of = {};
  // NOLINTEND(readability-redundant-member-init)
};

// clang-format off
constexpr auto kOtherControls = std::to_array<Placed>({
    {"Label30", Label,   "Points",               "Points",                    {2040, 4290, 1335, 375}, Untagged, Left},
    {"PAA",     TextBox, {},                     "Points value",              {3600, 4290, 495, 270},  Untagged, Centre, "Label30"},
    // A box is read as the caption that labels it: this one holds the tags left.
    {"Label17", Label,   "Tags",                 "Tags left",                 {7680, 6450, 1575, 375}, Untagged, Left},
    {"TAGS",    TextBox, {},                     "Tags left",                 {9900, 6450, 375, 270},  Untagged, Centre, "Label17"},
    // The headers show Strength's tooltip but describe nothing to a screen reader.
    {"Label19", Label,   "T.O.R.V.A.L.E.",       "T.O.R.V.A.L.E. attributes", kAttributesHeader,       Tagged,   Centre, {}, {}, kStrengthTip, ""},
    {"Label20", Label,   "Statistics",           "Statistics",                kStatisticsHeader,       Tagged,   Centre, {}, {}, kStrengthTip, ""},
    {"Label21", Label,   "Skills",               "Skills",                    kSkillsHeader,           Tagged,   Centre, {}, {}, kStrengthTip, ""},
    // The prompt only decorates the start box, and is left to the eye.
    {"Label15", Label,   ">",                    {},                          {2400, 7050, 255, 255},  Untagged, Left},
    // Where a screen-reader user first arrives.
    {"Text1",   TextBox, {},                     "Character designer",        {2565, 7050, 105, 270},  Untagged, Centre, {}, {}, {},
     "Read the sheet with the screen reader's review commands, and press a button to change it."},
    {"Label18", Label,   "Created By: Vellrick", "Created by Vellrick",       {2655, 7050, 2640, 255}, Untagged, Left},
    {"RST",     Label,   "Reset",                "Reset",                     kResetBox,               Tagged,   Centre, {}, action::Reset{}, kStrengthTip,
     "Brings back the starting character."},
    {"Label16", Label,   "%",                    {},                          {7080, Row(2), 375, 255}, Untagged, Left, {}, {}, {}, {}, "CCA"},
    {"Label23", Label,   "%",                    {},                          {7080, Row(3), 375, 255}, Untagged, Left, {}, {}, {}, {}, "DRA"},
});
// clang-format on

// Text1 is the one box that shows nothing: it holds the focus at start, empty.
static_assert(std::ranges::all_of(kOtherControls, [](const Placed& p) {
  return p.name == kFocusAtStart || Fits(p.kind, FindField(p.name), p.click.has_value());
}));

static_assert(kAttributeParts.front().left == kBracketLeft,
              "the bracket's left side is flush with the attributes' captions");

// The names a column's parts give their controls: every field of a role the part shows, or a run
// of caption numbers.
struct NameRange {
  std::optional<FieldRole> role;
  int first_label = 0;
  int count = 0;
};

constexpr bool Overlap(const NameRange& a, const NameRange& b) {
  if (a.role || b.role) return a.role == b.role;
  return a.first_label < b.first_label + b.count && b.first_label < a.first_label + a.count;
}

// The number of a name "Label<N>", or 0 for any other name.
constexpr int LabelNumber(std::string_view name) {
  constexpr std::string_view kPrefix = "Label";
  if (!name.starts_with(kPrefix) || name.size() == kPrefix.size()) return 0;
  int number = 0;
  for (const char digit : name.substr(kPrefix.size())) {
    if (digit < '0' || digit > '9') return 0;
    number = 10 * number + (digit - '0');
  }
  return number;
}

template <typename Member, std::size_t Count>
constexpr void AddNames(std::vector<NameRange>& names,
                        const std::array<ColumnPart<Member>, Count>& parts, std::size_t members) {
  for (const ColumnPart<Member>& part : parts)
    names.push_back({part.shows, part.first_label, int(members)});
}

// Every control's name is its own, so that a name finds one control and one field.
constexpr bool NamesAreUnique() {
  std::vector<NameRange> names;
  AddNames(names, kAttributeParts, kAttributeCount);
  AddNames(names, kStatisticParts, kStatisticCount);
  AddNames(names, kSkillParts, kSkillCount);
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      if (Overlap(names[i], names[j])) return false;
    }
  }
  for (std::size_t i = 0; i < kOtherControls.size(); ++i) {
    const std::string_view name = kOtherControls[i].name;
    const std::optional<FieldRef> field = FindField(name);
    const NameRange own{field ? std::optional(field->role) : std::nullopt, LabelNumber(name), 1};
    if ((own.role || own.first_label > 0) &&
        std::ranges::any_of(names, [&](const NameRange& n) { return Overlap(n, own); })) {
      return false;
    }
    for (std::size_t j = i + 1; j < kOtherControls.size(); ++j) {
      if (kOtherControls[j].name == name) return false;
    }
  }
  return true;
}
static_assert(NamesAreUnique(), "two controls share a name");

template <typename Member, std::size_t Count, typename MemberRow, std::size_t Members>
void AddColumn(std::vector<Control>& controls, const std::array<ColumnPart<Member>, Count>& parts,
               const std::array<MemberRow, Members>& members,
               const std::array<MemberTip<Member>, Members>& tips) {
  std::array<std::string, Members> row_captions;
  for (const ColumnPart<Member>& part : parts) {
    for (std::size_t r = 0; r < Members; ++r) {
      const auto member = static_cast<Member>(r);
      Control c;
      if (part.shows) {
        c.shows = FieldRef{*part.shows, static_cast<std::uint8_t>(r)};
        c.name = FieldName(*c.shows);
      } else {
        c.name = "Label" + std::to_string(part.first_label + int(r));
      }
      c.kind = part.kind;
      const std::string_view caption = !part.caption.empty() ? part.caption
                                       : part.kind == Label  ? members[r].caption
                                                             : "";
      c.caption = ToQString(caption);
      c.spoken = ToQString(part.spoken)
                     .arg(ToQString(tips[r].spoken.empty() ? members[r].caption : tips[r].spoken));
      c.rect = {part.left, Row(int(r)), part.width, part.height};
      c.align = part.align;
      if (part.click != nullptr) c.click = part.click(member);
      if (&part == &parts.front()) {
        row_captions[r] = c.name;
        c.tooltip = tips[r].text;
        c.described = ToQString(c.tooltip);
      }
      if (part.kind == TextBox) c.labelled_by = row_captions[r];
      controls.push_back(std::move(c));
    }
  }
}

std::vector<Control> MakeControls() {
  std::vector<Control> controls;
  AddColumn(controls, kAttributeParts, kAttributes, kAttributeTips);
  AddColumn(controls, kStatisticParts, kStatistics, kStatisticTips);
  AddColumn(controls, kSkillParts, kSkills, kSkillTips);
  for (const Placed& p : kOtherControls) {
    Control c;
    c.name = p.name;
    c.kind = p.kind;
    c.caption = ToQString(p.caption);
    c.spoken = ToQString(p.spoken);
    c.labelled_by = p.labelled_by;
    c.rect = p.rect;
    c.ground = p.ground;
    c.align = p.align;
    c.shows = FindField(p.name);
    c.click = p.click;
    c.tooltip = p.tooltip;
    c.described = ToQString(p.described.value_or(p.tooltip));
    controls.push_back(std::move(c));
  }
  const auto named = [&controls](std::string_view name) {
    return std::ranges::find(controls, name, &Control::name);
  };
  for (Control& c : controls) {
    // A box tells what its caption tells: a screen reader speaks the description of a box, and
    // not that of a caption.
    if (!c.labelled_by.empty() && c.described.isEmpty())
      c.described = named(c.labelled_by)->described;
  }
  for (const Placed& p : kOtherControls) {
    if (!p.unit_of.empty()) named(p.unit_of)->unit = ToQString(p.caption);
  }
  return controls;
}

}  // namespace

QRect ToPixels(TwipRect rect) {
  return {Pixels(rect.left), Pixels(rect.top), Pixels(rect.width), Pixels(rect.height)};
}

QRect ToPixels(const Line& line) {
  // Both ends are drawn, so lines that meet share their corner pixel.
  const QPoint one(Pixels(line.x1), Pixels(line.y1));
  const QPoint other(Pixels(line.x2), Pixels(line.y2));
  return {QPoint(std::min(one.x(), other.x()), std::min(one.y(), other.y())),
          QPoint(std::max(one.x(), other.x()), std::max(one.y(), other.y()))};
}

const std::vector<Control>& Controls() {
  static const std::vector<Control> controls = MakeControls();
  return controls;
}

}  // namespace vantrel::layout
