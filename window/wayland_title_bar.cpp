// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "window/wayland_title_bar.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QByteArray>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "window/controls.h"
#include "window/layout.h"
#include "window/placement.h"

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
  TitleBar(QWidget* frame, int width) : QWidget(frame), close_(new CloseButton(this)) {
    setObjectName(QStringLiteral("TitleBar"));
    setFixedSize(width, kBarHeight);
    close_->setGeometry(width - kGap - kCloseSide, (kBarHeight - 1 - kCloseSide) / 2, kCloseSide,
                        kCloseSide);
    connect(close_, &QAbstractButton::clicked, frame, &QWidget::close);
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

// Whether the compositor announces zxdg_decoration_manager_v1, through which Qt asks it to draw
// a window's title bar, and then draws none itself. Asked on a short connection of its own, in
// the protocol's wire format: Qt 6.4 shows its own connection's globals only through its private
// headers, and libwayland-client's headers would be a build dependency for two requests. Any
// failure counts as no, which leaves the program's own bar, the one that works everywhere.
bool CompositorDrawsTitleBars() {
  const QByteArray display = qgetenv("WAYLAND_DISPLAY");
  QByteArray path = display.isEmpty() ? QByteArrayLiteral("wayland-0") : display;
  if (!path.startsWith('/')) path = qgetenv("XDG_RUNTIME_DIR") + '/' + path;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (std::size_t(path.size()) >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
  const int socket_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_fd < 0) return false;
  const auto closed = qScopeGuard([socket_fd] { close(socket_fd); });
  if (connect(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    return false;
  }
  // Each message: its object, its size in bytes over its opcode, its arguments. To wl_display
  // (object 1): get_registry (opcode 1) as object 2, then sync (opcode 0) as object 3, whose done
  // event comes after every global that the registry announces.
  constexpr std::uint32_t kTwelveBytes = 12U << 16U;
  const std::array<std::uint32_t, 6> requests{1, kTwelveBytes | 1U, 2, 1, kTwelveBytes, 3};
  if (send(socket_fd, requests.data(), sizeof(requests), MSG_NOSIGNAL) !=
      ssize_t(sizeof(requests))) {
    return false;
  }
  constexpr int kPatienceMs = 5000;
  std::vector<char> received;
  bool offered = false;
  const auto word = [&received](std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, &received.at(at), sizeof(value));
    return value;
  };
  for (;;) {
    while (received.size() >= 8) {
      const std::uint32_t object = word(0);
      const std::uint32_t size = word(4) >> 16U;
      const std::uint32_t opcode = word(4) & 0xffffU;
      if (size < 8 || size % 4 != 0) return false;
      if (received.size() < size) break;
      if (object == 3 && opcode == 0) return offered;  // wl_callback.done
      if (object == 1 && opcode == 0) return false;    // wl_display.error
      // wl_registry.global: its name, its interface (the length with the closing NUL, then the
      // bytes, padded to whole words), its version.
      if (object == 2 && opcode == 0 && size >= 16) {
        const std::uint32_t length = word(12);
        offered = offered ||
                  (length > 0 && length <= size - 16 &&
                   std::string_view(&received.at(16), length - 1) == "zxdg_decoration_manager_v1");
      }
      received.erase(received.begin(), received.begin() + std::ptrdiff_t(size));
    }
    pollfd ready{socket_fd, POLLIN, 0};
    if (poll(&ready, 1, kPatienceMs) != 1) return false;
    std::array<char, 4096> chunk{};
    const ssize_t got = recv(socket_fd, chunk.data(), chunk.size(), 0);
    if (got <= 0) return false;
    received.insert(received.end(), chunk.data(), chunk.data() + got);
  }
}

}  // namespace

QWidget* WindowToShow(SpokenWindow* window) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
      CompositorDrawsTitleBars()) {
    return window;
  }
  return FramedUnderTitleBar(window);
}

QWidget* FramedUnderTitleBar(SpokenWindow* window) {
  auto* frame = new SpokenFrame(window);
  // Qt drops the frameless hint beside any hint for the title bar's buttons, so it stands alone.
  frame->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  frame->setObjectName(QStringLiteral("Frame"));
  frame->setWindowTitle(window->windowTitle());
  frame->setWindowIcon(window->windowIcon());
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->setSizeConstraint(QLayout::SetFixedSize);
  column->addWidget(new TitleBar(frame, window->width()));
  window->setParent(frame);
  column->addWidget(window);
  column->activate();
  KeepCentredAndFixed(frame);
  return frame;
}

}  // namespace vantrel
