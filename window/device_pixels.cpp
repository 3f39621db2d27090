// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "window/device_pixels.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRegion>

namespace vantrel {

// Rounds the edges in device pixels, then maps them back through the inverse, so a painter
// applying `to_device` again lands on whole pixels.
QRectF OnDevicePixels(const QRect& rect, const QTransform& to_device) {
  const qreal scale_x = to_device.m11();
  const qreal scale_y = to_device.m22();
  // The painter's origin in the window, a whole number of logical pixels.
  const int origin_x = qRound(to_device.dx() / scale_x);
  const int origin_y = qRound(to_device.dy() / scale_y);
  // Adding the whole-number origin before scaling gives a shared edge one product: 90 in a widget
  // at 400 and 490 in the window both scale 490.
  const auto x = [&](int at) { return qreal(qRound((origin_x + at) * scale_x)); };
  const auto y = [&](int at) { return qreal(qRound((origin_y + at) * scale_y)); };
  // QRect::right() is left + width - 1, so the far edges come from the size instead.
  const QRectF device(QPointF(x(rect.left()), y(rect.top())),
                      QPointF(x(rect.left() + rect.width()), y(rect.top() + rect.height())));
  return to_device.inverted().mapRect(device);
}

void FillOnDevicePixels(QPainter& painter, const QRegion& region, const QColor& colour) {
  const QTransform to_device = painter.deviceTransform();
  for (const QRect& rect : region)
    painter.fillRect(OnDevicePixels(rect, to_device), colour);
}

}  // namespace vantrel
