// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// The window at the screen's scale, whatever it is, without a seam: every device pixel of the
// window that lies wholly on opaque pixels of the frame picture shows one of them, up to the
// window's last row and column; and no device pixel is left unpainted (black, which the window
// never shows) or shows the window's ground where the window at its own size has only painted
// grounds and lines under it, such as a row of the ground across a header or a line. The window
// is taken as the platform holds it once the window has drawn itself: the backing store itself
// on the offscreen platform, whose own grab keeps only the logical size, and the server's pixels
// on X. The scale is fixed when the application starts, so frame_scale.sh runs this once for each
// scale, naming it in VANTREL_TEST_SCALE.

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRgb>
#include <QScreen>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "window/designer_window.h"
#include "window/layout.h"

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

// Device pixels found wrong, with where they are.
struct Wrong {
  int count = 0;
  std::set<int> rows;
  std::set<int> columns;

  void Add(int x, int y) {
    ++count;
    rows.insert(y);
    columns.insert(x);
  }
  std::string Where() const {
    const auto some = [](const std::set<int>& numbers) {  // the first few of them
      QStringList text;
      for (const int number : numbers)
        if (text.size() < 8) text.append(QString::number(number));
      if (numbers.size() > 8) text.append(QStringLiteral("..."));
      return text.join(' ').toStdString();
    };
    return "on rows " + some(rows) + " and columns " + some(columns);
  }
};

TEST(WindowAtTheScreensScale, ShowsTheFramePictureAndTheSheetWithoutASeamOrABarePixel) {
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
  // The window at its own size, where every control and line lies on whole pixels.
  QImage own(window.size(), QImage::Format_RGB32);
  own.fill(Qt::black);
  window.render(&own);

  const QRgb black = qRgb(0, 0, 0);
  const QRgb ground = layout::kUntaggedColour;
  // The colours of the window's painted grounds and lines, which no text makes where it
  // smooths its edges into the ground.
  const auto painted = [](QRgb pixel) {
    return pixel == layout::kTaggedColour || pixel == layout::kLineColour;
  };
  Wrong bare;       // over opaque picture pixels, none of them
  Wrong unpainted;  // black
  Wrong seam;       // the ground over nothing but painted grounds and lines
  for (int y = 0; y < shown.height(); ++y) {
    const auto [top, bottom] = Under(y, scale, frame.height());
    const auto [own_top, own_bottom] = Under(y, scale, own.height());
    for (int x = 0; x < shown.width(); ++x) {
      const auto [left, right] = Under(x, scale, frame.width());
      const auto [own_left, own_right] = Under(x, scale, own.width());
      const QRgb pixel = shown.pixel(x, y);
      bool opaque = true;
      bool one_of_them = false;
      for (int v = top; v <= bottom && opaque; ++v) {
        for (int u = left; u <= right && opaque; ++u) {
          opaque = qAlpha(frame.pixel(u, v)) == 255;
          one_of_them = one_of_them || frame.pixel(u, v) == pixel;
        }
      }
      if (opaque && !one_of_them) bare.Add(x, y);
      if (pixel != black && pixel != ground) continue;
      bool all_painted = true;
      bool black_under = false;
      for (int v = own_top; v <= own_bottom; ++v) {
        for (int u = own_left; u <= own_right; ++u) {
          all_painted = all_painted && painted(own.pixel(u, v));
          black_under = black_under || own.pixel(u, v) == black;
        }
      }
      if (pixel == black && !black_under) unpainted.Add(x, y);
      if (pixel == ground && all_painted) seam.Add(x, y);
    }
  }
  const std::string window_at = " at a scale of " + std::to_string(scale) + " of a " +
                                std::to_string(shown.width()) + "x" +
                                std::to_string(shown.height()) + " window, ";
  EXPECT_EQ(bare.count, 0) << "bare frame" << window_at << bare.Where();
  EXPECT_EQ(unpainted.count, 0) << "unpainted" << window_at << unpainted.Where();
  EXPECT_EQ(seam.count, 0) << "the ground across painted grounds or lines" << window_at
                           << seam.Where();
}

}  // namespace
}  // namespace vantrel::testing
