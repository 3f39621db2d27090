// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "assets/picture_pixels.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace vantrel {

std::vector<PixelRect> OpaqueRectangles(const PicturePixels& picture) {
  if (!picture.transparent) return {{0, 0, picture.width, picture.height}};
  const auto clear = static_cast<std::uint8_t>(*picture.transparent);
  std::vector<PixelRect> done;
  std::vector<PixelRect> growing;  // the rectangles of the runs in the rows just above
  std::vector<std::pair<int, int>> runs;
  std::vector<std::pair<int, int>> above;
  for (int y = 0; y < picture.height; ++y) {
    const std::uint8_t* row =
        &picture.indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width)];
    const std::uint8_t* end = row + picture.width;
    runs.clear();
    for (const std::uint8_t* at = row; at != end;) {
      at = std::find_if(at, end, [clear](std::uint8_t index) { return index != clear; });
      if (at == end) break;
      const std::uint8_t* run_end = std::find(at, end, clear);
      runs.emplace_back(static_cast<int>(at - row), static_cast<int>(run_end - row));
      at = run_end;
    }
    if (runs == above) {
      for (PixelRect& rect : growing)
        ++rect.height;
      continue;
    }
    done.insert(done.end(), growing.begin(), growing.end());
    growing.clear();
    for (const auto& [from, to] : runs)
      growing.push_back({from, y, to - from, 1});
    std::swap(runs, above);
  }
  done.insert(done.end(), growing.begin(), growing.end());
  return done;
}

}  // namespace vantrel
