// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// A second, higher floor for the start-up figures: the bare window of bare_window_first_frame with
// one label on it, which is the least a window that shows any text costs. Drawing text needs the
// font database, which the bare window never opens.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "first_frame.h"

int main(int argc, char* argv[]) {
  const QApplication app(argc, argv);
  QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  window.setFixedSize(783, 623);
  QLabel label(QStringLiteral("Strength"), &window);
  label.move(136, 110);
  const vantrel::bench::QuitOnFirstFrame quit(window);
  window.show();
  return QApplication::exec();
}
