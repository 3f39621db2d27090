// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QObject>
#include <QSet>

class QWidget;

namespace vantrel::bench {

// Ends the application at the first complete frame of one window, the moment a user would first
// see all of it: every widget of the window that is visible has been painted at least once, and
// the expose or update request that painted the last of them has been handled to its end, which
// is where Qt flushes the backing store to the screen. The quit is a queued call made then, so it
// runs after that handling has returned.
//
// Watches through an event filter on the application, so it must be made before the window is
// shown. On the first complete frame it prints one line to standard output,
//
//   first-frame monotonic_ns=<CLOCK_MONOTONIC now> cpu_ns=<CPU time> painted=<widgets>
//   widgets=<visible>
//
// which startup_bench reads to time the start-up from its own clock; the CPU time is that of the
// whole process so far, all its threads together. Should the frame never come, it gives up after
// ten seconds with exit status 3.
class QuitOnFirstFrame : public QObject {
 public:
  explicit QuitOnFirstFrame(QWidget& window);
  ~QuitOnFirstFrame() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CheckFrame();
  QList<const QWidget*> Visible() const;
  int VisibleWidgets() const;
  int Unpainted() const;

  QWidget& window_;
  QSet<const QObject*> painted_;
  bool check_queued_ = false;
  bool done_ = false;
};

// Prints the first-frame line above, the clocks read first.
void ReportFirstFrame(long long painted, int widgets);

}  // namespace vantrel::bench
