// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// The pictures that the build compiled into the window, against the committed GIFs as Qt's own
// reader reads them, and the frame as the window draws it.

#include "window/indexed_picture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "assets/picture_pixels.h"
#include "designer_fixture.h"

namespace vantrel::testing {
namespace {

struct Compiled {
  const PicturePixels* pixels;
  const char* committed;  // the GIF that the build decoded, as a resource of the tests
};

const Compiled kCompiled[] = {
    {&kFramePixels, ":/vantrel/frame.gif"},
    {&kIcon16Pixels, ":/vantrel/icon-16.gif"},
    {&kIcon32Pixels, ":/vantrel/icon-32.gif"},
};

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The picture's bytes without its graphic control extension, which leaves it without a
// transparent colour.
QByteArray WithoutTransparency(QByteArray gif) {
  const qsizetype control = gif.indexOf(QByteArray("\x21\xF9\x04", 3));
  if (control >= 0) gif.remove(control, 8);
  return gif;
}

// The first pixel at which two images differ, or an empty string.
std::string FirstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        return "at (" + std::to_string(x) + ", " + std::to_string(y) +
               "): " + QString::number(a.pixel(x, y), 16).toStdString() + " against " +
               QString::number(b.pixel(x, y), 16).toStdString();
      }
    }
  }
  return {};
}

// Every compiled picture holds the pixels that Qt reads from its GIF, where they lie in the
// program: nothing is copied or decoded as the window opens.
TEST(CompiledPicture, HoldsThePixelsThatQtReadsFromItsGif) {
  for (const Compiled& compiled : kCompiled) {
    SCOPED_TRACE(compiled.committed);
    const IndexedPicture picture(*compiled.pixels);
    EXPECT_EQ(picture.image().format(), QImage::Format_Indexed8);
    EXPECT_EQ(picture.image().constBits(), compiled.pixels->indices.data());
    const QImage qt(QString::fromLatin1(compiled.committed));
    ASSERT_FALSE(qt.isNull());
    EXPECT_EQ(FirstDifference(picture.image().convertToFormat(QImage::Format_ARGB32),
                              qt.convertToFormat(QImage::Format_ARGB32)),
              "");
  }
}

// Parts of the frame that a paint may ask for: all of it, the window's client area with holes
// where controls lie, inside the clear middle only, across the frame's inner edge and its rounded
// corner, and reaching past the picture.
const QRegion kRegions[] = {
    QRegion(0, 0, 842, 625),
    QRegion(0, 0, 783, 623) - QRegion(136, 110, 89, 25) - QRegion(240, 78, 105, 17) -
        QRegion(560, 400, 40, 18),
    QRegion(200, 150, 300, 200),
    QRegion(100, 60, 60, 40) + QRegion(660, 470, 60, 40),
    QRegion(800, 600, 100, 100),
};

// The part of the picture in the region, drawn over the window's background.
QImage DrawnOverTheBackground(const IndexedPicture& picture, const QRegion& region) {
  QImage drawn(900, 700, QImage::Format_ARGB32_Premultiplied);
  drawn.fill(kUntaggedColour);
  QPainter painter(&drawn);
  picture.Draw(painter, region);
  return drawn;
}

// Drawn over the window's background, the frame looks as Qt draws its own reading of the GIF, in
// every part of it; the same without a transparent colour, where every pixel is opaque.
TEST(CompiledPicture, DrawsTheFrameAsQtDrawsItsOwnReading) {
  const QByteArray frame = ReadAll(QStringLiteral(":/vantrel/frame.gif"));
  PicturePixels opaque = kFramePixels;
  opaque.transparent = std::nullopt;
  const std::vector<PixelRect> everywhere = OpaqueRectangles(opaque);
  opaque.opaque = everywhere;
  const struct {
    const PicturePixels& pixels;
    QByteArray gif;
  } cases[] = {{kFramePixels, frame}, {opaque, WithoutTransparency(frame)}};
  for (const auto& [pixels, gif] : cases) {
    const IndexedPicture picture(pixels);
    const QImage qt = QImage::fromData(gif);
    ASSERT_FALSE(qt.isNull());
    ASSERT_EQ(picture.image().hasAlphaChannel(), qt.hasAlphaChannel());
    for (const QRegion& region : kRegions) {
      SCOPED_TRACE(QString("transparent %1, region %2 rectangles from (%3, %4)")
                       .arg(qt.hasAlphaChannel())
                       .arg(region.rectCount())
                       .arg(region.boundingRect().x())
                       .arg(region.boundingRect().y())
                       .toStdString());
      QImage expected(900, 700, QImage::Format_ARGB32_Premultiplied);
      expected.fill(kUntaggedColour);
      {
        QPainter painter(&expected);
        painter.setClipRegion(region);
        painter.drawImage(0, 0, qt);
      }
      EXPECT_EQ(FirstDifference(DrawnOverTheBackground(picture, region), expected), "");
    }
  }
}

}  // namespace
}  // namespace vantrel::testing
