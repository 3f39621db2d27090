// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "app/platform_start.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {
namespace {

struct HeldMessage {
  QtMsgType type;
  // None for a message that names no category, such as qErrnoWarning's, which Qt prints bare.
  std::optional<std::string> category;
  QString text;
};

QtMessageHandler qt_handler = nullptr;
std::vector<HeldMessage> held;

// Qt's X platform draws only on displays of 15 bits a pixel or more.
constexpr int kLeastColourDepth = 15;

QString Variable(const char* name) {
  return qEnvironmentVariable(name);
}

// The X display that Qt's X platform could not reach, as its warning names it: the one of its
// -display argument where given, else DISPLAY's; empty where there was none.
QString UnreachedXDisplay() {
  static const QRegularExpression unreached(
      QStringLiteral(R"re(^could not connect to display (.*)$)re"));
  for (const HeldMessage& message : held) {
    if (message.category != "qt.qpa.xcb") continue;
    const QRegularExpressionMatch match = unreached.match(message.text);
    if (match.hasMatch() && !match.captured(1).trimmed().isEmpty()) {
      return match.captured(1).trimmed();
    }
  }
  return Variable("DISPLAY");
}

// What a platform that did not start was missing, from what it tried to reach.
QString MissingFor(const QString& platform) {
  if (platform == u"xcb") {
    const QString display = UnreachedXDisplay();
    return display.isEmpty() ? QStringLiteral("there is no X display (DISPLAY is not set)")
                             : QStringLiteral("the X display \"%1\" does not answer").arg(display);
  }
  if (platform.startsWith(u"wayland")) {
    const QString socket = Variable("WAYLAND_DISPLAY");
    return socket.isEmpty()
               ? QStringLiteral("there is no Wayland socket (WAYLAND_DISPLAY is not set)")
               : QStringLiteral("the Wayland socket \"%1\" does not answer").arg(socket);
  }
  return QStringLiteral("the platform plugin \"%1\" did not start").arg(platform);
}

// The line that stands for Qt's abort: what each platform it tried was missing, in the order it
// tried them, from the messages it left on the way.
QString FailureLine(const QString& fatal) {
  static const QRegularExpression tried(
      QStringLiteral(R"re(^Could not (load|find) the Qt platform plugin "([^"]*)")re"));
  static const QRegularExpression available(
      QStringLiteral(R"re(Available platform plugins are: ([^\n]*?)\.?\s*$)re"));
  QStringList missing;
  for (const HeldMessage& message : held) {
    const QRegularExpressionMatch match = tried.match(message.text);
    if (!match.hasMatch()) continue;
    if (match.captured(1) == u"find") {
      const QString others = available.match(fatal).captured(1);
      missing << QStringLiteral("there is no platform plugin \"%1\"%2")
                     .arg(match.captured(2), others.isEmpty()
                                                 ? QString()
                                                 : QStringLiteral(" (there are: %1)").arg(others));
    } else {
      missing << MissingFor(match.captured(2));
    }
  }
  if (missing.isEmpty()) missing << fatal.section(u'.', 0, 0);  // Qt's first sentence alone
  return missing.join(QStringLiteral(" and "));
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    held.push_back(
        {type,
         context.category != nullptr ? std::optional<std::string>(context.category) : std::nullopt,
         text});
    return;
  }
  std::fprintf(stderr, "%s: cannot open the window: %s\n", program_invocation_short_name,
               qPrintable(FailureLine(text)));
  // Qt is half started and would abort on return; the program has nothing of its own to close.
  std::_Exit(1);
}

}  // namespace

void ReportPlatformFailureInOneLine() {
  qt_handler = qInstallMessageHandler(Hold);
}

void PlatformStarted() {
  qInstallMessageHandler(qt_handler);
  for (const HeldMessage& message : held) {
    const char* category = message.category ? message.category->c_str() : nullptr;
    qt_handler(message.type, QMessageLogContext(nullptr, 0, nullptr, category), message.text);
  }
  held.clear();
}

int PlatformEnded(int status) {
  if (!QGuiApplication::platformName().startsWith(u"wayland")) return status;
  std::fflush(nullptr);
  std::_Exit(status);
}

bool ScreenCanShowWindow() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr || screen->depth() >= kLeastColourDepth) return true;
  std::fprintf(stderr,
               "%s: cannot open the window: the display's colour depth of %d bits is not "
               "supported (%d or more are needed)\n",
               program_invocation_short_name, screen->depth(), kLeastColourDepth);
  return false;
}

}  // namespace vantrel
