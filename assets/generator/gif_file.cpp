// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel::pictures {
namespace {

// Encodes palette indices as a GIF in memory: giflib passes each piece of output to a callback
// that appends it to a byte array. The calls follow the order of the stream, from screen
// description through graphic control and image description to the rows, top to bottom. A failed
// giflib call becomes an exception, and smart pointers release the library's objects on the way
// out.
constexpr int kTableSize = 256;

// UserData is the pointer given to EGifOpen, here the output array. Returning the full length
// tells giflib that the write succeeded.
int Append(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
  return length;
}

[[noreturn]] void Fail(const char* what, int error) {
  const char* reason = GifErrorString(error);
  throw std::runtime_error(std::string("GIF ") + what + ": " + (reason ? reason : "unknown"));
}

// Runs when an exception leaves GifFile early, so the close error is dropped rather than thrown
// during unwinding.
struct CloseGif {
  void operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
  }
};

struct FreeColourMap {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

}  // namespace

QByteArray GifFile(const QuantisedPicture& picture) {
  if (picture.palette.size() >= std::size_t(kTableSize)) {
    throw std::invalid_argument("a GIF palette leaves index 255 for transparency");
  }
  QByteArray bytes;
  int error = 0;
  std::unique_ptr<GifFileType, CloseGif> gif(EGifOpen(&bytes, Append, &error));
  if (!gif) Fail("open", error);
  EGifSetGifVersion(gif.get(), true);

  std::array<GifColorType, kTableSize> colours{};
  for (std::size_t i = 0; i < picture.palette.size(); ++i) {
    colours[i] = {GifByteType(qRed(picture.palette[i])), GifByteType(qGreen(picture.palette[i])),
                  GifByteType(qBlue(picture.palette[i]))};
  }
  const std::unique_ptr<ColorMapObject, FreeColourMap> table(
      GifMakeMapObject(kTableSize, colours.data()));
  if (!table) throw std::bad_alloc();
  if (EGifPutScreenDesc(gif.get(), picture.width, picture.height, 8, kTransparentIndex,
                        table.get()) != GIF_OK) {
    Fail("screen", gif->Error);
  }

  // Transparent colour flag, no disposal, no delay, and the transparent index.
  const std::array<GifByteType, 4> control{0x01, 0, 0, kTransparentIndex};
  if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(control.size()), control.data()) !=
      GIF_OK) {
    Fail("graphic control", gif->Error);
  }
  if (EGifPutImageDesc(gif.get(), 0, 0, picture.width, picture.height, false, nullptr) != GIF_OK) {
    Fail("image", gif->Error);
  }
  std::vector<GifPixelType> line(std::size_t(picture.width));
  for (int y = 0; y < picture.height; ++y) {
    const auto begin = picture.pixels.begin() + std::ptrdiff_t(y) * picture.width;
    std::copy(begin, begin + picture.width, line.begin());
    if (EGifPutLine(gif.get(), line.data(), picture.width) != GIF_OK) Fail("line", gif->Error);
  }
  GifFileType* open = gif.release();
  if (EGifCloseFile(open, &error) != GIF_OK) Fail("close", error);
  return bytes;
}

}  // namespace vantrel::pictures
