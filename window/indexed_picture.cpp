// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "window/indexed_picture.h"

#include <QList>
#include <QPainter>
#include <QRegion>
#include <QResource>
#include <QTransform>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "window/gif_image.h"
#include "window/startup_stages.h"

namespace vantrel {
namespace {

// The opaque pixels of a picture as rectangles: each run of opaque pixels in a row, and one
// rectangle for each run of rows whose runs are alike. The frame picture, opaque but for its
// middle, comes to two dozen.
std::vector<QRect> OpaqueRectangles(const GifImage& picture) {
  if (!picture.transparent) return {QRect(0, 0, picture.width, picture.height)};
  const auto clear = static_cast<std::uint8_t>(*picture.transparent);
  std::vector<QRect> done;
  std::vector<QRect> growing;  // the rectangles of the runs in the rows just above
  std::vector<std::pair<int, int>> runs;
  std::vector<std::pair<int, int>> above;
  for (int y = 0; y < picture.height; ++y) {
    const std::uint8_t* row =
        &picture.indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width)];
    const std::uint8_t* end = row + picture.width;
    runs.clear();
    for (const std::uint8_t* at = row; at != end;) {
      at = std::find_if(at, end, [clear](std::uint8_t index) { return index != clear; });
      if (at == end) break;
      const std::uint8_t* run_end = std::find(at, end, clear);
      runs.emplace_back(static_cast<int>(at - row), static_cast<int>(run_end - row));
      at = run_end;
    }
    if (runs == above) {
      for (QRect& rect : growing)
        rect.setBottom(y);
      continue;
    }
    done.insert(done.end(), growing.begin(), growing.end());
    growing.clear();
    for (const auto& [from, to] : runs)
      growing.emplace_back(from, y, to - from, 1);
    std::swap(runs, above);
  }
  done.insert(done.end(), growing.begin(), growing.end());
  return done;
}

// The rectangle, in the painter's coordinates, of the device pixels whose centres `rect` covers:
// those that a clip of `rect` lets through. Qt's scaled copy of an image rounds its position and
// its size apart, so that at a fractional scale it can end a device row or column short of them.
QRectF OnDevicePixels(const QRect& rect, const QTransform& to_device) {
  const QRectF device = to_device.mapRect(QRectF(rect));
  const QRectF whole(QPointF(qRound(device.left()), qRound(device.top())),
                     QPointF(qRound(device.right()), qRound(device.bottom())));
  return to_device.inverted().mapRect(whole);
}

}  // namespace

IndexedPicture::IndexedPicture(QByteArrayView gif, const QString& name) {
  GifDecoding decoded = DecodeGif(std::span(reinterpret_cast<const std::uint8_t*>(gif.data()),
                                            static_cast<std::size_t>(gif.size())));
  if (!decoded.error.empty()) {
    std::fprintf(stderr, "%s: cannot read %s (%s); going on without it\n",
                 program_invocation_short_name, qPrintable(name), decoded.error.c_str());
    return;
  }
  GifImage& picture = decoded.image;
  opaque_ = OpaqueRectangles(picture);
  QList<QRgb> colours(picture.palette.begin(), picture.palette.end());
  if (picture.transparent && *picture.transparent < colours.size()) {
    colours[*picture.transparent] = qRgba(0, 0, 0, 0);
  }
  // The image takes over the decoded indices as its pixels, one byte per pixel and no padding,
  // and frees them with itself.
  auto* indices = new std::vector<std::uint8_t>(std::move(picture.indices));
  image_ = QImage(
      indices->data(), picture.width, picture.height, picture.width, QImage::Format_Indexed8,
      [](void* pixels) { delete static_cast<std::vector<std::uint8_t>*>(pixels); }, indices);
  image_.setColorTable(colours);
  MarkStage("decoded", name);
}

IndexedPicture IndexedPicture::FromResource(const QString& path) {
  return {ResourceBytes(path), path};
}

// Qt's raster engine has no direct path for indexed pixels: it converts them on every paint, and
// hands a region of more than about a hundred rows to its thread pool, as it does for any image
// under a clip that the window's opaque controls cut into pieces. So each opaque rectangle of the
// picture is looked up in the colour table here, a few rows at a time into one small buffer of
// opaque 32-bit pixels, and drawn under a clip of that one rectangle, which the engine copies in
// a single pass; the clear pixels need no drawing at all. Each piece fills exactly the device
// pixels of its rectangle, so that the pieces meet without a seam at any scale.
void IndexedPicture::Draw(QPainter& painter, const QRegion& region) const {
  constexpr int kBufferPixels = 16 * 1024;
  const auto buffer = std::make_unique_for_overwrite<QRgb[]>(kBufferPixels);
  const QList<QRgb> table = image_.colorTable();
  const QRgb* colours = table.constData();
  const QTransform to_device = painter.deviceTransform();
  painter.save();
  for (const QRect& opaque : opaque_) {
    for (const QRect& part : region& opaque) {
      painter.setClipRect(part);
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

QByteArray ResourceBytes(const QString& path) {
  return QResource(path).uncompressedData();  // the compiled-in bytes themselves when stored plain
}

}  // namespace vantrel
