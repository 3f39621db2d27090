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

// A short connection of the program's own to the compositor, in the protocol's wire format: Qt
// 6.4 shows its own connection only through its private headers, and libwayland-client's headers
// would be a build dependency for a handful of requests. Each message is its object, its size in
// bytes over its opcode, then its arguments, each in whole words; a string is its length with the
// closing NUL, then its bytes, padded to whole words.
class WaylandWire {
 public:
  struct Event {
    std::uint32_t object = 0;
    std::uint32_t opcode = 0;
    std::vector<std::uint32_t> words;  // the arguments

    // The string whose length is the word at `at`, or an empty one where it does not fit.
    std::string_view String(std::size_t at) const {
      if (at >= words.size() || words[at] == 0 || (words[at] + 3) / 4 > words.size() - at - 1) {
        return {};
      }
      return {reinterpret_cast<const char*>(&words[at + 1]), words[at] - 1};
    }
  };

  WaylandWire() {
    const QByteArray display = qgetenv("WAYLAND_DISPLAY");
    QByteArray path = display.isEmpty() ? QByteArrayLiteral("wayland-0") : display;
    if (!path.startsWith('/')) path = qgetenv("XDG_RUNTIME_DIR") + '/' + path;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(path.size()) >= sizeof(address.sun_path)) return;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ >= 0 &&
        connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
      close(socket_);
      socket_ = -1;
    }
  }
  ~WaylandWire() {
    if (socket_ >= 0) close(socket_);
  }
  WaylandWire(const WaylandWire&) = delete;
  WaylandWire& operator=(const WaylandWire&) = delete;

  // Queues a request to `object`; Send sends what is queued.
  void Request(std::uint32_t object, std::uint32_t opcode,
               const std::vector<std::uint32_t>& arguments) {
    const auto size = std::uint32_t(8 + 4 * arguments.size());
    queued_.push_back(object);
    queued_.push_back(size << 16U | opcode);
    queued_.insert(queued_.end(), arguments.begin(), arguments.end());
  }
  // A string known when the program is built, `length` counting its closing NUL.
  template <std::size_t length>
  using Literal = char[length];
  template <std::size_t length>
  static void AddString(std::vector<std::uint32_t>& arguments, const Literal<length>& text) {
    arguments.push_back(std::uint32_t(length));
    std::array<std::uint32_t, (length + 3) / 4> words{};
    std::memcpy(words.data(), text, length);
    arguments.insert(arguments.end(), words.begin(), words.end());
  }
  bool Send() {
    const std::size_t bytes = queued_.size() * sizeof(std::uint32_t);
    const bool sent =
        socket_ >= 0 && send(socket_, queued_.data(), bytes, MSG_NOSIGNAL) == ssize_t(bytes);
    queued_.clear();
    return sent;
  }

  // The next event, waiting a while for it; false where none comes or the compositor reports an
  // error (wl_display.error).
  bool Next(Event& event) {
    constexpr int kPatienceMs = 5000;
    for (;;) {
      if (received_.size() >= 8) {
        const std::uint32_t size = Word(4) >> 16U;
        if (size < 8 || size % 4 != 0) return false;
        if (received_.size() >= size) {
          event.object = Word(0);
          event.opcode = Word(4) & 0xffffU;
          event.words.assign((size - 8) / 4, 0);
          if (size > 8) std::memcpy(event.words.data(), &received_.at(8), size - 8);
          received_.erase(received_.begin(), received_.begin() + std::ptrdiff_t(size));
          return event.object != 1 || event.opcode != 0;
        }
      }
      pollfd ready{socket_, POLLIN, 0};
      if (socket_ < 0 || poll(&ready, 1, kPatienceMs) != 1) return false;
      std::array<char, 4096> chunk{};
      const ssize_t got = recv(socket_, chunk.data(), chunk.size(), 0);
      if (got <= 0) return false;
      received_.insert(received_.end(), chunk.data(), chunk.data() + got);
    }
  }

 private:
  std::uint32_t Word(std::size_t at) const {
    std::uint32_t value = 0;
    std::memcpy(&value, &received_.at(at), sizeof(value));
    return value;
  }

  int socket_ = -1;
  std::vector<std::uint32_t> queued_;
  std::vector<char> received_;
};

