// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "palette.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>

namespace vantrel::pictures {
namespace {

// Reduces a picture to a small palette in stages that share one list of distinct opaque colours
// with their pixel counts. Median cut divides that list into boxes whose means seed the palette, a
// few refinement rounds move the means, and the rounded, sorted result is what pixels are matched
// against. Working on distinct colours keeps the costly nearest-entry search to one per colour
// instead of one per pixel. The list's order matters: median cut rearranges it, and the final
// lookup needs it ascending again.
constexpr std::size_t kMaxColours = 255;
constexpr int kRefinementRounds = 4;

// Distances weigh green most and blue least, roughly as the eye does; the frame's dark greens
// would otherwise get too few shades.
constexpr std::array<double, 3> kChannelWeights{3.0, 4.0, 2.0};

using Colour = std::array<double, 3>;

Colour ToColour(QRgb rgb) {
  return {double(qRed(rgb)), double(qGreen(rgb)), double(qBlue(rgb))};
}

QRgb ToRgb(const Colour& c) {
  auto channel = [](double v) { return int(std::clamp(v + 0.5, 0.0, 255.0)); };
  return qRgb(channel(c[0]), channel(c[1]), channel(c[2]));
}

// Left squared, since only comparisons use it. A difference of 10 counts 400 in green, 300 in red
// and 200 in blue.
double Distance(const Colour& a, const Colour& b) {
  double sum = 0;
  for (std::size_t i = 0; i < 3; ++i)
    sum += kChannelWeights[i] * (a[i] - b[i]) * (a[i] - b[i]);
  return sum;
}

// One distinct opaque colour of the picture and how many pixels have it.
struct Tally {
  QRgb rgb;
  double count;
};

// The result is ascending by rgb without duplicates, because sorting puts equal pixels side by
// side for the loop to merge.
std::vector<Tally> CountColours(const QImage& picture) {
  std::vector<QRgb> opaque;
  opaque.reserve(std::size_t(picture.width()) * std::size_t(picture.height()));
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      // Forcing alpha to 255 makes pixels that differ only in alpha one colour. Quantise repeats
      // this threshold and mask when it looks pixels up, so the two places must change together.
      if (qAlpha(line[x]) >= 128) opaque.push_back(line[x] | 0xFF000000u);
    }
  }
  std::sort(opaque.begin(), opaque.end());
  std::vector<Tally> tallies;
  for (QRgb rgb : opaque) {
    if (tallies.empty() || tallies.back().rgb != rgb) tallies.push_back({rgb, 0});
    tallies.back().count += 1;
  }
  return tallies;
}

// A run of tallies that will become one palette entry.
struct Box {
  std::size_t begin;
  std::size_t end;
  Colour mean;
  Colour spread;  // weighted sum of squared deviations, per channel
};

// The range must not be empty, as the mean divides by its pixel count. The deviations need the
// finished mean, hence a second pass.
Box Measure(const std::vector<Tally>& tallies, std::size_t begin, std::size_t end) {
  Box box{begin, end, {0, 0, 0}, {0, 0, 0}};
  double total = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const Colour c = ToColour(tallies[i].rgb);
    for (std::size_t k = 0; k < 3; ++k)
      box.mean[k] += c[k] * tallies[i].count;
    total += tallies[i].count;
  }
  for (double& m : box.mean)
    m /= total;
  for (std::size_t i = begin; i < end; ++i) {
    const Colour c = ToColour(tallies[i].rgb);
    for (std::size_t k = 0; k < 3; ++k) {
      box.spread[k] +=
          kChannelWeights[k] * (c[k] - box.mean[k]) * (c[k] - box.mean[k]) * tallies[i].count;
    }
  }
  return box;
}

double Error(const Box& box) {
  return box.spread[0] + box.spread[1] + box.spread[2];
}

