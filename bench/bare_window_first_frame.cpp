// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// The floor of the start-up figures: a Qt Widgets window of the designer's size and with its
// window flags that has nothing in it, ending itself at its first complete frame in the same way
// as designer_first_frame.

#include <QApplication>
#include <QWidget>

#include "first_frame.h"

int main(int argc, char* argv[]) {
  const QApplication app(argc, argv);
  QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  window.setFixedSize(783, 623);
  const vantrel::bench::QuitOnFirstFrame quit(window);
  window.show();
  return QApplication::exec();
}
