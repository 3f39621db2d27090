// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

// Where every control of the designer window sits, what it shows and what a click on it does.
// Positions and sizes are in twips from the top-left corner of the client area, as the layout was
// drawn; ToPixels converts them, in this one place, at 15 twips to a pixel.

#include <QRect>
#include <QRgb>
#include <QString>

#include <array>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/action.h"
#include "rules/fields.h"

namespace vantrel::layout {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline constexpr int kTwipsPerPixel = 15;

// The nearest whole pixel: 2200 twips is 146.7 pixels, drawn as 147.
constexpr int Pixels(int twips) {
  return (2 * twips + kTwipsPerPixel) / (2 * kTwipsPerPixel);
}

struct TwipRect {
  int left;
  int top;
  int width;
  int height;
};
QRect ToPixels(TwipRect rect);

inline constexpr int kClientWidth = 11745;  // 783 pixels
inline constexpr int kClientHeight = 9345;  // 623 pixels

// The three columns share one row pitch.
constexpr int Row(int r) {
  return 1650 + 360 * r;
}

inline constexpr QRgb kUntaggedColour = 0xFF022006;  // the window, the boxes, most labels
inline constexpr QRgb kTaggedColour = 0xFF005D21;    // headers, "Reset", a tagged skill's title
inline constexpr QRgb kTextColour = 0xFF1DFE7C;      // all text
inline constexpr QRgb kLineColour = 0xFF3CED85;      // lines and outlines

inline constexpr std::string_view kFontFamily = "Verdana";
// 9.75 points at the layout's 96 dots per inch. The font is sized in pixels so that text keeps
// its size against the layout whatever font DPI the desktop sets.
inline constexpr double kFontPoints = 9.75;
inline constexpr int kFontPixels = int(kFontPoints * 96 / 72);
static_assert(kFontPixels * 72 == kFontPoints * 96, "the font is a whole number of pixels");

enum class Kind : std::uint8_t { Label, TextBox };
enum class Align : std::uint8_t { Left, Centre, Right };
enum class Ground : std::uint8_t { Untagged, Tagged };

struct Control {
  std::string name;
  Kind kind = Kind::Label;
  QString caption;
  QString spoken;     // what a screen reader calls it; empty: it is not shown to one at all
  QString described;  // what a screen reader adds about what it is or does; empty: nothing
  // The label whose caption names a box to a screen reader, which reads the box as that caption
  // and its value; empty: none.
  std::string labelled_by;
  QString unit;  // what a box's number counts in, read after it; shown by a caption beside it
  TwipRect rect{};
  Ground ground = Ground::Untagged;
  Align align = Align::Left;
  // The field of the sheet the control shows, if any: a box shows a number field's value text; a
  // "+" or "-" shows while its flag holds; a skill's title is on the tagged colour while tagged.
  // A control that shows a field bears the field's name.
  std::optional<FieldRef> shows;
  std::optional<Action> click;  // what a click on the control does, if anything
  std::string_view tooltip;     // empty: none
};

// Every label and text box, one per entry: the three columns member by member, then the rest.
// They are what the window shows to assistive technology, in this order.
const std::vector<Control>& Controls();

// The lines and outlines only decorate: they are drawn, and not shown to assistive technology at
// all, so a screen reader's review of the sheet does not stop at them.

// The three column headers and "Reset", which the bracket lines join: moving one moves the lines.
inline constexpr TwipRect kAttributesHeader{2400, 1170, 1575, 255};
inline constexpr TwipRect kStatisticsHeader{5280, 1170, 1575, 255};
inline constexpr TwipRect kSkillsHeader{8160, 1170, 1575, 255};
inline constexpr TwipRect kResetBox{8160, 7050, 1575, 255};

// The bracket's two sides, how far its arms reach from the header row down and from the bottom row
// up, and where the bottom row's line stops short of the prompt and of the credit beside it.
inline constexpr int kBracketLeft = 2040;  // flush with the attributes' captions
inline constexpr int kBracketRight = 10200;
inline constexpr int kBracketArm = 240;
inline constexpr int kBesidePrompt = 2280;
inline constexpr int kBesideCredit = 5400;

// A rectangle's first and last pixel column, and its middle pixel row, in twips.
constexpr int FirstColumn(TwipRect r) {
  return r.left;
}
constexpr int LastColumn(TwipRect r) {
  return r.left + r.width - kTwipsPerPixel;
}
constexpr int MiddleRow(TwipRect r) {
  return r.top + (r.height - kTwipsPerPixel) / 2;
}

// The eleven lines bracketing the sheet, each from one end to the other: along the header row,
// between and beside the three headers, turning down at both ends; and along the bottom row beside
// "Reset", turning up at both ends.
struct Line {
  std::string_view name;
  int x1;
  int y1;
  int x2;
  int y2;
};
QRect ToPixels(const Line& line);

inline constexpr int kHeaderRow = MiddleRow(kAttributesHeader);
inline constexpr int kBottomRow = MiddleRow(kResetBox);
static_assert(MiddleRow(kStatisticsHeader) == kHeaderRow && MiddleRow(kSkillsHeader) == kHeaderRow,
              "the headers share one row");

// clang-format off
inline constexpr auto kLines = std::to_array<Line>({
    {"Line1",  FirstColumn(kStatisticsHeader), kHeaderRow,               LastColumn(kAttributesHeader), kHeaderRow},
    {"Line2",  kBracketRight,                  kHeaderRow,               kBracketRight,                 kHeaderRow + kBracketArm},
    {"Line3",  FirstColumn(kSkillsHeader),     kHeaderRow,               LastColumn(kStatisticsHeader), kHeaderRow},
    {"Line4",  kBracketRight,                  kHeaderRow,               LastColumn(kSkillsHeader),     kHeaderRow},
    {"Line5",  FirstColumn(kAttributesHeader), kHeaderRow,               kBracketLeft,                  kHeaderRow},
    {"Line6",  kBracketLeft,                   kHeaderRow,               kBracketLeft,                  kHeaderRow + kBracketArm},
    {"Line7",  kBracketLeft,                   kBottomRow - kBracketArm, kBracketLeft,                  kBottomRow},
    {"Line8",  kBesidePrompt,                  kBottomRow,               kBracketLeft,                  kBottomRow},
    {"Line9",  kBracketRight,                  kBottomRow,               LastColumn(kResetBox),         kBottomRow},
    {"Line10", kBracketRight,                  kBottomRow - kBracketArm, kBracketRight,                 kBottomRow},
    {"Line11", FirstColumn(kResetBox),         kBottomRow,               kBesideCredit,                 kBottomRow},
});
// clang-format on
static_assert(kLines.size() == 11);

// The four outlines, each on exactly the rectangle of the label it frames.
struct Outline {
  std::string_view name;
  std::string_view around;
};
inline constexpr auto kOutlines = std::to_array<Outline>({
    {"Shape1", "Label19"},
    {"Shape2", "Label20"},
    {"Shape3", "Label21"},
    {"Shape4", "RST"},
});
static_assert(kOutlines.size() == 4);

// The text box that holds the keyboard focus when the window opens.
inline constexpr std::string_view kFocusAtStart = "Text1";

}  // namespace vantrel::layout
