// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

// The "V" of the icon and of the frame's emblem: a stencil letter with level tops, a flat foot and
// arms of even width, as corners on the icon's 256-unit square.

#include <array>

namespace vantrel::pictures {

struct LetterCorner {
  double x;
  double y;
};

inline constexpr std::array<LetterCorner, 7> kLetter{{
    {58, 70},
    {100, 70},
    {128, 134},
    {156, 70},
    {198, 70},
    {144, 194},
    {112, 194},
}};
inline constexpr LetterCorner kLetterCentre{128, 132};

// At 16 pixels the arms get narrower and the notch deeper, or the letter closes up into a blob.
inline constexpr std::array<LetterCorner, 7> kSmallLetter{{
    {48, 64},
    {90, 64},
    {128, 150},
    {166, 64},
    {208, 64},
    {146, 208},
    {110, 208},
}};

}  // namespace vantrel::pictures
