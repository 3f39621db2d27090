// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QWidget>

#include <memory>

#include "app/environment.h"
#include "app/platform_start.h"
#include "window/designer_window.h"
#include "window/wayland_title_bar.h"

int main(int argc, char* argv[]) {
  vantrel::PrepareEnvironment();
  vantrel::ReportPlatformFailureInOneLine();
  const QApplication app(argc, argv);
  vantrel::PlatformStarted();
  if (!vantrel::ScreenCanShowWindow()) return 1;
  // Lets the desktop match the window to its entry and icon (on Wayland by this id).
  QGuiApplication::setDesktopFileName(QStringLiteral(VANTREL_APP_ID));
  // The designer's window, or on Wayland the frame that holds it under a title bar of its own.
  const std::unique_ptr<QWidget> window(vantrel::WindowToShow(new vantrel::DesignerWindow));
  window->show();
  return vantrel::PlatformEnded(QApplication::exec());
}
