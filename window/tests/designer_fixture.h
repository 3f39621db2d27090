// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include <memory>
#include <string>

#include "window/designer_window.h"

namespace vantrel::testing {

// The window's four colours, written out here rather than read from the layout, so that a colour
// mistyped there fails the tests.
inline constexpr QRgb kUntaggedColour = 0xFF022006;
inline constexpr QRgb kTaggedColour = 0xFF005D21;
inline constexpr QRgb kTextColour = 0xFF1DFE7C;
inline constexpr QRgb kLineColour = 0xFF3CED85;

// QTest's clock for the mouse events it sends, in milliseconds; a press is stamped a moment after
// it. How QTest moves the clock on after a release differs between Qt versions, so tests that
// care when a press comes set the clock themselves. The two are the one place that touches
// QTest::lastMouseTimestamp, which QTest's header declares but its documentation leaves out.
int MouseClock();
void SetMouseClock(int milliseconds);

// A freshly opened designer window on the starting sheet, shown and active, driven with real
// mouse events through its native window so that Qt finds the control under the pointer itself.
class DesignerTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // The control of that name that is a widget; fails the test when there is none.
  QWidget* Find(const QString& name) const;
  QLabel* Label(const QString& name) const;
  QLineEdit* Box(const QString& name) const;
  // The control of that name, a widget or a caption the window paints; fails the test when there
  // is none.
  QObject* Control(const QString& name) const;

  // Where a control is, and its centre, in window coordinates.
  QRect RectOf(const QString& name) const;
  QPoint CentreOf(const QString& name) const { return RectOf(name).center(); }
  // The caption a label shows and its alignment: a widget's own, or for a caption the window
  // paints, the one of its row of the layout.
  QString CaptionOf(const QString& name) const;
  Qt::Alignment AlignmentOf(const QString& name) const;
  // The tooltip the window shows where the pointer rests at the centre of a control; empty when
  // it shows none there.
  QString TooltipAt(const QString& name) const;

  // A click well after the click before it, more than a double-click interval later.
  void ClickAt(QPoint point);
  void Click(const QString& name) { ClickAt(CentreOf(name)); }
  void DoubleClickAt(QPoint point);
  // A click straight after the click before it, soon enough for Qt to merge the two presses into
  // a double click where they land close together.
  void QuickClickAt(QPoint point);

  // The whole window as drawn, at the screen's scale.
  QImage Grab() const;
  // The pixel at a point given in the window's own (logical) coordinates, and whether every pixel
  // in a logical rectangle has one colour.
  static QRgb Pixel(const QImage& image, QPoint point);
  static bool AllOf(const QImage& image, QRect rect, QRgb colour);
  static bool AnyOf(const QImage& image, QRect rect, QRgb colour);
  QRgb PixelAt(QPoint point) const { return Pixel(Grab(), point); }

  // Every control shows what the sheet holds: each box the value text of its field, each skill
  // title the colour of its tagged flag, each "+" and "-" exactly while its flag allows. Returns
  // the first difference, or an empty string.
  std::string Mismatch() const;

  std::unique_ptr<DesignerWindow> window_;
  // QTest's clock just before the last click's press.
  int last_click_clock_ = 0;
};

}  // namespace vantrel::testing
