// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "emblem.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>

#include "letter.h"

namespace vantrel::pictures {
namespace {

// The icon is laid out on a 256-unit square, whatever its size in pixels.
constexpr double kGrid = 256.0;

const QColor kText(0x1D, 0xFE, 0x7C);
const QColor kLine(0x3C, 0xED, 0x85);
const QColor kScreen(0x02, 0x20, 0x06);

QPolygonF Letter(int size) {
  QPolygonF letter;
  for (const LetterCorner& c : size <= 24 ? kSmallLetter : kLetter)
    letter << QPointF(c.x, c.y);
  return letter;
}

}  // namespace

QImage DrawEmblem(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / kGrid, size / kGrid);
  const double pixel = kGrid / size;  // one pixel in grid units
  const bool detailed = size >= 48;

  // The bezel: gunmetal, lit from the top left, with a bright edge along the top.
  const QRectF outer(6, 6, 244, 244);
  QLinearGradient metal(outer.topLeft(), outer.bottomRight());
  // Small icons get a lighter ring, so that their edge still shows on a dark panel.
  metal.setColorAt(0.0, detailed ? QColor(0x6E, 0x7E, 0x75) : QColor(0x9A, 0xAA, 0xA1));
  metal.setColorAt(0.45, detailed ? QColor(0x3A, 0x47, 0x40) : QColor(0x5A, 0x68, 0x60));
  metal.setColorAt(1.0, detailed ? QColor(0x17, 0x1F, 0x1B) : QColor(0x2A, 0x34, 0x2F));
  p.setPen(Qt::NoPen);
  p.setBrush(metal);
  p.drawRoundedRect(outer, 46, 46);
  if (detailed) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 60), std::max(pixel, 3.0)));
    p.drawRoundedRect(outer.adjusted(3, 3, -3, -3), 43, 43);
  }

  // The screen, sunk into the bezel: a dark rim, then the window's own green-black with a glow
  // in the middle.
  const QRectF screen = detailed ? QRectF(34, 34, 188, 188) : QRectF(28, 28, 200, 200);
  p.setPen(Qt::NoPen);
  if (detailed) {
    p.setBrush(QColor(0x01, 0x0C, 0x03));
    p.drawRoundedRect(screen.adjusted(-4, -4, 0, 0), 28, 28);
  }
  QRadialGradient glow(screen.center(), screen.width() * 0.62);
  glow.setColorAt(0.0, QColor(0x0B, 0x48, 0x1D));
  glow.setColorAt(1.0, kScreen);
  p.setBrush(glow);
  p.drawRoundedRect(screen, 24, 24);

  if (detailed) {
    // Faint scan lines, and the letter's light spreading over the glass.
    p.save();
    QPainterPath glass;
    glass.addRoundedRect(screen, 24, 24);
    p.setClipPath(glass);
    p.setPen(QPen(QColor(0, 0, 0, 70), std::max(pixel, 2.0)));
    for (double y = screen.top() + 3; y < screen.bottom(); y += std::max(2 * pixel, 6.0)) {
      p.drawLine(QPointF(screen.left(), y), QPointF(screen.right(), y));
    }
    QColor halo = kText;
    for (int i = 6; i >= 1; --i) {
      halo.setAlpha(14);
      p.setPen(QPen(halo, i * 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPolygon(Letter(size));
    }
    p.restore();
  }

  // The letter, brightest at the top, as if lit from within.
  QLinearGradient ink(QPointF(0, 70), QPointF(0, 194));
  ink.setColorAt(0.0, kText.lighter(118));
  ink.setColorAt(1.0, detailed ? kText.darker(112) : kText);
  p.setPen(detailed ? QPen(kLine, std::max(pixel, 3.0)) : Qt::NoPen);
  p.setBrush(ink);
  p.drawPolygon(Letter(size));

  if (detailed) {
    // A soft reflection across the upper half of the glass.
    QLinearGradient sheen(screen.topLeft(), QPointF(screen.left(), screen.center().y()));
    sheen.setColorAt(0.0, QColor(255, 255, 255, 34));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawRoundedRect(screen.adjusted(6, 6, -6, -screen.height() / 2), 20, 20);
  }
  if (size >= 128) {
    // Four screws in the bezel's corners.
    for (const QPointF centre :
         {QPointF(29, 29), QPointF(227, 29), QPointF(29, 227), QPointF(227, 227)}) {
      QRadialGradient head(centre - QPointF(2, 2), 7);
      head.setColorAt(0.0, QColor(0xB8, 0xC4, 0xBD));
      head.setColorAt(1.0, QColor(0x3A, 0x45, 0x3F));
      p.setBrush(head);
      p.setPen(QPen(QColor(0x10, 0x16, 0x13), 1.2));
      p.drawEllipse(centre, 6.5, 6.5);
      p.drawLine(centre - QPointF(4, -1.5), centre + QPointF(4, -1.5));
    }
  }
  p.end();
  return image;
}

}  // namespace vantrel::pictures
