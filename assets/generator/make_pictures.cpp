// Draws the program's pictures at build time:
//
//   vantrel_make_pictures WINDOW_DIR ICON_DIR
//
// WINDOW_DIR gets what the window embeds as resources: frame.gif, icon-16.gif and icon-32.gif.
// ICON_DIR gets what the installer needs: vantrel-<size>.png for every size from 16 to 256,
// vantrel.ico and vantrel.icns. It needs no display: nothing here draws text.

#include <QByteArray>
#include <QDir>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <vector>

#include "emblem.h"
#include "frame.h"
#include "gif_file.h"
#include "icon_files.h"
#include "palette.h"

namespace {

using namespace vantrel::pictures;

void Write(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw std::runtime_error(path.toStdString() + ": " + file.errorString().toStdString());
  }
}

QString MakeDirectory(const char* path) {
  const QString dir = QString::fromLocal8Bit(path);
  if (!QDir().mkpath(dir)) throw std::runtime_error("cannot create " + dir.toStdString());
  return dir + QLatin1Char('/');
}

void DrawWindowPictures(const QString& dir) {
  Write(dir + QStringLiteral("frame.gif"), GifFile(Quantise(DrawFrame())));
  for (int size : {16, 32}) {
    Write(dir + QStringLiteral("icon-%1.gif").arg(size), GifFile(Quantise(DrawEmblem(size))));
  }
}

void DrawInstallerIcons(const QString& dir) {
  std::vector<IconImage> icons;
  for (int size : {16, 32, 48, 64, 128, 256, 512}) {
    icons.push_back({size, PngFile(DrawEmblem(size))});
    if (size <= 256) Write(dir + QStringLiteral("vantrel-%1.png").arg(size), icons.back().png);
  }
  std::vector<IconImage> windows;
  for (const IconImage& icon : icons) {
    if (icon.size == 16 || icon.size == 32 || icon.size == 48 || icon.size == 256) {
      windows.push_back(icon);
    }
  }
  Write(dir + QStringLiteral("vantrel.ico"), IcoFile(windows));
  Write(dir + QStringLiteral("vantrel.icns"), IcnsFile(icons));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s WINDOW_DIR ICON_DIR\n", argc > 0 ? argv[0] : "make_pictures");
    return 2;
  }
  try {
    DrawWindowPictures(MakeDirectory(argv[1]));
    DrawInstallerIcons(MakeDirectory(argv[2]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_pictures: %s\n", e.what());
    return 1;
  }
  return 0;
}
