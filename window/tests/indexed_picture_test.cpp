// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// The window's pictures as the program's own decoder reads and draws them, against Qt's own GIF
// reader, and the window when its frame picture cannot be read.

#include "window/indexed_picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QPainter>
#include <QRegion>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "designer_fixture.h"
#include "window/designer_window.h"

namespace vantrel::testing {
namespace {

const QString kPictures[] = {QStringLiteral(":/vantrel/frame.gif"),
                             QStringLiteral(":/vantrel/icon-16.gif"),
                             QStringLiteral(":/vantrel/icon-32.gif")};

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

TEST(IndexedPicture, HoldsThePixelsThatQtReads) {
  for (const QString& path : kPictures) {
    SCOPED_TRACE(path.toStdString());
    const IndexedPicture picture = IndexedPicture::FromResource(path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.image().format(), QImage::Format_Indexed8);
    const QImage qt(path);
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

// Drawn over the window's background, the picture looks as Qt draws its own reading of it, in
// every part of it; the same without a transparent colour.
TEST(IndexedPicture, DrawsWhatQtDrawsOfItsOwnReading) {
  const QByteArray frame = ResourceBytes(QStringLiteral(":/vantrel/frame.gif"));
  for (const QByteArray& gif : {frame, WithoutTransparency(frame)}) {
    const IndexedPicture picture(gif, QStringLiteral("the frame picture"));
    const QImage qt = QImage::fromData(gif);
    ASSERT_FALSE(picture.isNull());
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

// The frame compiled into the program is the committed GIF as the program's decoder reads it,
// and is drawn the same in every part; its pixels are drawn from where they lie in the program.
TEST(IndexedPicture, TheCompiledFrameIsTheCommittedGif) {
  const IndexedPicture compiled(kFramePixels);
  const IndexedPicture decoded =
      IndexedPicture::FromResource(QStringLiteral(":/vantrel/frame.gif"));
  ASSERT_FALSE(decoded.isNull());
  EXPECT_EQ(compiled.image().constBits(), kFramePixels.indices.data());
  EXPECT_EQ(compiled.image().size(), decoded.image().size());
  EXPECT_EQ(compiled.image().colorTable(), decoded.image().colorTable());
  EXPECT_TRUE(std::ranges::equal(
      kFramePixels.indices, std::span(decoded.image().constBits(),
                                      static_cast<std::size_t>(decoded.image().sizeInBytes()))));
  for (const QRegion& region : kRegions) {
    SCOPED_TRACE(QString("region of %1 rectangles from (%2, %3)")
                     .arg(region.rectCount())
                     .arg(region.boundingRect().x())
                     .arg(region.boundingRect().y())
                     .toStdString());
    EXPECT_EQ(FirstDifference(DrawnOverTheBackground(compiled, region),
                              DrawnOverTheBackground(decoded, region)),
              "");
  }
}

// Everything written to standard error while it lives.
class CapturedStandardError {
 public:
  CapturedStandardError() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~CapturedStandardError() {
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::fclose(file_);
  }
  CapturedStandardError(const CapturedStandardError&) = delete;
  CapturedStandardError& operator=(const CapturedStandardError&) = delete;

  QStringList Lines() const {
    std::fflush(stderr);
    if (std::fseek(file_, 0, SEEK_SET) != 0) return {};
    QByteArray text;
    char chunk[512];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, file_))
      text.append(chunk, static_cast<qsizetype>(n));
    return QString::fromLocal8Bit(text).split('\n', Qt::SkipEmptyParts);
  }

 private:
  std::FILE* file_;
  int saved_;
};

struct Unreadable {
  const char* what;
  QByteArray bytes;
  const char* reason;
};

// The window opens all the same, on its background colour where the frame would be, with its
// controls, and says why on standard error once, however often it is painted.
TEST(DesignerWindowWithoutItsFrame, OpensOnTheBackgroundColourAndSaysSoOnce) {
  const QByteArray frame = ResourceBytes(QStringLiteral(":/vantrel/frame.gif"));
  const Unreadable cases[] = {
      {"cut short", frame.left(frame.size() / 2), "the file ends inside the image data"},
      {"no picture at all", QByteArray("not a picture"), "do not begin with GIF87a or GIF89a"},
  };
  for (const Unreadable& unreadable : cases) {
    SCOPED_TRACE(unreadable.what);
    const CapturedStandardError captured;
    DesignerWindow window(unreadable.bytes);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int paint = 0; paint < 3; ++paint) {
      window.repaint();
      QCoreApplication::processEvents();
    }
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The frame's top band, its left side and its bottom band, beside every control.
    for (const QRect& band :
         {QRect(0, 0, 783, 72), QRect(0, 72, 127, 420), QRect(0, 492, 783, 131)}) {
      for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
          const QPoint at = QPoint(x, y) * image.devicePixelRatio();
          ASSERT_EQ(image.pixel(at), kUntaggedColour) << "at (" << x << ", " << y << ")";
        }
      }
    }
    EXPECT_NE(window.findChild<QWidget*>(QStringLiteral("STAp")), nullptr);

    const QStringList said = captured.Lines().filter(QStringLiteral("frame picture"));
    ASSERT_EQ(said.size(), 1) << captured.Lines().join('\n').toStdString();
    EXPECT_TRUE(said.front().contains(unreadable.reason)) << said.front().toStdString();
  }
}

}  // namespace
}  // namespace vantrel::testing
