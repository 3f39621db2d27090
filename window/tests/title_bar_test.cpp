// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

#include "window/designer_window.h"
#include "window/wayland_title_bar.h"

namespace vantrel::testing {
namespace {

// Where the program draws its own title bar, the window sits in a frame below it. A screen reader
// must meet that frame as it meets the window alone: a frame named by the caption holding the
// window's controls, each placed in the frame's window.
TEST(FramedUnderTitleBar, AssistiveTechnologyMeetsTheFrameAsTheWindow) {
  auto* window = new DesignerWindow;
  const std::unique_ptr<QWidget> frame(FramedUnderTitleBar(window));
  frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));

  QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
  QAccessibleInterface* top = nullptr;
  for (int i = 0; i < application->childCount(); ++i) {
    EXPECT_NE(application->child(i)->object(), window) << "the window is a top level of its own";
    if (application->child(i)->object() == frame.get()) top = application->child(i);
  }
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->role(), QAccessible::Window);
  EXPECT_EQ(top->text(QAccessible::Name), QStringLiteral("Vantrel Character Designer"));

  QAccessibleInterface* alone = QAccessible::queryAccessibleInterface(window);
  ASSERT_GT(alone->childCount(), 1);
  ASSERT_EQ(top->childCount(), alone->childCount());
  int captions = 0;
  for (int i = 0; i < top->childCount(); ++i) {
    QAccessibleInterface* child = top->child(i);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->object(), alone->child(i)->object()) << i;
    EXPECT_EQ(top->indexOfChild(child), i);
    if (child->role() != QAccessible::StaticText) continue;
    ++captions;
    EXPECT_EQ(child->window(), frame->windowHandle())
        << child->text(QAccessible::Name).toStdString();
    EXPECT_FALSE(child->state().invisible);
  }
  EXPECT_GT(captions, 0);

  // Going up from any control, and from what a control holds, meets the frame and then the
  // application, with nothing between that a screen reader would read out as a level of its own.
  QAccessibleInterface* status = top->child(top->childCount() - 1);
  ASSERT_EQ(status->role(), QAccessible::StatusBar);
  ASSERT_EQ(status->childCount(), 1);
  EXPECT_EQ(status->child(0)->parent(), status);
  for (int i = 0; i < top->childCount(); ++i) {
    EXPECT_EQ(top->child(i)->parent(), top)
        << top->child(i)->object()->objectName().toStdString() << " meets "
        << top->child(i)->parent()->object()->objectName().toStdString();
  }
  EXPECT_EQ(top->parent(), application);
}

}  // namespace
}  // namespace vantrel::testing
