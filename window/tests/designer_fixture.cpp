// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "designer_fixture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLocale>
#include <QStyleHints>
#include <QTest>
#include <QToolTip>

#include <algorithm>

#include "rules/value_text.h"
#include "window/layout.h"

namespace vantrel::testing {

// Opens a real designer window for each test, then lets the tests look controls up by name, drive
// the mouse and compare pixels. Positions come from the controls themselves, while captions
// painted by the window take their text and alignment from their layout row. The click helpers
// share one recorded clock value, which decides whether Qt sees two presses as separate or as a
// double click. Drawn results pass through a grabbed image, whose device pixels are reached from
// logical coordinates by its scale.
void DesignerTest::SetUp() {
  window_ = std::make_unique<DesignerWindow>();
  window_->show();
  window_->activateWindow();
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test sends clicks to an
  // inactive window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

QWidget* DesignerTest::Find(const QString& name) const {
  auto* widget = window_->findChild<QWidget*>(name);
  // EXPECT records the failure but does not stop the test, so a null pointer still reaches the
  // caller.
  EXPECT_NE(widget, nullptr) << "no control " << name.toStdString();
  return widget;
}

QLabel* DesignerTest::Label(const QString& name) const {
  auto* label = qobject_cast<QLabel*>(Find(name));
  EXPECT_NE(label, nullptr) << name.toStdString() << " is not a label";
  return label;
}

QLineEdit* DesignerTest::Box(const QString& name) const {
  auto* box = qobject_cast<QLineEdit*>(Find(name));
  EXPECT_NE(box, nullptr) << name.toStdString() << " is not a text box";
  return box;
}

QObject* DesignerTest::Control(const QString& name) const {
  auto* control = window_->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
  EXPECT_NE(control, nullptr) << "no control " << name.toStdString();
  return control;
}

QRect DesignerTest::RectOf(const QString& name) const {
  const QObject* control = Control(name);
  // Geometry is relative to the parent; Control finds only direct children of the window, so these
  // are window coordinates.
  if (const auto* widget = qobject_cast<const QWidget*>(control)) return widget->geometry();
  if (const auto* caption = qobject_cast<const PaintedCaption*>(control)) return caption->rect();
  return {};
}

namespace {

const layout::Control* RowOf(const QString& name) {
  const auto& controls = layout::Controls();
  const auto row = std::ranges::find_if(
      controls, [&](const layout::Control& c) { return QString::fromStdString(c.name) == name; });
  EXPECT_NE(row, controls.end()) << "no row " << name.toStdString();
  return row == controls.end() ? nullptr : &*row;
}

}  // namespace

QString DesignerTest::CaptionOf(const QString& name) const {
  if (const auto* label = qobject_cast<const QLabel*>(Control(name))) return label->text();
  const layout::Control* row = RowOf(name);
  return row == nullptr ? QString() : row->caption;
}

Qt::Alignment DesignerTest::AlignmentOf(const QString& name) const {
  if (const auto* label = qobject_cast<const QLabel*>(Control(name))) return label->alignment();
  const layout::Control* row = RowOf(name);
  if (row == nullptr) return {};
  const Qt::Alignment horizontal = row->align == layout::Align::Left     ? Qt::AlignLeft
                                   : row->align == layout::Align::Centre ? Qt::AlignHCenter
                                                                         : Qt::AlignRight;
  return horizontal | Qt::AlignTop;
}

QString DesignerTest::TooltipAt(const QString& name) const {
  // As Qt asks when the pointer rests there: the widget under the point first, then the window.
  const QPoint point = CentreOf(name);
  // A painted caption is no widget, so childAt finds none there and the window itself is asked.
  QWidget* under = window_->childAt(point);
  QWidget* target = under == nullptr ? window_.get() : under;
  QHelpEvent asked(QEvent::ToolTip, target->mapFrom(window_.get(), point),
                   window_->mapToGlobal(point));
  QApplication::sendEvent(target, &asked);
  // A tooltip from an earlier call could still be up, so visibility counts only if this event was
  // accepted.
  QString shown = asked.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
  QToolTip::hideText();
  return shown;
}

void DesignerTest::ClickAt(QPoint point) {
  SetMouseClock(MouseClock() + 2 * QGuiApplication::styleHints()->mouseDoubleClickInterval());
  // Recorded before the click, because QTest moves its clock on while sending it. From 1000 with a
  // 400 ms interval, the press comes just after 1800, and 1800 is kept.
  last_click_clock_ = MouseClock();
  QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, point);
}

void DesignerTest::DoubleClickAt(QPoint point) {
  QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, {}, point);
}

