// The designer as app/main.cpp opens it, ending itself at its first complete frame: what
// startup_bench times from process start, against bare_window_first_frame as the floor.

#include <QApplication>

#include "first_frame.h"
#include "window/designer_window.h"

int main(int argc, char* argv[]) {
  const QApplication app(argc, argv);
  // As the program does, so that the window is the same on desktops that go by this id.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.vantrel.CharacterDesigner"));
  vantrel::DesignerWindow window;
  const vantrel::bench::QuitOnFirstFrame quit(window);
  window.show();
  return QApplication::exec();
}
