#include "icon_files.h"

#include <QBuffer>
#include <QImageWriter>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantrel::pictures {
namespace {

void PutLittle16(QByteArray& out, int value) {
  out.append(char(value & 0xFF));
  out.append(char((value >> 8) & 0xFF));
}

void PutLittle32(QByteArray& out, qsizetype value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.append(char((value >> shift) & 0xFF));
}

void PutBig32(QByteArray& out, qsizetype value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.append(char((value >> shift) & 0xFF));
}

struct IcnsType {
  int size;
  std::string_view type;
};

constexpr std::array<IcnsType, 7> kIcnsTypes{{
    {32, "ic11"},
    {64, "ic12"},
    {128, "ic07"},
    {256, "ic08"},
    {256, "ic13"},
    {512, "ic09"},
    {512, "ic14"},
}};

}  // namespace

QByteArray PngFile(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(picture.convertToFormat(QImage::Format_ARGB32))) {
    throw std::runtime_error("PNG: " + writer.errorString().toStdString());
  }
  return bytes;
}

QByteArray IcoFile(const std::vector<IconImage>& images) {
  // ICONDIR: reserved, type 1 (icon), number of images; then one 16-byte ICONDIRENTRY each, and
  // the images themselves after the directory.
  constexpr int kHeaderSize = 6;
  constexpr int kEntrySize = 16;
  QByteArray out;
  PutLittle16(out, 0);
  PutLittle16(out, 1);
  PutLittle16(out, int(images.size()));
  qsizetype offset = kHeaderSize + kEntrySize * qsizetype(images.size());
  for (const IconImage& image : images) {
    if (image.size < 1 || image.size > 256) throw std::invalid_argument("ICO sizes are 1 to 256");
    const char dimension = char(image.size == 256 ? 0 : image.size);  // 0 stands for 256
    out.append(dimension);                                            // width
    out.append(dimension);                                            // height
    out.append(char(0));                                              // no palette
    out.append(char(0));                                              // reserved
    PutLittle16(out, 1);                                              // colour planes
    PutLittle16(out, 32);                                             // bits per pixel
    PutLittle32(out, image.png.size());
    PutLittle32(out, offset);
    offset += image.png.size();
  }
  for (const IconImage& image : images)
    out.append(image.png);
  return out;
}

QByteArray IcnsFile(const std::vector<IconImage>& images) {
  // The 'icns' magic and the whole file's length, then elements of a four-letter type, their own
  // length including this 8-byte header, and their data, all lengths big-endian.
  QByteArray elements;
  for (const IcnsType& type : kIcnsTypes) {
    for (const IconImage& image : images) {
      if (image.size != type.size) continue;
      elements.append(type.type.data(), qsizetype(type.type.size()));
      PutBig32(elements, image.png.size() + 8);
      elements.append(image.png);
    }
  }
  QByteArray out("icns");
  PutBig32(out, elements.size() + 8);
  out.append(elements);
  return out;
}

}  // namespace vantrel::pictures
