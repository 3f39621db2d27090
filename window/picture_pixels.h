// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gif/gif_image.h"

namespace vantrel {

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A picture's palette indices with what drawing them needs, held elsewhere: by a decoded GIF, or
// compiled into the program as read-only data.
struct PicturePixels {
  int width = 0;
  int height = 0;
  std::span<const std::uint32_t> palette;  // as 0xFFRRGGBB
  std::optional<int> transparent;          // the palette index that is clear
  std::span<const std::uint8_t> indices;   // width * height, row by row from the top
  std::span<const PixelRect> opaque;  // rectangles that together hold exactly the opaque pixels
};

// The opaque pixels of a picture as rectangles: each run of opaque pixels in a row, and one
// rectangle for each run of rows whose runs are alike. The frame picture, opaque but for its
// middle, comes to two dozen.
std::vector<PixelRect> OpaqueRectangles(const GifImage& picture);

// The decoded picture with its opaque rectangles, for as long as both live.
PicturePixels PixelsOf(const GifImage& picture, std::span<const PixelRect> opaque);

// The frame picture, decoded from assets/pictures/frame.gif by vantrel_picture_to_cpp when the
// program is built and compiled into the window.
extern const PicturePixels kFramePixels;

}  // namespace vantrel
