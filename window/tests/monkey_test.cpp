// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// A monkey at the designer window: many thousands of random but reproducible mouse and keyboard
// events on the real window, and after every one of them the checks that the window still shows
// its sheet, that the sheet keeps its invariants, and that it holds exactly what a model sheet
// holds, to which the test itself applies the operation each event should have called.
//
// VANTREL_MONKEY_SEED=n     replays the run of that seed (the seed is printed at the start)
// VANTREL_MONKEY_EVENTS=n   sets the number of events, at least 1. A run must also have met enough
//                           of each thing it is there to test (CoverageOf): a run too short for
//                           that fails, and says what it missed.
// VANTREL_MONKEY_TRACE=1    prints every event with what it should do

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "designer_fixture.h"
#include "invariants.h"
#include "rules/action.h"
#include "rules/character_sheet.h"
#include "rules/fields.h"
#include "rules/tables.h"
#include "script.h"
#include "window/layout.h"

namespace vantrel::testing {
namespace {

// The sanitizer build runs the same events for memory errors and undefined behaviour, which the
// program's code meets within the first few thousand; a shorter run keeps that build's tests quick.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr std::uint32_t kDefaultSeed = 2718281;
constexpr int kDefaultEvents = kSanitized ? 10000 : 20000;
constexpr std::size_t kEventsShownOnFailure = 12;

// A number from the environment, or the default when the variable is unset.
std::optional<unsigned long> FromEnvironment(const char* name, unsigned long fallback) {
  if (!qEnvironmentVariableIsSet(name)) return fallback;
  bool ok = false;
  const unsigned long value = qEnvironmentVariable(name).trimmed().toULong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

// Every random choice, from one seeded engine. The choices come straight from the engine's
// output rather than through the standard distributions, whose algorithms differ from one
// standard library to another, so that a seed replays the same run everywhere.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}

  // 0 to n - 1 (n at least 1), without bias: draws from the top of the range are thrown back.
  int Below(int n) {
    const auto range = static_cast<std::uint64_t>(n);
    const std::uint64_t span = std::uint64_t{1} << 32;
    const std::uint64_t limit = span - span % range;
    std::uint64_t draw = 0;
    do {
      draw = static_cast<std::uint64_t>(engine_()) & 0xFFFFFFFFU;
    } while (draw >= limit);
    return static_cast<int>(draw % range);
  }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Percent(int percent) { return Below(100) < percent; }
  template <typename Items>
  const auto& Pick(const Items& items) {
    return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
  }

 private:
  std::mt19937 engine_;
};

// Which presses the window must take as the second press of a double click, which counts for
// nothing. Where exactly Qt draws the line between a double click and two clicks is its own
// business and differs between its versions, so the events keep clear of the line: each press
// comes either well inside the double-click interval after the press before it (quick) or well
// outside it (slow), and a quick press of the same button lands either well within the
// double-click distance of that press or well beyond it. A slow press, or a quick one of another
// button or far away, is a press. A quick press close to a slow one before it completes a double
// click, which Qt hands to the widget under the pointer as a double-click event: the second press
// of a double click if the press before landed on this same widget and the pointer has not left
// it since, and otherwise a press. Whether a quick press after a quick one pairs with it is left
// to Qt, so the events never need to know. A press or release away from where the pointer is
// arrives after a move there.
class Pointer {
 public:
  enum class Merged : std::uint8_t {
    No,         // a press
    Here,       // a double-click event that is the second press of a double click: nothing
    Elsewhere,  // a double-click event that counts as a press
    Either,     // a press, or a double-click event that counts as one: a press either way
    Unknown,    // too close to Qt's own lines to tell; the events never make one
  };

  Pointer(int interval, int distance) : interval_(interval), distance_(distance) {}

  // Onto the widget at the point (the menu while one is open).
  void MoveTo(QPoint point, const QWidget* onto) {
    if (onto != on_) stayed_ = false;
    on_ = onto;
    at_ = point;
  }

  // Whether a press after the last one by that many milliseconds is quick, or slow; nothing when
  // it is near the double-click interval.
  std::optional<bool> Quick(qint64 gap) const {
    if (gap >= 0 && gap <= interval_ / 2) return true;
    if (gap >= qint64{2} * interval_) return false;
    return std::nullopt;
  }
  // Whether a press at the point would be well within the double-click distance of the last one,
  // or well beyond it, under any way of measuring it; nothing when neither.
  std::optional<bool> Near(QPoint point) const {
    const QPoint off = point - pressed_at_;
    if (off.manhattanLength() <= distance_ / 2) return true;
    if (std::max(std::abs(off.x()), std::abs(off.y())) >= 2 * distance_) return false;
    return std::nullopt;
  }

  Merged Press(Qt::MouseButton button, QPoint point, const QWidget* onto, bool quick) {
    MoveTo(point, onto);
    const std::optional<bool> near = Near(point);
    // Qt pairs no slow press with the one before, nor a quick one of another button or far away
    // with a slow one before it.
    const bool unpaired = !quick || (pairable_ && (button != last_button_ || near == false));
    Merged merged = Merged::No;
    if (!unpaired && pairable_ && near == true) {
      merged = stayed_ ? Merged::Here : Merged::Elsewhere;
    } else if (!unpaired) {
      merged = stayed_ ? Merged::Unknown : Merged::Either;
    }
    pairable_ = !quick;
    last_button_ = button;
    pressed_at_ = point;
    landed_on_ = onto;
    stayed_ = true;
    held_ |= button;
    return merged;
  }

