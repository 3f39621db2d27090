// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>
#include <QRectF>
#include <QTransform>

class QColor;
class QPainter;
class QRegion;

namespace vantrel {

// The rectangle, in the coordinates of a painter that `to_device` takes to the window's device
// pixels, of the device pixels that Qt lets `rect` paint: each edge in the window's coordinates
// times the scale, rounded to the nearest device pixel on its own, as Qt maps an update region
// onto the window's pixels. Two rectangles that share an edge share it on the device too, in
// whichever widget they lie. `to_device` scales and moves by a whole number of logical pixels.
//
// At a scale that is no binary fraction, such as 1.15, an edge on the middle of a device pixel
// (490 at 1.15 is 563.5) comes out a hair to one side or the other by the way it is reached. Qt
// 6.8's fills and scaled images reach a far edge as the near edge plus the size, and a control's
// edges as its offset plus its own coordinates, which at such an edge can leave the device row
// between two rectangles, or under a control, bare. Qt 6.4 keeps the scale in single precision,
// where no such edge falls.
QRectF OnDevicePixels(const QRect& rect, const QTransform& to_device);

// Fills `region`, in the painter's coordinates, rectangle by rectangle onto their device pixels.
void FillOnDevicePixels(QPainter& painter, const QRegion& region, const QColor& colour);

}  // namespace vantrel
