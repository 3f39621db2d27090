// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// Decodes a GIF when the program is built and writes it out as C++: its palette indices, colours
// and opaque rectangles as read-only data, which the window draws from without decoding anything
// at start-up.
//
//   vantrel_picture_to_cpp PICTURE.gif VARIABLE OUTPUT.cpp
//
// OUTPUT.cpp defines the vantrel::PicturePixels VARIABLE that window/picture_pixels.h declares.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "gif/gif_image.h"
#include "window/picture_pixels.h"

namespace {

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

std::string Cpp(const vantrel::GifImage& picture, const std::string& variable,
                const std::string& source) {
  const std::vector<vantrel::PixelRect> opaque = vantrel::OpaqueRectangles(picture);
  std::ostringstream out;
  out << "// " << variable << ": " << source << " decoded by vantrel_picture_to_cpp.\n"
      << "// Made when the program is built; edit the picture, not this file.\n\n"
      << "#include \"window/picture_pixels.h\"\n\n"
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
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open %s\n", program_invocation_short_name, source.c_str());
    return 1;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const vantrel::GifDecoding decoded = vantrel::DecodeGif(bytes);
  if (!decoded.error.empty()) {
    std::fprintf(stderr, "%s: %s is no picture (%s)\n", program_invocation_short_name,
                 source.c_str(), decoded.error.c_str());
    return 1;
  }
  const std::string base = source.substr(source.find_last_of('/') + 1);
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out << Cpp(decoded.image, argv[2], base);
  if (!out.flush()) {
    std::fprintf(stderr, "%s: cannot write %s\n", program_invocation_short_name, argv[3]);
    return 1;
  }
  return 0;
}