  void Release(Qt::MouseButton button, QPoint point, const QWidget* onto) {
    MoveTo(point, onto);
    held_ &= ~Qt::MouseButtons(button);
  }

  Qt::MouseButtons held() const { return held_; }
  QPoint at() const { return at_; }
  // Whether a quick press of the same button close to the last press would complete a double
  // click: that press was slow.
  bool pairable() const { return pairable_; }
  const QWidget* landed_on() const { return landed_on_; }
  int interval() const { return interval_; }
  int distance() const { return distance_; }

 private:
  int interval_;
  int distance_;
  QPoint at_{-1000, -1000};
  QPoint pressed_at_{-1000, -1000};
  Qt::MouseButton last_button_ = Qt::NoButton;
  bool pairable_ = false;
  Qt::MouseButtons held_;
  // Guarded, since a menu is deleted once it closes.
  QPointer<const QWidget> on_;
  QPointer<const QWidget> landed_on_;  // where the last press went
  bool stayed_ = false;                // and the pointer has been on it ever since
};

enum class Gesture : std::uint8_t {
  Press,
  Release,
  Click,
  QuickClick,  // a click at or near the click before it, quick enough to pair with it or slow
  DoubleClick,
  Move,
  Key,
  Clipboard,
};

// How many presses a gesture makes.
std::size_t PressesOf(Gesture gesture) {
  switch (gesture) {
    case Gesture::Press:
    case Gesture::Click:
    case Gesture::QuickClick:
      return 1;
    case Gesture::DoubleClick:
      return 2;
    default:
      return 0;
  }
}

struct Key {
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers;
  std::string name;
};

struct Event {
  Gesture gesture = Gesture::Move;
  Qt::MouseButton button = Qt::LeftButton;
  Qt::KeyboardModifiers modifiers;
  QPoint point;
  std::string aim;  // what the point was aimed at
  int gap = 0;      // a press: milliseconds after the press before it
  Key key{};
  bool through_window = false;  // a key sent to the native window rather than the focused widget
  QString text;                 // for the clipboard
};

std::string ButtonName(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return "left";
    case Qt::RightButton:
      return "right";
    case Qt::MiddleButton:
      return "middle";
    default:
      return "other";
  }
}

std::string ModifierNames(Qt::KeyboardModifiers modifiers) {
  std::string names;
  if (modifiers & Qt::ControlModifier) names += "Ctrl+";
  if (modifiers & Qt::ShiftModifier) names += "Shift+";
  if (modifiers & Qt::AltModifier) names += "Alt+";
  return names;
}

std::string PointText(QPoint point) {
  return "(" + std::to_string(point.x()) + "," + std::to_string(point.y()) + ")";
}

std::string Describe(const Event& event) {
  const std::string mouse = ModifierNames(event.modifiers) + ButtonName(event.button);
  const std::string where = " at " + PointText(event.point) + ", aimed at " + event.aim;
  switch (event.gesture) {
    case Gesture::Press:
      return mouse + " press" + where;
    case Gesture::Release:
      return mouse + " release" + where;
    case Gesture::Click:
      return mouse + " click" + where;
    case Gesture::QuickClick:
      return mouse + " click " + std::to_string(event.gap) + " ms after the press before it" +
             where;
    case Gesture::DoubleClick:
      return mouse + " double click" + where;
    case Gesture::Move:
      return "move" + where;
    case Gesture::Key:
      return "key " + event.key.name +
             (event.through_window ? " through the window" : " to the focused widget");
    case Gesture::Clipboard:
      return "clipboard set to \"" + event.text.toStdString() + "\"";
  }
  return "?";
}

// What a left press on a control must do to the sheet: the action that the layout gives the
// control of that name, if any. The window tests check that table against their own copy of it;
// here the question is only whether the window keeps to it under any events.
struct Operation {
  std::optional<Action> action;
  std::string what;
};

Operation OperationOf(const std::string& name) {
  const auto& controls = layout::Controls();
  const auto control = std::ranges::find(controls, name, &layout::Control::name);
  if (control == controls.end() || !control->click)
    return {{}, "nothing: " + name + " is not clickable"};
  return {control->click, WhatItDoes(*control->click)};
}

// The part of a clickable label within some distance (on either axis) of another one.
struct Strip {
  QRect rect;
  std::string label;
  std::string neighbour;
};

std::vector<Strip> StripsNextToNeighbours(int distance) {
  std::vector<Strip> strips;
  for (const layout::Control& label : layout::Controls()) {
    for (const layout::Control& neighbour : layout::Controls()) {
      const QRect strip =
          layout::ToPixels(label.rect) &
          layout::ToPixels(neighbour.rect).adjusted(-distance, -distance, distance, distance);
      if (&label != &neighbour && !strip.isEmpty() && OperationOf(label.name).action &&
          OperationOf(neighbour.name).action) {
        strips.push_back({strip, label.name, neighbour.name});
      }
    }
  }
  return strips;
}

// A value as the sheet holds it, also when it is out of range.
std::string AmountText(Amount value) {
  const int halves = value.halves();
  return std::to_string(value.RoundedDown()) + (halves % 2 == 0 ? "" : ".5");
}

// Every field on which two sheets differ, with both values.
std::string Differences(const CharacterSheet& window, const CharacterSheet& model) {
  std::string differences;
  for (const FieldRef field : AllFields()) {
    std::string held;
    std::string expected;
    if (KindOf(field) == FieldKind::Number) {
      if (window.Number(field) == model.Number(field)) continue;
      held = AmountText(window.Number(field));
      expected = AmountText(model.Number(field));
    } else {
      if (window.Flag(field) == model.Flag(field)) continue;
      held = window.Flag(field) ? "true" : "false";
      expected = model.Flag(field) ? "true" : "false";
    }
    if (!differences.empty()) differences += "; ";
    differences += FieldName(field);
    differences.append(" is ").append(held).append(", the model has ").append(expected);
  }
  return differences;
}

struct Counts {
  int operations = 0;
  int changes = 0;  // operations that changed the sheet
  int double_clicks = 0;
  int menus = 0;
  int on_hidden = 0;      // left presses where a hidden "+" or "-" sits
  int neighbours = 0;     // quick presses that click a label after a press on another one
  int counted_once = 0;   // left double clicks on a shown label, whose second press did nothing
  int counted_twice = 0;  // slow second clicks on a shown label, which clicked it again
  int keys = 0;
  // Events after which the sheet was at one of its limits.
  int no_points = 0;
  int attribute_at_1 = 0;
  int attribute_at_10 = 0;
  int no_tags = 0;

