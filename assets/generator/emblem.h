// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

// The program's icon: a green "V" glowing on a small dark screen in a gunmetal bezel, the window
// itself in miniature.

#include <QImage>

namespace vantrel::pictures {

// The icon drawn at size x size pixels from its outlines, so every size is sharp; the smallest
// sizes leave out the finer details. Premultiplied ARGB, transparent around the rounded bezel.
QImage DrawEmblem(int size);

}  // namespace vantrel::pictures
