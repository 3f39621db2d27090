// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// The frame picture at the screen's scale, whatever it is: every device pixel of the window that
// lies wholly on opaque pixels of the picture shows one of them, up to the window's last row and
// column. The window is taken as the platform holds it once the window has drawn itself: the
// backing store itself on the offscreen platform, whose own grab keeps only the logical size, and
// the server's pixels on X. The scale is fixed when the application starts, so frame_scale.sh runs
// this once for each scale, naming it in VANTREL_TEST_SCALE.

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>

#include "window/designer_window.h"

namespace vantrel::testing {
namespace {

// The window's device pixels as the platform shows them.
QImage Shown(DesignerWindow& window) {
  if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
    return window.screen()->grabWindow(window.winId()).toImage();
  }
  QPaintDevice* store = window.backingStore()->paintDevice();
  return store->devType() == QInternal::Image ? *static_cast<QImage*>(store) : QImage();
}

// The pixels of the picture, of `size` of them, that device pixel `device` covers wholly or in
// part at `scale` device pixels to a picture pixel: [first, last]. An edge that falls a hair from a
// pixel's edge counts that pixel too, so that no rounding makes a pixel seem wholly on another.
std::pair<int, int> Under(int device, qreal scale, int size) {
  constexpr qreal kHair = 1e-6;
  return {std::max(0, int(std::floor(device / scale - kHair))),
          std::min(size, int(std::ceil((device + 1) / scale + kHair))) - 1};
}

TEST(FramePicture, ShowsItsOwnPixelsOnEveryDevicePixelOverItsOpaquePartsAtTheScreensScale) {
  const QImage frame =
      QImage(QStringLiteral(":/vantrel/frame.gif")).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(frame.isNull());
  DesignerWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const QImage shown = Shown(window);
    return !shown.isNull() && shown.pixel(0, 0) == frame.pixel(0, 0);
  })) << "the frame's corner never showed";
  QCoreApplication::processEvents();  // the rest of the first frame, and its flush

  const qreal scale = window.devicePixelRatio();
  const qreal asked = qEnvironmentVariable("VANTREL_TEST_SCALE", QStringLiteral("1")).toDouble();
  ASSERT_NEAR(scale, asked, 1e-4) << "the platform took another scale than the one asked for";
  const QImage shown = Shown(window).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), window.size() * scale) << "at a scale of " << scale;

  int bare = 0;  // device pixels that show none of the picture's pixels under them
  std::set<int> rows;
  std::set<int> columns;
  for (int y = 0; y < shown.height(); ++y) {
    const auto [top, bottom] = Under(y, scale, frame.height());
    for (int x = 0; x < shown.width(); ++x) {
      const auto [left, right] = Under(x, scale, frame.width());
      const QRgb pixel = shown.pixel(x, y);
      bool opaque = true;
      bool one_of_them = false;
      for (int v = top; v <= bottom && opaque; ++v) {
        for (int u = left; u <= right && opaque; ++u) {
          opaque = qAlpha(frame.pixel(u, v)) == 255;
          one_of_them = one_of_them || frame.pixel(u, v) == pixel;
        }
      }
      if (opaque && !one_of_them) {
        ++bare;
        rows.insert(y);
        columns.insert(x);
      }
    }
  }
  const auto some = [](const std::set<int>& numbers) {  // the first few of them
    QStringList text;
    for (const int number : numbers)
      if (text.size() < 8) text.append(QString::number(number));
    if (numbers.size() > 8) text.append(QStringLiteral("..."));
    return text.join(' ').toStdString();
  };
  EXPECT_EQ(bare, 0) << "at a scale of " << scale << " of a " << shown.width() << "x"
                     << shown.height() << " window, on rows " << some(rows) << " and columns "
                     << some(columns);
}

}  // namespace
}  // namespace vantrel::testing
