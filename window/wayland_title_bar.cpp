// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "window/wayland_title_bar.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include "window/layout.h"

namespace vantrel {
namespace {

constexpr int kBarHeight = 26;  // the bottom row is the line under the bar
constexpr int kIconSide = 16;
constexpr int kCloseSide = 18;
constexpr int kGap = 4;  // between the bar's ends and what it shows, and between the two

QColor Colour(QRgb rgb) {
  return QColor::fromRgb(rgb);
}

// A box like the sheet's header boxes with a cross in it, lit while the pointer is on it; it
// never takes the focus from the window's box.
class CloseButton : public QAbstractButton {
 public:
  explicit CloseButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("CloseButton"));
    setAccessibleName(QStringLiteral("Close"));
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const bool lit = underMouse() || isDown();
    QPainter painter(this);
    painter.fillRect(rect(), Colour(lit ? layout::kLineColour : layout::kTaggedColour));
    painter.setPen(Colour(layout::kLineColour));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Colour(lit ? layout::kUntaggedColour : layout::kTextColour), 2));
    const QRectF cross = QRectF(rect()).adjusted(5, 5, -5, -5);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
  }
  void enterEvent(QEnterEvent* /*event*/) override { update(); }
  void leaveEvent(QEvent* /*event*/) override { update(); }
};

class TitleBar : public QWidget {
 public:
  explicit TitleBar(QWidget* window) : QWidget(window), close_(new CloseButton(this)) {
    setObjectName(QStringLiteral("TitleBar"));
    setGeometry(0, 0, window->width(), kBarHeight);
    close_->setGeometry(width() - kGap - kCloseSide, (kBarHeight - 1 - kCloseSide) / 2, kCloseSide,
                        kCloseSide);
    connect(close_, &QAbstractButton::clicked, window, &QWidget::close);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.fillRect(rect(), Colour(layout::kUntaggedColour));
    painter.setPen(Colour(layout::kLineColour));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    const QRect icon(kGap, (height() - 1 - kIconSide) / 2, kIconSide, kIconSide);
    window()->windowIcon().paint(&painter, icon);
    const QRect caption(icon.right() + 1 + kGap, 0, close_->x() - kGap - (icon.right() + 1 + kGap),
                        height() - 1);
    painter.setPen(Colour(layout::kTextColour));
    painter.drawText(
        caption, Qt::AlignLeft | Qt::AlignVCenter,
        fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, caption.width()));
  }
  // The second press of a double click comes as a double click, which Qt hands on here as a press
  // too: it may start a drag like any other press, and does nothing else.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) window()->windowHandle()->startSystemMove();
  }

 private:
  CloseButton* close_;
};

}  // namespace

void UseOwnTitleBarOnWayland(QWidget* window) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  // Qt drops the frameless hint beside any hint for the title bar's buttons, so it stands alone.
  window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  const QPoint below(0, kBarHeight);
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    child->move(child->pos() + below);
  }
  window->setContentsMargins(0, kBarHeight, 0, 0);
  window->setFixedSize(window->width(), window->height() + kBarHeight);
  new TitleBar(window);
}

}  // namespace vantrel
