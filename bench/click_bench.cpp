// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// What a click on the designer costs, from the mouse press to the repainted window, and one text
// change painted the same way as the floor of those figures.
//
// Every benchmark opens its own designer window, shown and active on Qt's offscreen platform
// (unless QT_QPA_PLATFORM says otherwise), and clicks it through QTest as the window's tests do: a
// press and a release on the window's native window at the centre of a control, so that Qt finds
// the control under the pointer itself. A timed click lasts until everything it changed has been
// painted: the posted events are delivered until a pass paints nothing more, which includes the
// update request in which Qt paints the dirty widgets into the backing store and flushes it. The
// "paints" counter is the number of widgets painted per operation inside the timed interval and
// "syncs" the number of those update requests, so a figure that painted nothing shows as such; a
// click that should change the picture and painted nothing fails the benchmark. Caret blinks of
// the focused prompt box may add a paint to an odd iteration, which the median does not see.
//
// As in rules_bench, a "+" is timed in a pair with the "-" that undoes it, and a tag with the
// untag, so the sheet comes back to where it started and never reaches a bound; the time column of
// a pair is the pair's, the "per_op" counter (seconds) that of one click. Reset is timed alone,
// after an untimed change for it to undo. Times are wall-clock, measured around the timed interval
// only.
//
// Unless the command line says otherwise, every benchmark runs five times and only the aggregates
// are reported; the median is the figure to quote.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "median_defaults.h"
#include "rules/character_sheet.h"
#include "window/designer_window.h"

namespace vantrel::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Counts what the window paints, and keeps tooltips away: a tooltip would open its own window
// some 700 ms after the pointer last moved and be painted inside whichever click came next.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(const QWidget& window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;

  long long paints() const { return paints_; }
  long long syncs() const { return syncs_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Paint:
        ++paints_;
        break;
      case QEvent::UpdateRequest:
        if (watched == &window_) ++syncs_;
        break;
      case QEvent::ToolTip:
        return true;
      default:
        break;
    }
    return false;
  }

 private:
  const QWidget& window_;
  long long paints_ = 0;
  long long syncs_ = 0;
};

// A designer window as the program opens it, shown, active and completely painted.
class OpenWindow {
 public:
  OpenWindow() : window_(std::make_unique<DesignerWindow>()), counter_(*window_) {
    window_->show();
    window_->activateWindow();
    ok_ = QTest::qWaitForWindowActive(window_.get());
    PaintPending();
  }

  bool ok() const { return ok_; }
  DesignerWindow& window() { return *window_; }
  const PaintCounter& counter() const { return counter_; }

  QWidget* Find(const char* name) const {
    return window_->findChild<QWidget*>(QString::fromLatin1(name));
  }

  // The click itself, through the native window as a user's would arrive.
  void Click(QPoint at) { QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, at); }

  // Delivers the posted events until a pass paints nothing more: then every update request has
  // been handled, and with it the painting and the flush of the backing store.
  void PaintPending() {
    for (long long painted = -1; painted != counter_.paints();) {
      painted = counter_.paints();
      QCoreApplication::sendPostedEvents();
    }
  }

 private:
  std::unique_ptr<DesignerWindow> window_;
  PaintCounter counter_;
  bool ok_ = false;
};

QPoint CentreOf(const QWidget* widget) {
  return widget->geometry().center();
}

// What a benchmark's timed intervals added up to.
struct Timed {
  double seconds = 0;
  long long paints = 0;
  long long syncs = 0;
};

// Times an action up to the end of the painting it caused, as the iteration's time; the rest of
// the iteration is left out.
template <typename Action>
void TimeUntilPainted(benchmark::State& state, OpenWindow& open, Timed& timed, Action action) {
  const long long paints = open.counter().paints();
  const long long syncs = open.counter().syncs();
  const Clock::time_point start = Clock::now();
  action();
  open.PaintPending();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  state.SetIterationTime(seconds);
  timed.seconds += seconds;
  timed.paints += open.counter().paints() - paints;
  timed.syncs += open.counter().syncs() - syncs;
}

void Report(benchmark::State& state, const Timed& timed, int per_iteration, bool must_paint) {
  const auto operations = static_cast<double>(per_iteration * state.iterations());
  state.SetItemsProcessed(static_cast<std::int64_t>(operations));
  state.counters["ops"] = per_iteration;
  state.counters["per_op"] = operations > 0 ? timed.seconds / operations : 0;
  state.counters["paints"] = operations > 0 ? static_cast<double>(timed.paints) / operations : 0;
  state.counters["syncs"] = operations > 0 ? static_cast<double>(timed.syncs) / operations : 0;
  if (must_paint && state.iterations() > 0 && timed.paints == 0) {
    state.SkipWithError("nothing was painted inside the timed interval");
  }
}

bool Opened(benchmark::State& state, const OpenWindow& open, std::initializer_list<QWidget*> used) {
  if (!open.ok()) {
    state.SkipWithError("the window did not become active");
    return false;
  }
  for (const QWidget* widget : used) {
    if (widget == nullptr) {
      state.SkipWithError("a control the benchmark clicks is missing");
      return false;
    }
  }
  return true;
}

