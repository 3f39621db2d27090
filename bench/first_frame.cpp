// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace vantrel::bench {
namespace {

constexpr int kPatienceMs = 10'000;

long long Nanoseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

}  // namespace

void ReportFirstFrame(long long painted, int widgets) {
  const long long now = Nanoseconds(CLOCK_MONOTONIC);
  const long long cpu = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
  std::printf("first-frame monotonic_ns=%lld cpu_ns=%lld painted=%lld widgets=%d\n", now, cpu,
              painted, widgets);
  std::fflush(stdout);
}

QuitOnFirstFrame::QuitOnFirstFrame(QWidget& window) : window_(window) {
  QCoreApplication::instance()->installEventFilter(this);
  QTimer::singleShot(kPatienceMs, this, [this] {
    std::fprintf(stderr, "no complete frame within %d ms: %d of %d visible widgets unpainted\n",
                 kPatienceMs, Unpainted(), VisibleWidgets());
    QCoreApplication::exit(3);
  });
}

QuitOnFirstFrame::~QuitOnFirstFrame() {
  QCoreApplication::instance()->removeEventFilter(this);
}

bool QuitOnFirstFrame::eventFilter(QObject* watched, QEvent* event) {
  if (done_) return false;
  switch (event->type()) {
    case QEvent::Paint:
      // Only widgets receive paint events; the window's own and its children's are the frame.
      if (watched == &window_ || watched->parent() == &window_) painted_.insert(watched);
      break;
    case QEvent::Expose:
    case QEvent::UpdateRequest:
      // The native window is exposed, or the window asked to bring its backing store up to date.
      // Either is handled by painting what is dirty and flushing it, so the frame can be complete
      // only once this event has been handled: look then.
      if ((watched == &window_ || watched == window_.windowHandle()) && !check_queued_) {
        check_queued_ = true;
        QMetaObject::invokeMethod(this, &QuitOnFirstFrame::CheckFrame, Qt::QueuedConnection);
      }
      break;
    default:
      break;
  }
  return false;
}

void QuitOnFirstFrame::CheckFrame() {
  check_queued_ = false;
  if (done_ || Unpainted() > 0) return;
  done_ = true;
  ReportFirstFrame(painted_.size(), VisibleWidgets());
  QCoreApplication::quit();
}

// The window and its visible children: the designer's controls are all direct children.
QList<const QWidget*> QuitOnFirstFrame::Visible() const {
  QList<const QWidget*> visible;
  if (window_.isVisible()) visible.push_back(&window_);
  for (const QObject* child : window_.children()) {
    const auto* widget = qobject_cast<const QWidget*>(child);
    if (widget != nullptr && widget->isVisible()) visible.push_back(widget);
  }
  return visible;
}

int QuitOnFirstFrame::VisibleWidgets() const {
  return static_cast<int>(Visible().size());
}

int QuitOnFirstFrame::Unpainted() const {
  int unpainted = 0;
  for (const QWidget* widget : Visible()) {
    if (!painted_.contains(widget)) ++unpainted;
  }
  return unpainted;
}

}  // namespace vantrel::bench