  void Note(const CharacterSheet& sheet) {
    if (sheet.Points() == 0) ++no_points;
    if (sheet.TagsLeft() == 0) ++no_tags;
    bool low = false;
    bool high = false;
    for (const Attribute a : kAllAttributes) {
      low = low || sheet.Value(a) == kLowestAttribute;
      high = high || sheet.Value(a) == kHighestAttribute;
    }
    if (low) ++attribute_at_1;
    if (high) ++attribute_at_10;
  }
};

// What a run must have met to have tested the window, and how many of each at least: few enough
// that the default run, and the sanitizer build's shorter one, meet them whatever the seed.
struct Coverage {
  std::string_view what;
  int seen;
  int least;
};
std::vector<Coverage> CoverageOf(const Counts& counts) {
  return {
      {"left presses where a hidden label sits", counts.on_hidden, 5},
      {"events after which no Points were left", counts.no_points, 20},
      {"double clicks", counts.double_clicks, 50},
      {"quick presses that click a label after a press on its neighbour", counts.neighbours, 5},
      {"double clicks on a label that clicked it once", counts.counted_once, 50},
      {"slow second clicks on a label that clicked it again", counts.counted_twice, 10},
      {"menus opened", counts.menus, 10},
  };
}

// What a mouse event meets, taken as the window gets it: whether a menu is open, the widget it
// goes to (guarded, since a menu is deleted once it closes; the pointer then takes null for it),
// what a left press must call, and for a press, the time Qt got it at.
struct Meeting {
  bool menu_open = false;
  QPointer<const QWidget> onto;
  Operation operation;
  qint64 time = 0;
};

// Passes on each press as a window gets it, before any widget: the designer window's or, where
// Qt sends a press to an open menu's own window instead, the menu's.
class PressWatch : public QObject {
 public:
  explicit PressWatch(std::function<void(const QMouseEvent&)> take) : take_(std::move(take)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && watched->isWindowType()) {
      take_(*static_cast<QMouseEvent*>(event));
    }
    return false;
  }

 private:
  std::function<void(const QMouseEvent&)> take_;
};

class Monkey : public DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    for (const layout::Control& control : layout::Controls())
      controls_.push_back(&control);
    for (const layout::Control* control : controls_) {
      if (control->name.ends_with("Ap") || control->name.ends_with("Am")) {
        plus_minus_.push_back(control);
      }
      if (OperationOf(control->name).action) {
        clickable_.push_back(Find(QString::fromStdString(control->name)));
      }
    }
  }

  void TearDown() override {
    QApplication::instance()->removeEventFilter(&press_watch_);
    DesignerTest::TearDown();
  }

  void Run();

 private:
  QWindow* Native() const { return window_->windowHandle(); }
  QPoint Clamped(QPoint point) const;
  QPoint ChoosePoint(std::string& aim);
  Key ChooseKey();
  Event ChooseEvent();
  bool MayPress(Qt::MouseButton button) const;
  void Send(const Event& event);
  std::vector<QPoint> NeighbourPoints() const;
  int SlowGap() { return dice_->Between(2 * pointer_->interval() + 2, 3 * pointer_->interval()); }
  std::optional<bool> QuickPress(const Meeting& press);
  std::string Expect(const Event& event, const Meeting& meeting);
  std::string Deliver(Qt::MouseButton button, Pointer::Merged merged, const QWidget* before,
                      const Meeting& meeting, bool chord);
  const QWidget* WidgetAt(QPoint point) const;
  Operation OperationAt(QPoint point) const;
  Meeting MeetingAt(QPoint point) const {
    return {QApplication::activePopupWidget() != nullptr, WidgetAt(point), OperationAt(point)};
  }

  std::string Problem() const;

  std::vector<const layout::Control*> controls_;
  std::vector<const layout::Control*> plus_minus_;
  std::vector<const QWidget*> clickable_;  // the labels a left click does something on
  std::vector<Strip> strips_;
  std::optional<Dice> dice_;
  std::optional<Pointer> pointer_;
  CharacterSheet model_;
  Counts counts_;
  // What each press of the event being sent met, taken as the window got it: the second press of
  // a double click meets what the first one left.
  std::vector<Meeting> pressed_;
  PressWatch press_watch_{[this](const QMouseEvent& press) {
    Meeting met = MeetingAt(window_->mapFromGlobal(press.globalPosition().toPoint()));
    met.time = static_cast<qint64>(press.timestamp());
    pressed_.push_back(std::move(met));
  }};
  qint64 last_press_time_ = 0;  // when Qt got the last press
  std::string own_error_;       // set when the events or the model break their own assumptions
  Gesture previous_ = Gesture::Move;
  QPoint previous_point_;
  Qt::MouseButton previous_button_ = Qt::LeftButton;
  bool previous_met_menu_ = false;
};