int MouseClock() {
  return QTest::lastMouseTimestamp;
}

void SetMouseClock(int milliseconds) {
  QTest::lastMouseTimestamp = milliseconds;
}

void DesignerTest::QuickClickAt(QPoint point) {
  // A few milliseconds after the last press, far inside any double-click interval.
  constexpr int kSoonAfter = 5;
  // Sets the clock back to just after the previous press, whatever QTest added since: 1800 becomes
  // 1805. DoubleClickAt records nothing, so it does not count as the previous click here.
  SetMouseClock(last_click_clock_ + kSoonAfter);
  last_click_clock_ = MouseClock();
  QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, point);
}

QImage DesignerTest::Grab() const {
  // RGB32 pixels read back with alpha 0xFF, as the colour constants are written, so plain equality
  // works.
  return window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb DesignerTest::Pixel(const QImage& image, QPoint point) {
  const qreal scale = image.devicePixelRatio();
  return image.pixel(int(point.x() * scale), int(point.y() * scale));
}

namespace {

// Every device pixel of a logical rectangle.
template <typename Visit>
bool EachPixel(const QImage& image, QRect rect, Visit visit) {
  const qreal scale = image.devicePixelRatio();
  // At scale 2 a left edge of 224 and a width of 17 become 448 and 34. QRect's right and bottom
  // are inclusive, so the loops run from 448 to 481 with <=.
  const QRect device(int(rect.left() * scale), int(rect.top() * scale), int(rect.width() * scale),
                     int(rect.height() * scale));
  for (int y = device.top(); y <= device.bottom(); ++y) {
    for (int x = device.left(); x <= device.right(); ++x) {
      if (!visit(image.pixel(x, y))) return false;
    }
  }
  // An empty rectangle visits nothing and ends here, which makes AllOf true and AnyOf false.
  return true;
}

}  // namespace

bool DesignerTest::AllOf(const QImage& image, QRect rect, QRgb colour) {
  return EachPixel(image, rect, [&](QRgb pixel) { return pixel == colour; });
}

bool DesignerTest::AnyOf(const QImage& image, QRect rect, QRgb colour) {
  // The visit refuses the first matching pixel, so the walk stops early and the negation reports a
  // match.
  return !EachPixel(image, rect, [&](QRgb pixel) { return pixel != colour; });
}

std::string DesignerTest::Mismatch() const {
  const CharacterSheet& sheet = window_->sheet();
  const std::string separator = QLocale::system().decimalPoint().toStdString();
  for (const layout::Control& control : layout::Controls()) {
    if (!control.shows) continue;
    const FieldRef field = *control.shows;
    // Looked up directly rather than through Find, so a missing control comes back as the returned
    // difference.
    const auto* widget = window_->findChild<const QWidget*>(QString::fromStdString(control.name));
    if (widget == nullptr) return "no control " + control.name;
    if (KindOf(field) == FieldKind::Number) {
      const std::string shown = qobject_cast<const QLineEdit*>(widget)->text().toStdString();
      const std::string held = ValueText(sheet.Number(field), separator);
      if (shown != held) return control.name + " shows " + shown + " for " + held;
    } else if (field.role == FieldRole::Tagged) {
      // Read from the palette, so this checks the colour assigned to the title, not the pixels
      // drawn.
      const QRgb ground = widget->palette().color(widget->backgroundRole()).rgb();
      if (ground != (sheet.Flag(field) ? kTaggedColour : kUntaggedColour)) {
        return control.name + " has the wrong background";
      }
    } else if (widget->isVisible() != sheet.Flag(field)) {
      return control.name + (widget->isVisible() ? " is shown" : " is hidden");
    }
  }
  return {};
}

}  // namespace vantrel::testing
