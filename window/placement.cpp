// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "window/placement.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#endif

namespace vantrel {
namespace {

// Where a rectangle of this size goes on the area: in its middle, but never above or left of it.
QPoint CentredTopLeft(QSize size, const QRect& area) {
  const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area);
  return {std::max(centred.left(), area.left()), std::max(centred.top(), area.top())};
}

#if QT_CONFIG(xcb)
// Qt's X platform offers the window manager the resize function and resize handles for every
// framed window, whatever its flags and even at a fixed size. These Motif hints replace Qt's: a
// border and a title bar with the window menu, and only moving and closing.
void OfferOnlyMoveAndClose(const QWidget& window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;  // not on an X server
  constexpr std::string_view kName = "_MOTIF_WM_HINTS";
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, kName.size(), kName.data()),
                            nullptr),
      &std::free);
  if (!atom) return;

  enum : std::uint32_t { kHasFunctions = 1U << 0, kHasDecorations = 1U << 1 };
  enum : std::uint32_t { kMove = 1U << 2, kClose = 1U << 5 };
  enum : std::uint32_t { kBorder = 1U << 1, kTitle = 1U << 3, kMenu = 1U << 4 };
  // flags, functions, decorations, input mode, status
  const std::array<std::uint32_t, 5> hints{kHasFunctions | kHasDecorations, kMove | kClose,
                                           kBorder | kTitle | kMenu, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      atom->atom, atom->atom, 32, hints.size(), hints.data());
}
#endif

// The primary screen is where the user expects a new window. Asked of the window before it has a
// place, Qt would name the screen at the desktop's top-left corner.
QRect PrimaryArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

class Placement : public QObject {
 public:
  explicit Placement(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    switch (event->type()) {
#if QT_CONFIG(xcb)
      case QEvent::Show:  // the native window exists and is not mapped yet
        OfferOnlyMoveAndClose(*window_);
        break;
#endif
      // Without a window manager nothing else undoes another program's resize request. A window
      // manager decides the size itself, and a request of the window's own would not change its
      // mind; the window paints all that it is given.
      case QEvent::Resize:
        if (const QSize fixed = window_->maximumSize();
            !framed_ && window_->minimumSize() == fixed && window_->size() != fixed) {
          window_->resize(fixed);
        }
        break;
      // Some window managers maximise a window whatever its size hints say; asked to restore it,
      // they give the window back its size and place.
      case QEvent::WindowStateChange:
        if (const Qt::WindowStates state = window_->windowState(); state & kEnlarged) {
          window_->setWindowState(state & ~kEnlarged);
        }
        break;
      default:
        break;
    }
    // Qt learns the frame only once the window manager has framed the mapped window, and sends no
    // event of its own for it (the client area need not move), so the first event after that
    // places the frame, once; without a window manager the frame never differs from the window.
    // move() places a top-level window by its frame.
    if (!framed_ && window_->frameGeometry() != window_->geometry()) {
      framed_ = true;
      window_->move(CentredTopLeft(window_->frameGeometry().size(), PrimaryArea()));
    }
    return false;
  }

 private:
  static constexpr Qt::WindowStates kEnlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
  QWidget* window_;
  bool framed_ = false;
};

#if QT_CONFIG(xcb)
// Qt's X platform ignores the destruction of its window by another program, which would leave the
// program running with no window. Closing the window ends it as the close button does.
class CloseWhenDestroyed : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit CloseWhenDestroyed(QWidget* window) : QObject(window), window_(window) {
    qGuiApp->installNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (type == "xcb_generic_event_t" && (event->response_type & ~0x80) == XCB_DESTROY_NOTIFY &&
        reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window ==
            window_->internalWinId()) {
      window_->close();
    }
    return false;
  }

 private:
  QWidget* window_;
};
#endif

}  // namespace

void KeepCentredAndFixed(QWidget* window) {
  // The client area first: without a window manager there is no frame, and this is the place.
  window->setGeometry(QRect(CentredTopLeft(window->size(), PrimaryArea()), window->size()));
  new Placement(window);
#if QT_CONFIG(xcb)
  if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>() != nullptr) {
    new CloseWhenDestroyed(window);
  }
#endif
}

}  // namespace vantrel