QPoint Monkey::Clamped(QPoint point) const {
  point.setX(std::clamp(point.x(), 0, window_->width() - 1));
  point.setY(std::clamp(point.y(), 0, window_->height() - 1));
  // QTest takes the null point as "the middle of the window".
  if (point.isNull()) point.setY(1);
  return point;
}

QPoint Monkey::ChoosePoint(std::string& aim) {
  Dice& dice = *dice_;
  const auto shown = [&](const std::string& name) {
    const auto* widget = window_->findChild<QWidget*>(QString::fromStdString(name));
    return widget != nullptr && widget->isVisible() ? " (shown)" : " (hidden)";
  };
  const int kind = dice.Below(100);
  if (kind < 25) {
    const layout::Control& control = *dice.Pick(controls_);
    aim = "the centre of " + control.name;
    return layout::ToPixels(control.rect).center();
  }
  if (kind < 40) {
    const layout::Control& control = *dice.Pick(plus_minus_);
    const QRect rect = layout::ToPixels(control.rect);
    aim = "a point of " + control.name + shown(control.name);
    return {dice.Between(rect.left(), rect.right()), dice.Between(rect.top(), rect.bottom())};
  }
  if (kind < 55) {
    // On an edge of a control, or one pixel inside or outside it.
    const layout::Control& control = *dice.Pick(controls_);
    const QRect rect = layout::ToPixels(control.rect);
    const int off = dice.Between(-1, 1);
    const int along_x = dice.Between(rect.left() - 1, rect.right() + 1);
    const int along_y = dice.Between(rect.top() - 1, rect.bottom() + 1);
    switch (dice.Below(4)) {
      case 0:
        aim = "the left edge of " + control.name + " " + std::to_string(off);
        return {rect.left() + off, along_y};
      case 1:
        aim = "the right edge of " + control.name + " " + std::to_string(off);
        return {rect.right() + off, along_y};
      case 2:
        aim = "the top edge of " + control.name + " " + std::to_string(off);
        return {along_x, rect.top() + off};
      default:
        aim = "the bottom edge of " + control.name + " " + std::to_string(off);
        return {along_x, rect.bottom() + off};
    }
  }
  if (kind < 62) {
    if (dice.Percent(60)) {
      const layout::Line& line = dice.Pick(layout::kLines);
      const QRect rect = layout::ToPixels(line);
      aim = "a point of " + std::string(line.name);
      return {dice.Between(rect.left(), rect.right()), dice.Between(rect.top(), rect.bottom())};
    }
    const layout::Outline& outline = dice.Pick(layout::kOutlines);
    // On the rectangle of the label it frames, which may be a widget or painted by the window.
    const auto& controls = layout::Controls();
    const auto around = std::ranges::find_if(
        controls, [&](const layout::Control& control) { return control.name == outline.around; });
    const QRect rect = layout::ToPixels(around->rect);
    aim = "the outline " + std::string(outline.name);
    return dice.Percent(50) ? QPoint(dice.Between(rect.left(), rect.right()),
                                     dice.Percent(50) ? rect.top() : rect.bottom())
                            : QPoint(dice.Percent(50) ? rect.left() : rect.right(),
                                     dice.Between(rect.top(), rect.bottom()));
  }
  if (kind < 67) {
    // The frame picture around the sheet.
    const QRect sheet(130, 70, 570, 430);
    QPoint point;
    do {
      point = {dice.Between(0, window_->width() - 1), dice.Between(0, window_->height() - 1)};
    } while (sheet.contains(point));
    aim = "the frame";
    return point;
  }
  if (kind < 80) {
    // Close to where the pointer is, within the double-click distance or just beyond it.
    aim = "a point near the pointer";
    return pointer_->at() + QPoint(dice.Between(-7, 7), dice.Between(-7, 7));
  }
  if (kind < 85) {
    const Strip& strip = dice.Pick(strips_);
    aim = "the side of " + strip.label + " next to " + strip.neighbour;
    return {dice.Between(strip.rect.left(), strip.rect.right()),
            dice.Between(strip.rect.top(), strip.rect.bottom())};
  }
  aim = "anywhere";
  return {dice.Between(0, window_->width() - 1), dice.Between(0, window_->height() - 1)};
}