// Whether the compositor draws the title bar of a window that asks it as Qt asks, through
// zxdg_decoration_manager_v1. Announcing the global is not enough: KWin announces it without a
// decoration plugin too, and then answers client_side, where Qt would draw a title bar of its own.
// So the question is put as Qt puts it, on a toplevel that is never mapped, and the answer is the
// mode configured before the toplevel's first configure. Any failure counts as no, which leaves the
// program's own bar, the one that works everywhere.
bool CompositorDrawsTitleBars() {
  WaylandWire wire;
  // Objects as the client numbers them; 1 is wl_display.
  enum : std::uint32_t {
    kRegistry = 2,
    kSynced,
    kCompositor,
    kShell,
    kDecorations,
    kSurface,
    kShellSurface,
    kToplevel,
    kDecoration
  };
  // get_registry, then sync, whose done event comes after every global that the registry
  // announces.
  wire.Request(1, 1, {kRegistry});
  wire.Request(1, 0, {kSynced});
  if (!wire.Send()) return false;
  std::uint32_t compositor = 0;
  std::uint32_t shell = 0;
  std::uint32_t decorations = 0;
  WaylandWire::Event event;
  do {
    if (!wire.Next(event)) return false;
    if (event.object == kRegistry && event.opcode == 0 && !event.words.empty()) {  // global
      const std::string_view interface = event.String(1);
      if (interface == "wl_compositor") compositor = event.words[0];
      if (interface == "xdg_wm_base") shell = event.words[0];
      if (interface == "zxdg_decoration_manager_v1") decorations = event.words[0];
    }
  } while (event.object != kSynced);
  if (compositor == 0 || shell == 0 || decorations == 0) return false;

  // wl_registry.bind's new id, which names no interface, goes as the interface, its version, the
  // id.
  const auto bind = [&wire]<std::size_t length>(std::uint32_t name,
                                                const WaylandWire::Literal<length>& interface,
                                                std::uint32_t id) {
    std::vector<std::uint32_t> arguments{name};
    WaylandWire::AddString(arguments, interface);
    arguments.insert(arguments.end(), {1, id});
    wire.Request(kRegistry, 0, arguments);
  };
  bind(compositor, "wl_compositor", kCompositor);
  bind(shell, "xdg_wm_base", kShell);
  bind(decorations, "zxdg_decoration_manager_v1", kDecorations);
  wire.Request(kCompositor, 0, {kSurface});                 // create_surface
  wire.Request(kShell, 2, {kShellSurface, kSurface});       // get_xdg_surface
  wire.Request(kShellSurface, 1, {kToplevel});              // get_toplevel
  wire.Request(kDecorations, 1, {kDecoration, kToplevel});  // get_toplevel_decoration
  constexpr std::uint32_t kServerSide = 2;
#if QT_VERSION >= QT_VERSION_CHECK(6, 11, 0)
  wire.Request(kDecoration, 1, {kServerSide});  // set_mode, as Qt 6.11 asks
#else
  wire.Request(kDecoration, 2, {});  // unset_mode, as Qt 6.4 and 6.8 ask
#endif
  wire.Request(kSurface, 6, {});  // commit
  if (!wire.Send()) return false;
  std::uint32_t mode = 0;
  for (;;) {
    if (!wire.Next(event)) return false;
    if (event.object == kDecoration && event.opcode == 0 && event.words.size() == 1) {
      mode = event.words[0];  // configure
    } else if (event.object == kShell && event.opcode == 0 && event.words.size() == 1) {
      wire.Request(kShell, 3, event.words);  // ping, answered by pong
      if (!wire.Send()) return false;
    } else if (event.object == kShellSurface && event.opcode == 0) {
      return mode == kServerSide;  // the first configure
    }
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
