// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// A plain Qt window, as any Qt 6 program opens one, for the tests that compare where the designer
// opens with where Qt itself opens: nothing is prepared before QApplication and no message of Qt's
// is touched. Qt's own arguments, such as -platform, apply as they do to every Qt program.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  const QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("plain Qt window"));
  window.setFixedSize(320, 200);
  window.show();
  return QApplication::exec();
}
