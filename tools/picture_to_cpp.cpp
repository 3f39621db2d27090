// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// Decodes a GIF with giflib when the program is built and writes it out as C++: its palette
// indices, colours and opaque rectangles as read-only data, which the window draws from without
// decoding anything at start-up. A file that is not one full-size still image, or whose pixels
// lie outside its colour table, stops the build rather than giving a program without its picture.
//
//   vantrel_picture_to_cpp PICTURE.gif VARIABLE OUTPUT.cpp
//
// OUTPUT.cpp defines the vantrel::PicturePixels VARIABLE that assets/picture_pixels.h declares.

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "assets/picture_pixels.h"

namespace {

// A decoded picture, owning what PicturePixels only points at.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> palette;  // as 0xFFRRGGBB
  std::optional<int> transparent;
  std::vector<std::uint8_t> indices;

  vantrel::PicturePixels Pixels() const {
    return {width, height, palette, transparent, indices, {}};
  }
};

struct CloseGif {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

std::string GifError(int error) {
  const char* reason = GifErrorString(error);
  return reason != nullptr ? reason : "error " + std::to_string(error);
}

// The picture in the file, or why there is none in `error`.
std::optional<Picture> Decode(const std::string& path, std::string& error) {
  int code = 0;
  const std::unique_ptr<GifFileType, CloseGif> gif(DGifOpenFileName(path.c_str(), &code));
  if (!gif) {
    error = GifError(code);
    return std::nullopt;
  }
  if (DGifSlurp(gif.get()) != GIF_OK) {  // which deinterlaces the pixels too
    error = GifError(gif->Error);
    return std::nullopt;
  }
  if (gif->ImageCount != 1) {
    error = std::to_string(gif->ImageCount) + " images where one was expected";
    return std::nullopt;
  }
  const SavedImage& image = gif->SavedImages[0];
  const GifImageDesc& at = image.ImageDesc;
  if (at.Left != 0 || at.Top != 0 || at.Width != gif->SWidth || at.Height != gif->SHeight) {
    error = "the image does not cover the whole screen";
    return std::nullopt;
  }
  const ColorMapObject* colours = at.ColorMap != nullptr ? at.ColorMap : gif->SColorMap;
  if (colours == nullptr) {
    error = "no colour table";
    return std::nullopt;
  }
  Picture picture{at.Width, at.Height, {}, std::nullopt, {}};
  for (int i = 0; i < colours->ColorCount; ++i) {
    const GifColorType& c = colours->Colors[i];
    picture.palette.push_back(0xFF000000U | std::uint32_t{c.Red} << 16U |
                              std::uint32_t{c.Green} << 8U | c.Blue);
  }
  const std::size_t pixels =
      static_cast<std::size_t>(at.Width) * static_cast<std::size_t>(at.Height);
  picture.indices.assign(image.RasterBits, image.RasterBits + pixels);
  if (std::ranges::any_of(picture.indices,
                          [&](std::uint8_t index) { return index >= colours->ColorCount; })) {
    error = "a pixel lies outside the colour table";
    return std::nullopt;
  }
  GraphicsControlBlock control{};
  if (DGifSavedExtensionToGCB(gif.get(), 0, &control) == GIF_OK &&
      control.TransparentColor != NO_TRANSPARENT_COLOR) {
    picture.transparent = control.TransparentColor;
  }
  return picture;
}

// Writes the values as the elements of a C++ array, a row of them to a line.
template <typename Values, typename Write>
void Elements(std::ostream& out, const Values& values, int per_line, Write write) {
  int in_line = 0;
  for (const auto& value : values) {
    out << (in_line == 0 ? "    " : " ");
    write(value);
    out << ',';
    if (++in_line == per_line) {
      out << '\n';
      in_line = 0;
    }
  }
  if (in_line != 0) out << '\n';
}

std::string Cpp(const Picture& picture, const std::string& variable, const std::string& source) {
  const std::vector<vantrel::PixelRect> opaque = vantrel::OpaqueRectangles(picture.Pixels());
  std::ostringstream out;
  out << "// " << variable << ": " << source << " decoded by vantrel_picture_to_cpp.\n"
      << "// Made when the program is built; edit the picture, not this file.\n\n"
      << "#include \"assets/picture_pixels.h\"\n\n"
      << "namespace vantrel {\nnamespace {\n\n";
  out << "constexpr std::uint32_t kPalette[] = {\n";
  Elements(out, picture.palette, 8, [&out](std::uint32_t colour) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", colour);
    out << hex;
  });
  out << "};\n\nconstexpr PixelRect kOpaque[] = {\n";
  Elements(out, opaque, 4, [&out](const vantrel::PixelRect& r) {
    out << '{' << r.left << ", " << r.top << ", " << r.width << ", " << r.height << '}';
  });
  out << "};\n\nconstexpr std::uint8_t kIndices[] = {\n";
  Elements(out, picture.indices, 20, [&out](std::uint8_t index) { out << int{index}; });
  out << "};\n\n}  // namespace\n\n"
      << "constinit const PicturePixels " << variable << " = {\n"
      << "    " << picture.width << ", " << picture.height << ", kPalette, "
      << (picture.transparent ? std::to_string(*picture.transparent) : "std::nullopt")
      << ", kIndices, kOpaque};\n\n"
      << "}  // namespace vantrel\n";
  return out.str();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PICTURE.gif VARIABLE OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  const std::string source = argv[1];
  std::string error;
  const std::optional<Picture> picture = Decode(source, error);
  if (!picture) {
    std::fprintf(stderr, "%s: %s is no picture (%s)\n", program_invocation_short_name,
                 source.c_str(), error.c_str());
    return 1;
  }
  const std::string base = source.substr(source.find_last_of('/') + 1);
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out << Cpp(*picture, argv[2], base);
  if (!out.flush()) {
    std::fprintf(stderr, "%s: cannot write %s\n", program_invocation_short_name, argv[3]);
    return 1;
  }
  return 0;
}