// Median cut: keeps splitting the box with the largest error across its widest channel, at the
// pixel-weighted median, until there are enough boxes or none can be split.
std::vector<Colour> MedianCut(std::vector<Tally>& tallies) {
  std::vector<Box> boxes{Measure(tallies, 0, tallies.size())};
  while (boxes.size() < kMaxColours) {
    std::size_t worst = 0;
    for (std::size_t i = 1; i < boxes.size(); ++i) {
      if (Error(boxes[i]) > Error(boxes[worst])) worst = i;
    }
    // A copy, because the slot is overwritten below while the old end is still needed.
    const Box box = boxes[worst];
    // The worst box has the largest error, so when it is zero no other box has anything left to
    // gain from a split.
    if (box.end - box.begin < 2 || Error(box) <= 0) break;
    const auto axis =
        std::size_t(std::max_element(box.spread.begin(), box.spread.end()) - box.spread.begin());
    const auto first = tallies.begin() + std::ptrdiff_t(box.begin);
    const auto last = tallies.begin() + std::ptrdiff_t(box.end);
    // Breaking ties by rgb gives distinct colours one definite order, so the split does not depend
    // on how std::sort treats equal keys.
    std::sort(first, last, [axis](const Tally& a, const Tally& b) {
      const double ca = ToColour(a.rgb)[axis];
      const double cb = ToColour(b.rgb)[axis];
      return ca != cb ? ca < cb : a.rgb < b.rgb;
    });
    double total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i)
      total += tallies[i].count;
    double below = 0;
    std::size_t split = box.begin + 1;
    // Stopping one short of the end leaves both halves at least one colour. Counts 5, 1, 1, 1
    // split after the first (5 >= 4); counts 1, 1, 1, 5 never reach 4 within the loop and split
    // after the third.
    for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
      below += tallies[i].count;
      split = i + 1;
      if (below >= total / 2) break;
    }
    boxes[worst] = Measure(tallies, box.begin, split);
    boxes.push_back(Measure(tallies, split, box.end));
  }
  std::vector<Colour> palette;
  palette.reserve(boxes.size());
  for (const Box& box : boxes)
    palette.push_back(box.mean);
  return palette;
}

// The strict comparison lets the lowest index win a tie.
std::size_t Nearest(const std::vector<Colour>& palette, const Colour& c) {
  std::size_t best = 0;
  double best_distance = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const double d = Distance(palette[i], c);
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return best;
}

// Lloyd's rounds: each entry moves to the mean of the colours nearest to it.
void Refine(const std::vector<Tally>& tallies, std::vector<Colour>& palette) {
  for (int round = 0; round < kRefinementRounds; ++round) {
    std::vector<Colour> sums(palette.size(), Colour{0, 0, 0});
    std::vector<double> counts(palette.size(), 0);
    // Every colour is assigned before any entry moves, so a round works against one fixed palette.
    for (const Tally& t : tallies) {
      const Colour c = ToColour(t.rgb);
      const std::size_t i = Nearest(palette, c);
      for (std::size_t k = 0; k < 3; ++k)
        sums[i][k] += c[k] * t.count;
      counts[i] += t.count;
    }
    for (std::size_t i = 0; i < palette.size(); ++i) {
      // An entry that is nearest to no colour stays where it is, which also avoids dividing by
      // zero.
      if (counts[i] == 0) continue;
      for (std::size_t k = 0; k < 3; ++k)
        palette[i][k] = sums[i][k] / counts[i];
    }
  }
}

}  // namespace

QuantisedPicture Quantise(const QImage& picture) {
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  std::vector<Tally> tallies = CountColours(argb);

  std::vector<QRgb> palette;
  if (!tallies.empty()) {
    std::vector<Colour> means = MedianCut(tallies);
    std::sort(tallies.begin(), tallies.end(),
              [](const Tally& a, const Tally& b) { return a.rgb < b.rgb; });
    Refine(tallies, means);
    for (const Colour& c : means)
      palette.push_back(ToRgb(c));
    // Darkest first, for a tidy colour table.
    std::sort(palette.begin(), palette.end(), [](QRgb a, QRgb b) {
      const int la = 3 * qRed(a) + 6 * qGreen(a) + qBlue(a);
      const int lb = 3 * qRed(b) + 6 * qGreen(b) + qBlue(b);
      return la != lb ? la < lb : a < b;
    });
    palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
  }
  if (palette.size() > kMaxColours) throw std::logic_error("too many colours");

  // Every distinct colour is mapped once; the pixels look theirs up.
  std::vector<Colour> entries;
  entries.reserve(palette.size());
  for (QRgb rgb : palette)
    entries.push_back(ToColour(rgb));
  std::vector<std::uint8_t> index_of(tallies.size());
  for (std::size_t i = 0; i < tallies.size(); ++i) {
    index_of[i] = std::uint8_t(Nearest(entries, ToColour(tallies[i].rgb)));
  }

  QuantisedPicture indexed;
  indexed.width = argb.width();
  indexed.height = argb.height();
  indexed.palette = palette;
  indexed.pixels.reserve(std::size_t(indexed.width) * std::size_t(indexed.height));
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      if (qAlpha(line[x]) < 128) {
        indexed.pixels.push_back(kTransparentIndex);
        continue;
      }
      const QRgb rgb = line[x] | 0xFF000000u;
      const auto found = std::lower_bound(tallies.begin(), tallies.end(), rgb,
                                          [](const Tally& t, QRgb v) { return t.rgb < v; });
      indexed.pixels.push_back(index_of[std::size_t(found - tallies.begin())]);
    }
  }
  return indexed;
}

}  // namespace vantrel::pictures
