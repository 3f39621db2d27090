// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

// Reduction of a drawn picture to the indexed colours a GIF holds.

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <vector>

namespace vantrel::pictures {

// The palette index of every transparent pixel; no opaque pixel uses it.
inline constexpr std::uint8_t kTransparentIndex = 255;

// A picture as a GIF stores it: at most 255 opaque colours, and one palette index per pixel, row by
// row from the top, kTransparentIndex where the picture is transparent.
struct QuantisedPicture {
  int width = 0;
  int height = 0;
  std::vector<QRgb> palette;
  std::vector<std::uint8_t> pixels;
};

// Chooses at most 255 colours for this picture (median cut, refined by a few rounds of k-means)
// and maps every pixel to its nearest one, without dithering. A pixel at least half opaque keeps
// its colour as if it were fully opaque; any other becomes transparent. The same picture always
// gives the same result.
//
// giflib's GifQuantizeBuffer could replace this, but it works on 5 bits a channel, splits
// the widest box rather than the worst one and averages each entry's colours without weighing them
// by their pixels: the frame's plate comes out blotched and the glow on its rim dulled.
QuantisedPicture Quantise(const QImage& picture);

}  // namespace vantrel::pictures
