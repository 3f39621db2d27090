// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "window/layout.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <type_traits>

#include "rules/tables.h"

namespace vantrel::layout {
namespace {

using enum Kind;
using enum Align;
using enum Ground;

// One explanation per label that carries one; the headers and "Reset" share Strength's.
constexpr std::string_view kStrengthTip =
    "Strength is raw physical power: it sets how much the character can carry and how hard "
    "melee blows land.";

struct Tooltip {
  std::string_view control;
  std::string_view text;
};

constexpr auto kTooltips = std::to_array<Tooltip>({
    {"Label1", kStrengthTip},
    {"Label2",
     "Perception sharpens the senses: a bonus to Explosives, Lockpick and Energy Weapons, and an "
     "earlier warning of danger."},
    {"Label3",
     "Endurance is overall toughness: more health, better resistance to the environment, and "
     "bonuses to Big Guns and Unarmed."},
    {"Label4",
     "Charisma is how well others take to the character, with bonuses to Barter and Speech."},
    {"Label5",
     "Intelligence feeds Science, Repair and Medicine, and brings more skill points with every "
     "new level."},
    {"Label6",
     "Agility governs Small Guns and Sneak, and how many Action Points the character has."},
    {"Label7",
     "Luck nudges every skill up a little and improves the chance of a critical hit with any "
     "weapon."},
    {"Label11", "Damage resistance never goes above 85 percent."},
    {"Label19", kStrengthTip},
    {"Label20", kStrengthTip},
    {"Label21", kStrengthTip},
    {"RST", kStrengthTip},
    {"BAT",
     "Barter decides the prices of buying and selling: the higher it is, the less purchases "
     "cost."},
    {"BGT", "Big Guns: how well the character handles oversized weapons."},
    {"EWT", "Energy Weapons: how well the character handles laser and plasma weapons."},
    {"EXT",
     "Explosives: the power of mines the character lays, the ease of disarming hostile ones, and "
     "the effect of thrown grenades."},
    {"LPT", "Lockpick: opening locked doors and containers."},
    {"MDT",
     "Medicine: how much healing items restore, and how well anti-radiation medicines work."},
    {"MWT",
     "Melee Weapons: skill with every weapon used at arm's length, from the crudest to the most "
     "advanced."},
    {"RPT",
     "Repair: keeping weapons and apparel in good order, and a better starting condition for "
     "custom-made weapons."},
    {"SCT",
     "Science: scientific knowledge, used above all to break into restricted computer "
     "terminals."},
    {"SGT", "Small Guns: how well the character handles conventional firearms."},
    {"SNT",
     "Sneak: staying unseen, stealing and picking pockets. An attack made while unseen is always "
     "a critical hit."},
    {"SPT",
     "Speech: winning people over in conversation, and drawing out what others would keep to "
     "themselves."},
    {"UNT",
     "Unarmed: fighting with bare hands, or with the few weapons made for hand-to-hand combat."},
});
static_assert(kTooltips.size() == 25);

const Tooltip* Find(std::span<const Tooltip> texts, std::string_view control) {
  const auto text = std::ranges::find(texts, control, &Tooltip::control);
  return text == texts.end() ? nullptr : &*text;
}

std::string_view TooltipOf(std::string_view control) {
  const Tooltip* tip = Find(kTooltips, control);
  return tip == nullptr ? std::string_view{} : tip->text;
}

// What a screen reader says a control is or does, where its tooltip does not say it: the headers
// and "Reset" share Strength's tooltip, which describes neither, and the box that holds the focus
// at start is where a screen-reader user first arrives. Every other control is described by its
// tooltip, if it has one.
constexpr auto kDescriptions = std::to_array<Tooltip>({
    {"Label19", ""},
    {"Label20", ""},
    {"Label21", ""},
    {"RST", "Brings back the starting character."},
    {kFocusAtStart,
     "Read the sheet with the screen reader's review commands, and press a button to change it."},
});

std::string_view DescriptionOf(std::string_view control) {
  const Tooltip* description = Find(kDescriptions, control);
  return description == nullptr ? TooltipOf(control) : description->text;
}

// How a click reaches the sheet: the action of that type for the member of the control's row. A
// part of the skills' column cannot raise an attribute: the types do not fit.
template <typename Operation, typename Member>
constexpr Action Calls(Member member) {
  return Operation{member};
}

// One part of a column: a control on every row, for every member of its enumeration. A part that
// shows a field is named, row by row, after the member's field (stem plus the role's suffix, as
// "STAp"); a caption is named "Label" plus a running number from first_label.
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

// clang-format off
constexpr auto kAttributeParts = std::to_array<ColumnPart<Attribute>>({
    {Label,   1, {},  "%1",       2040, 1335, 375, Left},                                                    // caption
    {Label,   0, "-", "Lower %1", 3360, 255,  255, Centre, FieldRole::CanDecrease, Calls<action::Decrease>}, // "-"
    {TextBox, 0, {},  "%1 value", 3600, 495,  270, Centre, FieldRole::AttributeValue},                       // value
    {Label,   0, "+", "Raise %1", 4080, 255,  255, Left,   FieldRole::CanIncrease, Calls<action::Increase>}, // "+"
});
constexpr auto kStatisticParts = std::to_array<ColumnPart<Statistic>>({
    {Label,   8, {},  "%1",       4680, 1800, 375, Left},                                                    // caption
    {TextBox, 0, {},  "%1 value", 6600, 495,  270, Right,  FieldRole::StatisticValue},                       // value
});
constexpr auto kSkillParts = std::to_array<ColumnPart<Skill>>({
    {Label,   0, {},  "%1",       7680, 2200, 315, Left,   FieldRole::Tagged, Calls<action::ToggleTag>},     // title
    {TextBox, 0, {},  "%1 value", 9900, 375,  270, Centre, FieldRole::ShownValue},                           // shown value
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
  std::string_view labelled_by = {};
  std::optional<Action> click = std::nullopt;
};

// clang-format off
constexpr auto kOtherControls = std::to_array<Placed>({
    {"Label30", Label,   "Points",               "Points",                    {2040, 4290, 1335, 375}, Untagged, Left},
    {"PAA",     TextBox, {},                     "Points value",              {3600, 4290, 495, 270},  Untagged, Centre, "Label30"},
    {"Label17", Label,   "Tags",                 "Tags",                      {7680, 6450, 1575, 375}, Untagged, Left},
    {"TAGS",    TextBox, {},                     "Tags left",                 {9900, 6450, 375, 270},  Untagged, Centre, "Label17"},
    {"Label19", Label,   "T.O.R.V.A.L.E.",       "T.O.R.V.A.L.E. attributes", {2400, 1170, 1575, 255}, Tagged,   Centre},
    {"Label20", Label,   "Statistics",           "Statistics",                {5280, 1170, 1575, 255}, Tagged,   Centre},
    {"Label21", Label,   "Skills",               "Skills",                    {8160, 1170, 1575, 255}, Tagged,   Centre},
    {"Label15", Label,   ">",                    "Prompt",                    {2400, 7050, 255, 255},  Untagged, Left},
    {"Text1",   TextBox, {},                     "Character designer",        {2565, 7050, 105, 270},  Untagged, Centre},
    {"Label18", Label,   "Created By: Vellrick", "Created by Vellrick",       {2655, 7050, 2640, 255}, Untagged, Left},
    {"RST",     Label,   "Reset",                "Reset",                     {8160, 7050, 1575, 255}, Tagged,   Centre, {}, action::Reset{}},
    {"Label16", Label,   "%",                    "percent",                   {7080, Row(2), 375, 255}, Untagged, Left},  // Critical Chance
    {"Label23", Label,   "%",                    "percent",                   {7080, Row(3), 375, 255}, Untagged, Left},  // Dmg Resist
});
// clang-format on

// Text1 is the one box that shows nothing: it holds the focus at start, empty.
static_assert(std::ranges::all_of(kOtherControls, [](const Placed& p) {
  return p.name == kFocusAtStart || Fits(p.kind, FindField(p.name), p.click.has_value());
}));

template <typename Member, std::size_t Count, typename MemberRow, std::size_t Members>
void AddColumn(std::vector<Control>& controls, const std::array<ColumnPart<Member>, Count>& parts,
               const std::array<MemberRow, Members>& members) {
  // Each row's first part is its caption or title, which names the row's boxes.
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
      c.spoken = ToQString(part.spoken).arg(ToQString(members[r].caption));
      c.rect = {part.left, Row(int(r)), part.width, part.height};
      c.align = part.align;
      if (part.click != nullptr) c.click = part.click(member);
      if (&part == &parts.front()) row_captions[r] = c.name;
      if (part.kind == TextBox) c.labelled_by = row_captions[r];
      controls.push_back(std::move(c));
    }
  }
}

std::vector<Control> MakeControls() {
  std::vector<Control> controls;
  AddColumn(controls, kAttributeParts, kAttributes);
  AddColumn(controls, kStatisticParts, kStatistics);
  AddColumn(controls, kSkillParts, kSkills);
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
    controls.push_back(std::move(c));
  }
  for (Control& c : controls) {
    c.tooltip = TooltipOf(c.name);
    c.described = ToQString(DescriptionOf(c.name));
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
