// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// The program runs on one thread: opening the window, its first complete frame and a full repaint
// start no thread of their own, such as the pool that Qt's image code hands large conversions and
// blends to. An executable of its own, so that no window before this one has started anything.
//
// Threads that the platform starts are outside the program's control. On X, Qt reads the
// server's events on a thread of its own ("QXcbEventQueue"), made with the application; and when
// the window is shown, Qt's accessibility bridge asks for the session bus, whose connection runs
// on another ("QDBusConnection"), even where no bus can be reached. The offscreen platform starts
// neither; CTest runs this test on both.

#include <gtest/gtest.h>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QSet>
#include <QTest>

#include <atomic>
#include <cstddef>
#include <map>
#include <string>
#include <thread>

#include "window/designer_window.h"

namespace vantrel {
namespace {

// The process's threads, by id, with their names.
std::map<QString, QString> Threads() {
  std::map<QString, QString> threads;
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile name(tasks.filePath(id + QStringLiteral("/comm")));
    threads[id] = name.open(QIODevice::ReadOnly) ? QString::fromUtf8(name.readAll()).trimmed()
                                                 : QStringLiteral("?");
  }
  return threads;
}

// The threads there now that were not before, but for the platform's own.
std::string Started(const std::map<QString, QString>& before) {
  const QSet<QString> platform = {QStringLiteral("QXcbEventQueue"),
                                  QStringLiteral("QDBusConnection")};
  std::string started;
  for (const auto& [id, name] : Threads()) {
    if (!before.contains(id) && !platform.contains(name)) {
      started += id.toStdString() + " \"" + name.toStdString() + "\"\n";
    }
  }
  return started;
}

// Counts the paint events of the window, which come after it is exposed.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST(OneThread, TheCountSeesAThreadThatIsStarted) {
  const std::size_t before = Threads().size();
  std::atomic<bool> done = false;
  std::thread worker([&done] {
    while (!done)
      std::this_thread::yield();
  });
  EXPECT_EQ(Threads().size(), before + 1);
  done = true;
  worker.join();
}

TEST(OneThread, TheFirstFrameAndARepaintStartNoThread) {
  const std::map<QString, QString> before = Threads();
  {
    DesignerWindow window;
    PaintCounter counter;
    window.installEventFilter(&counter);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }));
    QCoreApplication::processEvents();  // the rest of the first frame, and its flush
    window.repaint();                   // the window and every control drawn again at once
    QCoreApplication::processEvents();
    EXPECT_EQ(Started(before), "");
  }
  EXPECT_EQ(Started(before), "");
}

}  // namespace
}  // namespace vantrel