// The editing keys, then every letter and digit.
struct Keys {
  std::vector<Key> all = {
      {Qt::Key_Backspace, {}, "Backspace"},
      {Qt::Key_Delete, {}, "Delete"},
      {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
      {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
      {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
      {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
      {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
      {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
      {Qt::Key_Insert, Qt::ShiftModifier, "Shift+Insert"},
      {Qt::Key_Left, {}, "Left"},
      {Qt::Key_Right, {}, "Right"},
      {Qt::Key_Home, {}, "Home"},
      {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
      {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
      {Qt::Key_Down, {}, "Down"},
      {Qt::Key_Space, {}, "Space"},
      {Qt::Key_Minus, {}, "-"},
      {Qt::Key_Period, {}, "."},
      {Qt::Key_Comma, {}, ","},
      {Qt::Key_Return, {}, "Return"},
      {Qt::Key_Escape, {}, "Escape"},
      {Qt::Key_Tab, {}, "Tab"},
      {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
  };
  std::size_t editing = all.size();

  Keys() {
    for (int i = 0; i < 26; ++i)
      all.push_back({Qt::Key(Qt::Key_A + i), {}, std::string(1, char('A' + i))});
    for (int i = 0; i < 10; ++i)
      all.push_back({Qt::Key(Qt::Key_0 + i), {}, std::string(1, char('0' + i))});
  }
};

Key Monkey::ChooseKey() {
  static const Keys keys;
  // The editing keys as often as all the letters and digits together.
  return dice_->Percent(50) ? keys.all[std::size_t(dice_->Below(int(keys.editing)))]
                            : dice_->Pick(keys.all);
}

// Whether the button may go down now. Nobody presses a button that is already down; and the
// left button never goes down with another one held, since Qt then hands the press to the control
// where the first button went down, which the model does not follow (the window's own tests cover
// that case).
bool Monkey::MayPress(Qt::MouseButton button) const {
  const Qt::MouseButtons held = pointer_->held();
  if (held & button) return false;
  return button != Qt::LeftButton || held == Qt::NoButton;
}

Event Monkey::ChooseEvent() {
  Dice& dice = *dice_;
  Event event;
  if (dice.Percent(15)) {
    event.modifiers = dice.Pick(
        std::vector<Qt::KeyboardModifiers>{Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
                                           Qt::ControlModifier | Qt::ShiftModifier});
  }
  const int roll = dice.Below(100);
  const int which_button = dice.Below(100);
  event.button = which_button < 80   ? Qt::LeftButton
                 : which_button < 93 ? Qt::RightButton
                                     : Qt::MiddleButton;
  const bool after_click = previous_ == Gesture::Click || previous_ == Gesture::QuickClick ||
                           previous_ == Gesture::DoubleClick;
  // A click within the double-click distance of another clickable label is often followed by a
  // quick one on that label.
  const std::vector<QPoint> neighbours = after_click ? NeighbourPoints() : std::vector<QPoint>{};
  if (!neighbours.empty() && dice.Percent(40)) {
    event.gesture = Gesture::QuickClick;
  } else if (roll < 28) {
    event.gesture = Gesture::Click;
  } else if (roll < 36) {
    event.gesture = after_click ? Gesture::QuickClick : Gesture::Click;
  } else if (roll < 43) {
    event.gesture = Gesture::DoubleClick;
  } else if (roll < 53) {
    event.gesture = Gesture::Press;
  } else if (roll < 61) {
    event.gesture = Gesture::Release;
  } else if (roll < 73) {
    event.gesture = Gesture::Move;
  } else if (roll < 97) {
    event.gesture = Gesture::Key;
  } else {
    event.gesture = Gesture::Clipboard;
  }

  if (event.gesture == Gesture::QuickClick) {
    // Mostly the same button again: at the same place, well within the double-click distance of
    // it or well beyond, or on a neighbouring label within that distance (the skill titles lie
    // only a few pixels apart).
    if (dice.Percent(85)) event.button = previous_button_;
    const int distance = pointer_->distance();
    const int place = dice.Below(4);
    if (!neighbours.empty() && dice.Percent(70)) {
      event.point = dice.Pick(neighbours);
      event.aim = "a neighbouring label of the click before";
    } else if (place < 2) {
      event.point = previous_point_;
      event.aim = "the place of the click before";
    } else if (place == 2) {
      const int dx = dice.Between(-distance / 2, distance / 2);
      const int dy_most = (distance / 2) - std::abs(dx);
      event.point = Clamped(previous_point_ + QPoint(dx, dice.Between(-dy_most, dy_most)));
      event.aim = "next to the click before";
    } else {
      const int along = dice.Between(2 * distance, 3 * distance) * (dice.Percent(50) ? 1 : -1);
      const int across = dice.Between(-3 * distance, 3 * distance);
      event.point = Clamped(previous_point_ +
                            (dice.Percent(50) ? QPoint(along, across) : QPoint(across, along)));
      event.aim = "away from the click before";
    }
    // Pulled in at the window's edge, a point can end up neither near nor far.
    if (!pointer_->Near(event.point).has_value() &&
        WidgetAt(event.point) == pointer_->landed_on()) {
      event.point = previous_point_;
    }
    // Quick enough to pair with the click before where that could make a double click, else
    // slow: a second click that counts again.
    const bool may_pair =
        pointer_->pairable() && !previous_met_menu_ && QApplication::activePopupWidget() == nullptr;
    event.gap =
        may_pair && dice.Percent(65) ? dice.Between(2, (pointer_->interval() / 2) - 2) : SlowGap();
  }
  const bool presses = PressesOf(event.gesture) > 0;
  if (presses && !MayPress(event.button)) {
    event.gesture = Gesture::Release;
  }
  if (presses && event.gesture != Gesture::QuickClick) event.gap = SlowGap();
  if (event.gesture == Gesture::Release) {
    const Qt::MouseButtons held = pointer_->held();
    if (held == Qt::NoButton) {
      event.gesture = Gesture::Move;
    } else {
      std::vector<Qt::MouseButton> down;
      for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (held & button) down.push_back(button);
      }
      event.button = dice.Pick(down);
    }
  }
  if (event.gesture == Gesture::Key) {
    event.key = ChooseKey();
    event.through_window = dice.Percent(30);
    return event;
  }
  if (event.gesture == Gesture::Clipboard) {
    static const std::vector<QString> kTexts = {QString(),
                                                QStringLiteral("5"),
                                                QStringLiteral("15"),
                                                QStringLiteral("2.5"),
                                                QStringLiteral("-3"),
                                                QStringLiteral("abc"),
                                                QStringLiteral("9999999999"),
                                                QStringLiteral(" "),
                                                QStringLiteral("10\n20"),
                                                QStringLiteral("Strength"),
                                                QString(300, QLatin1Char('7'))};
    event.text = dice.Pick(kTexts);
    return event;
  }
  if (event.gesture == Gesture::Release && dice.Percent(50)) {
    event.point = pointer_->at();
    event.aim = "where the pointer is";
    return event;
  }
  if (event.gesture != Gesture::QuickClick) event.point = Clamped(ChoosePoint(event.aim));
  return event;
}

void Monkey::Send(const Event& event) {
  QWindow* native = Native();
  // A press comes its gap after the press before it (QTest moves its clock on by a millisecond
  // before a press); a slow one no earlier than any event before it.
  if (PressesOf(event.gesture) > 0) {
    const auto at = static_cast<int>(last_press_time_ + event.gap - 1);
    SetMouseClock(pointer_->Quick(event.gap) == true ? at : std::max(at, MouseClock()));
  }
  switch (event.gesture) {
    case Gesture::Press:
      QTest::mousePress(native, event.button, event.modifiers, event.point);
      break;
    case Gesture::Release:
      QTest::mouseRelease(native, event.button, event.modifiers, event.point);
      break;
    case Gesture::Click:
    case Gesture::QuickClick:
      QTest::mouseClick(native, event.button, event.modifiers, event.point);
      break;
    case Gesture::DoubleClick:
      QTest::mouseDClick(native, event.button, event.modifiers, event.point);
      break;
    case Gesture::Move:
      QTest::mouseMove(native, event.point);
      break;
    case Gesture::Key:
      if (event.through_window) {
        QTest::keyClick(native, event.key.key, event.key.modifiers);
      } else if (QWidget* focus = QApplication::focusWidget()) {
        QTest::keyClick(focus, event.key.key, event.key.modifiers);
      } else {
        QTest::keyClick(window_.get(), event.key.key, event.key.modifiers);
      }
      break;
    case Gesture::Clipboard:
      QGuiApplication::clipboard()->setText(event.text);
      break;
  }
}

// The widget a mouse event at the point goes to: the menu while one is open, else the control
// under the point, or the window itself.
const QWidget* Monkey::WidgetAt(QPoint point) const {
  if (const QWidget* menu = QApplication::activePopupWidget()) return menu;
  const QWidget* widget = window_->childAt(point);
  return widget != nullptr ? widget : window_.get();
}

// The points within the double-click distance of the press before that are on a clickable label
// other than the one that press landed on.
std::vector<QPoint> Monkey::NeighbourPoints() const {
  const int distance = pointer_->distance();
  std::vector<QPoint> points;
  for (int dy = -distance; dy <= distance; ++dy) {
    for (int dx = -distance; dx <= distance; ++dx) {
      const QPoint point = Clamped(previous_point_ + QPoint(dx, dy));
      const QWidget* widget = WidgetAt(point);
      if (widget != pointer_->landed_on() &&
          std::ranges::find(clickable_, widget) != clickable_.end()) {
        points.push_back(point);
      }
    }
  }
  return points;
}

// What a left press at the point must call: the operation of the clickable label there, when it
// is shown. A hidden label is not there for the pointer: the press goes to what lies beneath.
Operation Monkey::OperationAt(QPoint point) const {
  QWidget* widget = window_->childAt(point);
  if (widget == nullptr) return {{}, "nothing: the window's own background"};
  const std::string name = widget->objectName().toStdString();
  if (!widget->isVisible()) return {{}, "nothing: " + name + " is hidden"};
  return OperationOf(name);
}

// What the window must make of a press that the pointer merged as it did, after the press before
// landed on the widget before.
std::string Monkey::Deliver(Qt::MouseButton button, Pointer::Merged merged, const QWidget* before,
                            const Meeting& meeting, bool chord) {
  const Operation& operation = meeting.operation;
  if (merged != Pointer::Merged::No) ++counts_.double_clicks;
  if (merged == Pointer::Merged::Here) return "nothing: the second press of a double click";
  // A press while a popup menu is open goes to the menu, or outside it closes the menu and goes
  // nowhere else.
  if (meeting.menu_open) return "nothing: a menu is open";
  if (button != Qt::LeftButton) return "nothing: the " + ButtonName(button) + " button";
  if (!operation.action) return operation.what;
  const CharacterSheet before_sheet = model_;
  Apply(model_, *operation.action);
  ++counts_.operations;
  if (model_ != before_sheet) ++counts_.changes;
  std::string what = operation.what;
  if (merged == Pointer::Merged::Elsewhere || merged == Pointer::Merged::Either) {
    const bool neighbour =
        before != meeting.onto && std::ranges::find(clickable_, before) != clickable_.end();
    if (neighbour) ++counts_.neighbours;
    what += merged == Pointer::Merged::Elsewhere ? " (a double-click event" : " (a quick press";
    what += neighbour ? ", after a press on another label)" : ", after a press elsewhere)";
  }
  return what + (chord ? " (with another button held)" : "");
}

// Whether a press came quick or slow after the press before it, as Qt stamped the two.
std::optional<bool> Monkey::QuickPress(const Meeting& press) {
  const qint64 gap = press.time - last_press_time_;
  last_press_time_ = press.time;
  const std::optional<bool> quick = pointer_->Quick(gap);
  if (!quick.has_value() && own_error_.empty()) {
    own_error_ = "a press came " + std::to_string(gap) +
                 " ms after the press before it, too near the double-click interval to tell";
  }
  return quick;
}

std::string Monkey::Expect(const Event& event, const Meeting& meeting) {
  Pointer& pointer = *pointer_;
  const bool chord = pointer.held() != Qt::NoButton;
  const QWidget* onto = meeting.onto;
  // What the press met before it came, when Qt stamped it.
  const auto press = [&](const Meeting& met, const Meeting& stamped) {
    const QWidget* before = pointer.landed_on();
    const bool quick = QuickPress(stamped).value_or(false);
    const Pointer::Merged merged = pointer.Press(event.button, event.point, met.onto, quick);
    if (merged == Pointer::Merged::Unknown && own_error_.empty()) {
      own_error_ = "the monkey sent a quick press that may or may not make a double click";
    }
    const std::string what = Deliver(event.button, merged, before, met, chord);
    if (event.button == Qt::LeftButton && met.operation.action && !met.menu_open) {
      if (merged == Pointer::Merged::Here) ++counts_.counted_once;
      if (event.gesture == Gesture::QuickClick && !quick && before == met.onto) {
        ++counts_.counted_twice;
      }
    }
    return std::pair{merged, what};
  };

  const std::size_t presses = PressesOf(event.gesture);
  if (pressed_.size() != presses) {
    own_error_ = "the window got " + std::to_string(pressed_.size()) + " presses, not " +
                 std::to_string(presses);
    return {};
  }
  switch (event.gesture) {
    case Gesture::Press:
      return press(meeting, pressed_[0]).second;
    case Gesture::Release:
      pointer.Release(event.button, event.point, onto);
      return "nothing: a release";
    case Gesture::Click:
    case Gesture::QuickClick: {
      std::string expected = press(meeting, pressed_[0]).second;
      pointer.Release(event.button, event.point, onto);
      return expected;
    }
    case Gesture::DoubleClick: {
      // The second press comes straight after the first, so it completes a double click. It meets
      // what the first press and release left.
      const auto [first, expected] = press(meeting, pressed_[0]);
      pointer.Release(event.button, event.point, onto);
      const auto [second, then] = press(pressed_[1], pressed_[1]);
      pointer.Release(event.button, event.point, pressed_[1].onto);
      if (first != Pointer::Merged::No ||
          (second != Pointer::Merged::Here && second != Pointer::Merged::Elsewhere)) {
        own_error_ = "the monkey's own model of double clicks took this double click for none";
      }
      return expected + ", then " + then;
    }
    case Gesture::Move:
      pointer.MoveTo(event.point, onto);
      return "nothing: a move";
    case Gesture::Key:
      ++counts_.keys;
      return "nothing: a key";
    case Gesture::Clipboard:
      return "nothing: the clipboard";
  }
  return {};
}

std::string Monkey::Problem() const {
  if (const std::string mismatch = Mismatch(); !mismatch.empty()) {
    return "the window does not show its sheet: " + mismatch;
  }
  if (const std::string broken = BrokenInvariant(window_->sheet()); !broken.empty()) {
    return "the sheet breaks an invariant: " + broken;
  }
  if (window_->sheet() != model_) {
    return "the sheet differs from the model: " + Differences(window_->sheet(), model_);
  }
  const auto* prompt = window_->findChild<QLineEdit*>(QStringLiteral("Text1"));
  if (prompt == nullptr || !prompt->text().isEmpty()) {
    return "the box beside the prompt is no longer empty";
  }
  if (qobject_cast<QLabel*>(QApplication::focusWidget()) != nullptr) {
    return "a label has the focus";
  }
  // A value box's menu offers nothing that would change its text.
  if (const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    for (const QAction* action : menu->actions()) {
      if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) continue;
      const QString text = action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
      if (text != QLatin1String("Copy") && text != QLatin1String("Select All")) {
        return "the open menu offers " + text.toStdString();
      }
    }
  }
  return {};
}

// The offscreen platform can neither raise a window nor grab the keyboard, and says so each time
// a menu opens; every other message goes on to where it went before.
QtMessageHandler previous_handler = nullptr;

void QuietAboutMenus(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message == QLatin1String("This plugin does not support raise()") ||
      message == QLatin1String("This plugin does not support grabbing the keyboard")) {
    return;
  }
  if (previous_handler != nullptr) {
    previous_handler(type, context, message);
  } else {
    std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << std::endl;
  }
}

void Monkey::Run() {
  const std::optional<unsigned long> seed = FromEnvironment("VANTREL_MONKEY_SEED", kDefaultSeed);
  const std::optional<unsigned long> events =
      FromEnvironment("VANTREL_MONKEY_EVENTS", static_cast<unsigned long>(kDefaultEvents));
  ASSERT_TRUE(seed && *seed <= 0xFFFFFFFFUL) << "VANTREL_MONKEY_SEED is not a 32-bit number";
  ASSERT_TRUE(events.has_value()) << "VANTREL_MONKEY_EVENTS is not a number";
  if (*events == 0) FAIL() << "VANTREL_MONKEY_EVENTS=0 would test nothing";
  const bool trace = qEnvironmentVariableIntValue("VANTREL_MONKEY_TRACE") != 0;
  std::cout << "monkey: seed " << *seed << " (VANTREL_MONKEY_SEED=" << *seed
            << " replays this run), " << *events << " events" << std::endl;

  dice_.emplace(static_cast<std::uint32_t>(*seed));
  pointer_.emplace(QGuiApplication::styleHints()->mouseDoubleClickInterval(),
                   QGuiApplication::styleHints()->mouseDoubleClickDistance());
  strips_ = StripsNextToNeighbours(pointer_->distance());
  ASSERT_FALSE(strips_.empty())
      << "no clickable label lies within the double-click distance of another";
  // The pointer starts at a known place, the first press long after any before it.
  for (const QPoint corner : {QPoint(1, 1), QPoint(window_->width() - 1, window_->height() - 1)}) {
    QTest::mouseMove(Native(), corner);
    pointer_->MoveTo(corner, WidgetAt(corner));
  }
  last_press_time_ = MouseClock();
  QGuiApplication::clipboard()->setText(QStringLiteral("42"));
  QApplication::instance()->installEventFilter(&press_watch_);
  ASSERT_EQ(Problem(), "");

  std::deque<std::string> recent;
  for (unsigned long n = 1; n <= *events; ++n) {
    const Event event = ChooseEvent();
    std::string description = "#" + std::to_string(n) + " " + Describe(event);

    // What the event meets, taken before it happens.
    const Meeting meeting = MeetingAt(event.point);
    const bool hidden_place = std::ranges::any_of(plus_minus_, [&](const layout::Control* control) {
      const auto* widget = window_->findChild<QWidget*>(QString::fromStdString(control->name));
      return layout::ToPixels(control->rect).contains(event.point) && widget != nullptr &&
             !widget->isVisible();
    });
    if (hidden_place && event.button == Qt::LeftButton && PressesOf(event.gesture) > 0) {
      ++counts_.on_hidden;
      description += " [where a hidden label sits]";
    }

    pressed_.clear();
    Send(event);
    const std::string expected = Expect(event, meeting);
    if (!meeting.menu_open && QApplication::activePopupWidget() != nullptr) ++counts_.menus;
    previous_ = event.gesture;
    if (event.gesture == Gesture::Click || event.gesture == Gesture::QuickClick ||
        event.gesture == Gesture::DoubleClick) {
      previous_point_ = event.point;
      previous_button_ = event.button;
      previous_met_menu_ = meeting.menu_open;
    }
    if (trace) std::cout << description << "\n    expected: " << expected << std::endl;

    const std::string problem = own_error_.empty() ? Problem() : own_error_;
    if (!problem.empty()) {
      std::ostringstream report;
      report << "monkey seed " << *seed << " (VANTREL_MONKEY_SEED=" << *seed
             << " replays it), event " << n << " of " << *events << ":\n  " << description
             << "\n  expected: " << expected << "\n  found: " << problem
             << "\n  the events before it:";
      for (const std::string& line : recent)
        report << "\n    " << line;
      ADD_FAILURE() << report.str();
      return;
    }
    counts_.Note(model_);
    description += "  ->  ";
    description += expected;
    recent.push_back(std::move(description));
    if (recent.size() > kEventsShownOnFailure) recent.pop_front();
  }
  std::cout << "monkey: " << *events << " events, " << counts_.operations << " operations ("
            << counts_.changes << " changed the sheet), " << counts_.double_clicks
            << " double clicks (" << counts_.neighbours
            << " clicked a label after a press on another; " << counts_.counted_once
            << " clicked a label once), " << counts_.counted_twice
            << " slow second clicks that clicked a label again, " << counts_.menus
            << " menus opened, " << counts_.on_hidden << " left presses where a hidden label sits, "
            << counts_.keys << " keys; after " << counts_.no_points
            << " events no Points were left, after " << counts_.no_tags << " no tags, after "
            << counts_.attribute_at_1 << " an attribute was at 1 and after "
            << counts_.attribute_at_10 << " one at 10" << std::endl;

  std::string missed;
  for (const Coverage& kind : CoverageOf(counts_)) {
    if (kind.seen >= kind.least) continue;
    missed.append("\n  ").append(kind.what).append(": ").append(std::to_string(kind.seen));
    missed.append(" seen, at least ").append(std::to_string(kind.least)).append(" needed");
  }
  if (!missed.empty()) {
    ADD_FAILURE() << "the monkey did not meet enough of what it is there to test:" << missed
                  << "\n  " << *events << " events are too few for that; the default run has "
                  << kDefaultEvents;
  }
}

TEST_F(Monkey, ThousandsOfRandomEventsKeepTheWindowOnItsSheetAndTheSheetOnTheModel) {
  previous_handler = qInstallMessageHandler(QuietAboutMenus);
  Run();
  qInstallMessageHandler(previous_handler);
}

}  // namespace
}  // namespace vantrel::testing
