// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QRect>

#include <vector>

#include "assets/picture_pixels.h"

class QPainter;
class QRegion;

namespace vantrel {

// A picture kept as palette indices: a quarter of the memory of 32-bit pixels, with no format
// conversion that would start worker threads.
class IndexedPicture {
 public:
  // A picture compiled into the program already decoded, such as kFramePixels: its pixels are
  // used where they lie, and must outlive the picture.
  explicit IndexedPicture(const PicturePixels& pixels);

  // Format_Indexed8 with the picture's colour table, its transparent entry clear.
  const QImage& image() const { return image_; }

  // Draws the part of the picture in `region` at its own size from the painter's origin.
  void Draw(QPainter& painter, const QRegion& region) const;

 private:
  QImage image_;
  std::vector<QRect> opaque_;  // rectangles that together hold exactly the opaque pixels
};

}  // namespace vantrel
