// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

// Writing an indexed picture as a GIF file, through giflib.

#include <QByteArray>

#include "palette.h"

namespace vantrel::pictures {

// The picture as a GIF89a file: its size as the logical screen, a 256-colour global colour table
// (entries the palette leaves unused, and entry 255, are black), a graphic control extension that
// makes index 255 transparent, and one image covering the whole screen.
QByteArray GifFile(const QuantisedPicture& picture);

}  // namespace vantrel::pictures
