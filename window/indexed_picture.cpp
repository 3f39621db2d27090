#include "window/indexed_picture.h"

#include <QList>
#include <QResource>

#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "window/gif_image.h"

namespace vantrel {

QImage IndexedPicture(QByteArrayView gif, const QString& name) {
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
  return image;
}

QByteArray ResourceBytes(const QString& path) {
  return QResource(path).uncompressedData();  // the compiled-in bytes themselves when stored plain
}

QImage IndexedPictureResource(const QString& path) {
  return IndexedPicture(ResourceBytes(path), path);
}

}  // namespace vantrel
