// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

// The decorative frame the designer window draws around its contents: a gunmetal console bezel
// with a transparent opening where the window's own background and text show through.

#include <QImage>

namespace vantrel::pictures {

// The picture's size. The window shows only its top-left kShownWidth x kShownHeight pixels.
inline constexpr int kFrameWidth = 842;
inline constexpr int kFrameHeight = 625;
inline constexpr int kShownWidth = 783;
inline constexpr int kShownHeight = 623;

// The opening: a rectangle with slightly rounded corners.
inline constexpr int kOpeningLeft = 127;
inline constexpr int kOpeningTop = 72;
inline constexpr int kOpeningWidth = 564;
inline constexpr int kOpeningHeight = 420;
inline constexpr double kOpeningRadius = 10.0;

// Whether a pixel belongs to the opening: whether its centre lies inside the rounded rectangle.
bool InOpening(int x, int y);

// The frame, ARGB: fully transparent on the opening's pixels and opaque on all others.
QImage DrawFrame();

}  // namespace vantrel::pictures
