// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "window/indexed_picture.h"

#include <QList>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <memory>

#include "bench/startup_stages.h"
#include "window/device_pixels.h"

namespace vantrel {

IndexedPicture::IndexedPicture(const PicturePixels& pixels) {
  for (const PixelRect& rect : pixels.opaque)
    opaque_.emplace_back(rect.left, rect.top, rect.width, rect.height);
  QList<QRgb> colours(pixels.palette.begin(), pixels.palette.end());
  if (pixels.transparent && *pixels.transparent < colours.size()) {
    colours[*pixels.transparent] = qRgba(0, 0, 0, 0);
  }
  // One byte per pixel and no padding; a QImage over read-only bytes never writes to them.
  image_ = QImage(pixels.indices.data(), pixels.width, pixels.height, pixels.width,
                  QImage::Format_Indexed8);
  image_.setColorTable(colours);
  MarkStage("took the compiled pixels");
}

// Qt's raster engine has no direct path for indexed pixels: it converts them on every paint, and
// hands a region of more than about a hundred rows to its thread pool, as it does for any image
// under a clip that the window's opaque controls cut into pieces. So each opaque rectangle of the
// picture is looked up in the colour table here, a few rows at a time into one small buffer of
// opaque 32-bit pixels, and drawn under a clip of that one rectangle, which the engine copies in
// a single pass; the clear pixels need no drawing at all. Each piece is clipped to and fills
// exactly the device pixels of its rectangle, so that the pieces meet without a seam at any scale:
// Qt's scaled copy of an image rounds its position and its size apart, which at a fractional
// scale can end it a device row or column short of its clip.
void IndexedPicture::Draw(QPainter& painter, const QRegion& region) const {
  constexpr int kBufferPixels = 16 * 1024;
  const auto buffer = std::make_unique_for_overwrite<QRgb[]>(kBufferPixels);
  const QList<QRgb> table = image_.colorTable();
  const QRgb* colours = table.constData();
  const QTransform to_device = painter.deviceTransform();
  painter.save();
  for (const QRect& opaque : opaque_) {
    for (const QRect& part : region& opaque) {
      painter.setClipRect(OnDevicePixels(part, to_device));
      const int rows = std::max(1, kBufferPixels / part.width());
      for (int top = part.top(); top <= part.bottom(); top += rows) {
        const QRect chunk(part.left(), top, part.width(), std::min(rows, part.bottom() + 1 - top));
        QRgb* pixel = buffer.get();
        for (int y = chunk.top(); y <= chunk.bottom(); ++y) {
          const uchar* index = image_.constScanLine(y) + chunk.left();
          pixel = std::transform(index, index + chunk.width(), pixel,
                                 [colours](uchar i) { return colours[i]; });
        }
        const QImage pixels(reinterpret_cast<const uchar*>(buffer.get()), chunk.width(),
                            chunk.height(), chunk.width() * qsizetype{sizeof(QRgb)},
                            QImage::Format_RGB32);
        painter.drawImage(OnDevicePixels(chunk, to_device), pixels);
      }
    }
  }
  painter.restore();
}

}  // namespace vantrel
