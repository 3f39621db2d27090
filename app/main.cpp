// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include <QApplication>

#include "app/environment.h"
#include "app/platform_start.h"
#include "window/designer_window.h"

int main(int argc, char* argv[]) {
  vantrel::PrepareEnvironment();
  vantrel::ReportPlatformFailureInOneLine();
  const QApplication app(argc, argv);
  vantrel::PlatformStarted();
  if (!vantrel::ScreenCanShowWindow()) return 1;
  // Lets the desktop match the window to its entry and icon (on Wayland by this id).
  QGuiApplication::setDesktopFileName(QStringLiteral(VANTREL_APP_ID));
  vantrel::DesignerWindow window;
  window.show();
  return vantrel::PlatformEnded(QApplication::exec());
}
