#include "window/layout.h"

#include <algorithm>
#include <array>
#include <string>

#include "rules/tables.h"

namespace vantrel::layout {
namespace {

using enum Kind;
using enum Align;
using enum Ground;
using enum Role;

// One explanation per label that carries one; the headers and "Reset" share Strength's.
constexpr std::string_view kStrengthTip =
    "Strength is raw physical power: it sets how much the character can carry and how hard "
    "melee blows land.";

struct Tooltip {
  std::string_view control;
  std::string_view text;
};

constexpr std::array<Tooltip, 25> kTooltips{{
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
}};

std::string_view TooltipOf(std::string_view control) {
  const auto* tip = std::find_if(kTooltips.begin(), kTooltips.end(),
                                 [&](const Tooltip& t) { return t.control == control; });
  return tip == kTooltips.end() ? std::string_view{} : tip->text;
}

// One part of a column: a control on every row, for every member of its enumeration. A part is
// named "Label" plus a running number from first_number, or else by the member's stem plus its
// suffix, which is then the name of the member's field.
enum class Members : std::uint8_t { Attributes, Statistics, Skills };

struct ColumnPart {
  Members members;
  Kind kind;
  std::string_view name;
  int first_number;          // 0: stem plus suffix
  std::string_view caption;  // empty: the member's caption for a label, nothing for a box
  std::string_view spoken;   // %1 stands for the member's caption
  int left;
  int width;
  int height;
  Align align;
  Role role;
};

// clang-format off
constexpr std::array<ColumnPart, 8> kColumnParts{{
    {Members::Attributes, Label,   "Label", 1, {},  "%1",       2040, 1335, 375, Left,   Decoration},  // caption
    {Members::Attributes, Label,   "Am",    0, "-", "Lower %1", 3360, 255,  255, Centre, Decrease},    // "-"
    {Members::Attributes, TextBox, "A",     0, {},  "%1 value", 3600, 495,  270, Centre, Value},       // value
    {Members::Attributes, Label,   "Ap",    0, "+", "Raise %1", 4080, 255,  255, Left,   Increase},    // "+"
    {Members::Statistics, Label,   "Label", 8, {},  "%1",       4680, 1800, 375, Left,   Decoration},  // caption
    {Members::Statistics, TextBox, "A",     0, {},  "%1 value", 6600, 495,  270, Right,  Value},       // value
    {Members::Skills,     Label,   "T",     0, {},  "%1",       7680, 2200, 315, Left,   Tag},         // title
    {Members::Skills,     TextBox, "A",     0, {},  "%1 value", 9900, 375,  270, Centre, Value},       // shown value
}};
// clang-format on

struct Member {
  std::string_view stem;
  std::string_view caption;
};

template <typename Table>
std::vector<Member> MembersOf(const Table& table) {
  std::vector<Member> members;
  members.reserve(table.size());
  for (const auto& row : table)
    members.push_back({row.stem, row.caption});
  return members;
}

std::vector<Member> MembersOf(Members members) {
  switch (members) {
    case Members::Attributes:
      return MembersOf(kAttributes);
    case Members::Statistics:
      return MembersOf(kStatistics);
    case Members::Skills:
      return MembersOf(kSkills);
  }
  return {};
}

struct Placed {
  std::string_view name;
  Kind kind;
  std::string_view caption;
  std::string_view spoken;
  TwipRect rect;
  Ground ground;
  Align align;
  Role role;
};

// clang-format off
constexpr std::array<Placed, 13> kOtherControls{{
    {"Label30", Label,   "Points",               "Points",                    {2040, 4290, 1335, 375}, Untagged, Left,   Decoration},
    {"PAA",     TextBox, {},                     "Points value",              {3600, 4290, 495, 270},  Untagged, Centre, Value},
    {"Label17", Label,   "Tags",                 "Tags",                      {7680, 6450, 1575, 375}, Untagged, Left,   Decoration},
    {"TAGS",    TextBox, {},                     "Tags left",                 {9900, 6450, 375, 270},  Untagged, Centre, Value},
    {"Label19", Label,   "T.O.R.V.A.L.E.",       "T.O.R.V.A.L.E. attributes", {2400, 1170, 1575, 255}, Tagged,   Centre, Decoration},
    {"Label20", Label,   "Statistics",           "Statistics",                {5280, 1170, 1575, 255}, Tagged,   Centre, Decoration},
    {"Label21", Label,   "Skills",               "Skills",                    {8160, 1170, 1575, 255}, Tagged,   Centre, Decoration},
    {"Label15", Label,   ">",                    "Prompt",                    {2400, 7050, 255, 255},  Untagged, Left,   Decoration},
    {"Text1",   TextBox, {},                     "Prompt input",              {2565, 7050, 105, 270},  Untagged, Centre, Decoration},
    {"Label18", Label,   "Created By: Vellrick", "Created by Vellrick",       {2655, 7050, 2640, 255}, Untagged, Left,   Decoration},
    {"RST",     Label,   "Reset",                "Reset",                     {8160, 7050, 1575, 255}, Tagged,   Centre, Reset},
    {"Label16", Label,   "%",                    "percent",                   {7080, Row(2), 375, 255}, Untagged, Left,  Decoration},  // Critical Chance
    {"Label23", Label,   "%",                    "percent",                   {7080, Row(3), 375, 255}, Untagged, Left,  Decoration},  // Dmg Resist
}};
// clang-format on

std::vector<Control> MakeControls() {
  std::vector<Control> controls;
  for (const ColumnPart& part : kColumnParts) {
    const std::vector<Member> members = MembersOf(part.members);
    for (std::size_t r = 0; r < members.size(); ++r) {
      Control c;
      c.name = part.first_number != 0
                   ? std::string(part.name) + std::to_string(part.first_number + int(r))
                   : std::string(members[r].stem) + std::string(part.name);
      c.kind = part.kind;
      const std::string_view caption = !part.caption.empty() ? part.caption
                                       : part.kind == Label  ? members[r].caption
                                                             : "";
      c.caption = ToQString(caption);
      c.spoken = ToQString(part.spoken).arg(ToQString(members[r].caption));
      c.rect = {part.left, Row(int(r)), part.width, part.height};
      c.ground = Untagged;
      c.align = part.align;
      c.role = part.role;
      controls.push_back(std::move(c));
    }
  }
  for (const Placed& p : kOtherControls) {
    controls.push_back({std::string(p.name),
                        p.kind,
                        ToQString(p.caption),
                        ToQString(p.spoken),
                        p.rect,
                        p.ground,
                        p.align,
                        p.role,
                        {}});
  }
  for (Control& c : controls)
    c.tooltip = TooltipOf(c.name);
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

const std::vector<Line>& Lines() {
  // Along the header row, between and beside the three headers, turning down at both ends; and
  // along the bottom row beside "Reset", turning up at both ends.
  // clang-format off
  static const std::vector<Line> lines = {
      {"Line1",  5280,  1290, 3960,  1290},
      {"Line2",  10200, 1290, 10200, 1530},
      {"Line3",  8160,  1290, 6840,  1290},
      {"Line4",  10200, 1290, 9720,  1290},
      {"Line5",  2400,  1290, 2040,  1290},
      {"Line6",  2040,  1290, 2040,  1530},
      {"Line7",  2040,  6930, 2040,  7170},
      {"Line8",  2280,  7170, 2040,  7170},
      {"Line9",  10200, 7170, 9720,  7170},
      {"Line10", 10200, 6930, 10200, 7170},
      {"Line11", 8160,  7170, 5400,  7170},
  };
  // clang-format on

  return lines;
}

const std::vector<Outline>& Outlines() {
  static const std::vector<Outline> outlines = {
      {"Shape1", "Label19"}, {"Shape2", "Label20"}, {"Shape3", "Label21"}, {"Shape4", "RST"}};
  return outlines;
}

}  // namespace vantrel::layout
