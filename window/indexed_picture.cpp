#include "window/indexed_picture.h"

#include <QList>
#include <QPainter>
#include <QRegion>
#include <QResource>

#include <cstdio>
#include <span>
#include <vector>

#include "window/gif_image.h"
#include "window/startup_stages.h"

namespace vantrel {

QImage IndexedPicture(QByteArrayView gif, const QString& name) {
  MarkStage("decoding", name);
  GifDecoding decoded = DecodeGif(std::span(reinterpret_cast<const std::uint8_t*>(gif.data()),
                                            static_cast<std::size_t>(gif.size())));
  if (!decoded.error.empty()) {
    std::fprintf(stderr, "vantrel-designer: cannot read %s (%s); going on without it\n",
                 qPrintable(name), decoded.error.c_str());
    return {};
  }
  GifImage& picture = decoded.image;
  QList<QRgb> colours(picture.palette.begin(), picture.palette.end());
  if (picture.transparent && *picture.transparent < colours.size()) {
    colours[*picture.transparent] = qRgba(0, 0, 0, 0);
  }
  // The image takes over the decoded indices as its pixels, one byte per pixel and no padding,
  // and frees them with itself.
  auto* indices = new std::vector<std::uint8_t>(std::move(picture.indices));
  QImage image(
      indices->data(), picture.width, picture.height, picture.width, QImage::Format_Indexed8,
      [](void* pixels) { delete static_cast<std::vector<std::uint8_t>*>(pixels); }, indices);
  image.setColorTable(colours);
  MarkStage("decoded", name);
  return image;
}

QByteArray ResourceBytes(const QString& path) {
  return QResource(path).uncompressedData();  // the compiled-in bytes themselves when stored plain
}

QImage IndexedPictureResource(const QString& path) {
  return IndexedPicture(ResourceBytes(path), path);
}

void DrawIndexedPicture(QPainter& painter, const QImage& picture, const QRegion& region) {
  // Every entry is opaque or entirely clear, so the colours are premultiplied as they are.
  const QList<QRgb> colours = picture.colorTable();
  painter.save();
  for (const QRect& rect : region) {
    const QRect part = rect & picture.rect();
    if (part.isEmpty()) continue;
    QImage pixels(part.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < part.height(); ++y) {
      const uchar* index = picture.constScanLine(part.y() + y) + part.x();
      auto* pixel = reinterpret_cast<QRgb*>(pixels.scanLine(y));
      for (int x = 0; x < part.width(); ++x)
        pixel[x] = colours[index[x]];
    }
    painter.setClipRect(part);  // a clip of one rectangle, which the engine blends in one pass
    painter.drawImage(part.topLeft(), pixels);
  }
  painter.restore();
}

}  // namespace vantrel
