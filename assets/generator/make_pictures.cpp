// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// Draws the program's pictures, all into one directory:
//
//   vantrel_make_pictures DIR
//
// DIR gets what the window embeds as resources, frame.gif, icon-16.gif and icon-32.gif, and the
// icon at the installer's sizes as vantrel-<size>.png, from 16 to 256 pixels. It needs no display:
// nothing here draws text.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "emblem.h"
#include "frame.h"
#include "gif_file.h"
#include "palette.h"

namespace {

using namespace vantrel::pictures;

void Write(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw std::runtime_error(path.toStdString() + ": " + file.errorString().toStdString());
  }
}

// The picture as a PNG file, with its alpha channel.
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

void DrawPictures(const QString& dir) {
  if (!QDir().mkpath(dir)) throw std::runtime_error("cannot create " + dir.toStdString());
  const QString into = dir + QLatin1Char('/');
  Write(into + QStringLiteral("frame.gif"), GifFile(Quantise(DrawFrame())));
  for (int size : {16, 32}) {
    Write(into + QStringLiteral("icon-%1.gif").arg(size), GifFile(Quantise(DrawEmblem(size))));
  }
  for (int size : {16, 32, 48, 64, 128, 256}) {
    Write(into + QStringLiteral("vantrel-%1.png").arg(size), PngFile(DrawEmblem(size)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argc > 0 ? argv[0] : "make_pictures");
    return 2;
  }
  try {
    DrawPictures(QString::fromLocal8Bit(argv[1]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_pictures: %s\n", e.what());
    return 1;
  }
  return 0;
}
