// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// The designer as app/main.cpp opens it, ending itself at its first complete frame: what
// startup_bench times from process start, against bare_window_first_frame as the floor. Built with
// VANTREL_STARTUP_STAGES it marks the stages of its start-up on the way.

#include <QApplication>
#include <QFontDatabase>

#include "app/environment.h"
#include "app/platform_start.h"
#include "bench/startup_stages.h"
#include "first_frame.h"
#include "window/designer_window.h"

int main(int argc, char* argv[]) {
  vantrel::MarkStage("main");
  vantrel::PrepareEnvironment();
  vantrel::MarkStage("environment prepared");
  vantrel::ReportPlatformFailureInOneLine();
  const QApplication app(argc, argv);
  vantrel::PlatformStarted();
  // As the program does, so that the window is the same on desktops that go by this id.
  QGuiApplication::setDesktopFileName(QStringLiteral(VANTREL_APP_ID));
  vantrel::MarkStage("application made");
#ifdef VANTREL_STARTUP_STAGES
  // The window's first use of a font sets up Qt's font database (fontconfig) while it builds its
  // controls; done here first, that set-up shows as a stage of its own. Only the database: the
  // window loads no font but its own.
  static_cast<void>(QFontDatabase::families());
  vantrel::MarkStage("font database set up");
#endif
  vantrel::DesignerWindow window;
  vantrel::MarkStage("window made");
  const vantrel::bench::QuitOnFirstFrame quit(window);
  window.show();
  vantrel::MarkStage("window shown");
  return QApplication::exec();
}
