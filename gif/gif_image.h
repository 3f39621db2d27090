// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrel {

// A still GIF picture as its colour table and one palette index per pixel, which is how the window
// keeps and draws its pictures: a quarter of the memory of 32-bit pixels, and nothing to convert.
struct GifImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> palette;  // the image's colour table, as 0xFFRRGGBB
  std::optional<int> transparent;      // the index that the graphic control extension makes clear
  std::vector<std::uint8_t> indices;   // width * height, row by row from the top, deinterlaced
};

// The picture, or why the bytes are not one: then `error` says what is wrong and `image` is empty.
struct GifDecoding {
  GifImage image;
  std::string error;
};

// Reads a GIF87a or GIF89a file that holds one image covering its whole logical screen, at most
// kMaxGifPixels pixels, interlaced or not. Every read is bounds-checked: truncated or corrupt bytes
// give an error, never a read outside `bytes`. The transparent index comes from a graphic control
// extension before the image; other extensions are skipped.
GifDecoding DecodeGif(std::span<const std::uint8_t> bytes);

inline constexpr std::int64_t kMaxGifPixels = std::int64_t{1} << 24;

}  // namespace vantrel
