#pragma once

// The icon files an installer needs, each written as its format lays it out.

#include <QByteArray>
#include <QImage>

#include <vector>

namespace vantrel::pictures {

// The picture as a PNG file, with its alpha channel.
QByteArray PngFile(const QImage& picture);

// One size of an icon, already compressed as PNG.
struct IconImage {
  int size;  // width and height in pixels
  QByteArray png;
};

// A Windows .ico holding every image, at most 256 pixels, as a PNG-compressed entry, in the order
// given.
QByteArray IcoFile(const std::vector<IconImage>& images);

// A macOS .icns holding every image under the element types of its size: 'ic11' 32 (16 at double
// density), 'ic12' 64, 'ic07' 128, 'ic08' and 'ic13' 256, 'ic09' and 'ic14' 512. Other sizes are
// left out.
QByteArray IcnsFile(const std::vector<IconImage>& images);

}  // namespace vantrel::pictures