// The floor: one box of the window shows a new text, painted as a click's changes are. A pair,
// the second change putting the first text back.
void FloorSetTextPair(benchmark::State& state) {
  OpenWindow open;
  auto* box = qobject_cast<QLineEdit*>(open.Find("PAA"));
  if (!Opened(state, open, {box})) return;
  const QString shown = box->text();
  const QString other = shown + QStringLiteral("0");
  Timed timed;
  for (auto _ : state) {
    TimeUntilPainted(state, open, timed, [&] {
      box->setText(other);
      open.PaintPending();
      box->setText(shown);
    });
  }
  Report(state, timed, 2, true);
}

// A click on a caption, which changes nothing: the cost of the mouse events alone. The window
// paints the caption itself, so the click lands on the window.
void ClickCaption(benchmark::State& state) {
  OpenWindow open;
  if (!Opened(state, open, {})) return;
  const auto* caption = open.window().findChild<PaintedCaption*>(QStringLiteral("Label1"));
  if (caption == nullptr) {
    state.SkipWithError("a control the benchmark clicks is missing");
    return;
  }
  const CharacterSheet before = open.window().sheet();
  Timed timed;
  for (auto _ : state) {
    TimeUntilPainted(state, open, timed, [&] { open.Click(caption->rect().center()); });
  }
  if (open.window().sheet() != before) state.SkipWithError("a caption click changed the sheet");
  Report(state, timed, 1, false);
}

// Two clicks that undo each other, timed together: "+" then "-" of an attribute, or a skill's
// title twice (tagged, which moves its value, its colour and the Tags left, and untagged again).
// The first control may be clicked a number of times untimed first. Agility from 5 moves its
// value, the Points, Action Points and its two skills. Luck moves every skill's raw value by a
// half, so from 6, where 6 to 7 and back crosses a whole number, it moves its value, the Points,
// Critical Chance and all thirteen skills.
void ClickPair(benchmark::State& state, const char* first, const char* second, int raised_first) {
  OpenWindow open;
  QWidget* one = open.Find(first);
  QWidget* other = open.Find(second);
  if (!Opened(state, open, {one, other})) return;
  for (int i = 0; i < raised_first; ++i)
    open.Click(CentreOf(one));
  open.PaintPending();
  const CharacterSheet before = open.window().sheet();
  Timed timed;
  for (auto _ : state) {
    TimeUntilPainted(state, open, timed, [&] {
      open.Click(CentreOf(one));
      open.PaintPending();
      open.Click(CentreOf(other));
    });
  }
  if (open.window().sheet() != before) state.SkipWithError("the pair did not restore the sheet");
  Report(state, timed, 2, true);
}

// "Reset" after all five Points went to Luck and Barter was tagged, untimed. The click puts
// back sixteen values (Luck, the Points, Critical Chance and the thirteen skills), the Tags left,
// Barter's colour, and shows the seven "+" that spending the last Point hid.
void ClickResetAfterChange(benchmark::State& state) {
  OpenWindow open;
  QWidget* luck = open.Find("LKAp");
  QWidget* barter = open.Find("BAT");
  QWidget* reset = open.Find("RST");
  if (!Opened(state, open, {luck, barter, reset})) return;
  Timed timed;
  for (auto _ : state) {
    while (!luck->isHidden())
      open.Click(CentreOf(luck));
    open.Click(CentreOf(barter));
    open.PaintPending();
    TimeUntilPainted(state, open, timed, [&] { open.Click(CentreOf(reset)); });
  }
  if (open.window().sheet() != CharacterSheet()) state.SkipWithError("Reset did not reset");
  Report(state, timed, 1, true);
}

// Every control and the window under them repainted, for comparison: what a click would cost if
// the window repainted everything instead of only what changed.
void RepaintEverything(benchmark::State& state) {
  OpenWindow open;
  if (!Opened(state, open, {})) return;
  const QList<QWidget*> controls = open.window().findChildren<QWidget*>();
  Timed timed;
  for (auto _ : state) {
    TimeUntilPainted(state, open, timed, [&] {
      open.window().update();
      for (QWidget* control : controls)
        control->update();
    });
  }
  Report(state, timed, 1, true);
}

// Named after what they click; those with "Pair" in the name are pairs. Microseconds, and the
// manual time of the timed intervals as each iteration's time.
BENCHMARK(FloorSetTextPair)
    ->Name("Floor/SetTextPair")
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK(ClickCaption)->Name("Click/Caption")->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK_CAPTURE(ClickPair, Agility, "AGAp", "AGAm", 0)
    ->Name("Click/IncreaseDecreasePair/Agility")
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(ClickPair, Luck, "LKAp", "LKAm", 1)
    ->Name("Click/IncreaseDecreasePair/LuckFrom6")
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(ClickPair, Barter, "BAT", "BAT", 0)
    ->Name("Click/ToggleTagPair/Barter")
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK(ClickResetAfterChange)
    ->Name("Click/ResetAfterChange")
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK(RepaintEverything)
    ->Name("Repaint/Everything")
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
  vantrel::bench::InitializeWithMedians(argc, argv);

  // Qt gets the program's name alone: every other argument is the benchmark library's.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qt_count = 1;
  const QApplication app(qt_count, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
