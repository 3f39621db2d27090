// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vantrel {

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A picture's palette indices with what drawing them needs, held elsewhere: compiled into the
// program as read-only data, or by whoever decoded the picture.
struct PicturePixels {
  int width = 0;
  int height = 0;
  std::span<const std::uint32_t> palette;  // as 0xFFRRGGBB
  std::optional<int> transparent;          // the palette index that is clear
  std::span<const std::uint8_t> indices;   // width * height, row by row from the top
  std::span<const PixelRect> opaque;  // rectangles that together hold exactly the opaque pixels
};

// The opaque pixels of a picture, found from its indices and its transparent index (its own
// `opaque` is not read), as rectangles: each run of opaque pixels in a row, and one rectangle for
// each run of rows whose runs are alike. The frame picture, opaque but for its middle, comes to
// two dozen.
std::vector<PixelRect> OpaqueRectangles(const PicturePixels& picture);

// The program's pictures, decoded from assets/pictures/ by vantrel_picture_to_cpp when the program
// is built and compiled into the window: the frame (frame.gif) and the window's icon at 16 and 32
// pixels (icon-16.gif, icon-32.gif).
extern const PicturePixels kFramePixels;
extern const PicturePixels kIcon16Pixels;
extern const PicturePixels kIcon32Pixels;

}  // namespace vantrel
