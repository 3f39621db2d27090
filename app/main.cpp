#include <QApplication>

#include "window/designer_window.h"

int main(int argc, char* argv[]) {
  const QApplication app(argc, argv);
  vantrel::DesignerWindow window;
  window.show();
  return QApplication::exec();
}
