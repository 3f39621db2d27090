// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

#include "window/picture_pixels.h"

class QPainter;
class QRegion;

namespace vantrel {

// A GIF picture kept as palette indices: a quarter of the memory of 32-bit pixels, with no image
// plugin to load and no format conversion that would start worker threads.
class IndexedPicture {
 public:
  // The picture in the bytes of a GIF file. Bytes that are no picture give a null picture and one
  // line on standard error that names the picture and says what is wrong with it.
  IndexedPicture(QByteArrayView gif, const QString& name);
  // The same for a GIF compiled into the program as a resource, such as ":/vantrel/icon-16.gif".
  static IndexedPicture FromResource(const QString& path);
  // A picture compiled into the program already decoded, such as kFramePixels: its pixels are
  // used where they lie, and must outlive the picture.
  explicit IndexedPicture(const PicturePixels& pixels);

  bool isNull() const { return image_.isNull(); }
  // Format_Indexed8 with the GIF's colour table, its transparent entry clear.
  const QImage& image() const { return image_; }

  // Draws the part of the picture in `region` at its own size from the painter's origin.
  void Draw(QPainter& painter, const QRegion& region) const;

 private:
  // Takes the pixels as they lie; `release` frees `owner` with the image, if anything is owned.
  void Take(const PicturePixels& pixels, QImageCleanupFunction release, void* owner);

  QImage image_;
  std::vector<QRect> opaque_;  // rectangles that together hold exactly the opaque pixels
};

// The bytes of a resource compiled into the program.
QByteArray ResourceBytes(const QString& path);

}  // namespace vantrel
