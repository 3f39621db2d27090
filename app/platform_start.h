// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

namespace vantrel {

// Qt chooses the platform itself, trying each it is told of in turn, and where none starts it
// aborts with several lines that advise reinstalling. Called before QApplication, this holds
// Qt's messages until PlatformStarted(), and turns that abort into one line on standard error
// naming what is missing (the X display, the Wayland socket or the platform plugin) and exit
// status 1.
void ReportPlatformFailureInOneLine();

// Once QApplication stands: passes on the messages held while the platform started, as Qt would
// have printed them, and leaves Qt's messages alone again.
void PlatformStarted();

// Once the event loop has returned with `status`: on Wayland, ends the process there and then,
// as Qt 6.4's Wayland platform can wait for ever in its teardown, joining the thread that reads
// the compositor's events; with the window closed there is nothing left to do. Elsewhere returns
// `status` for main to return. Seen on Qt 6.4 only now and then, under load, so not known to be
// gone in 6.8 or 6.11: it holds for every version until app.wayland, run many times on a busy
// machine with main returning on Wayland too, never leaves a closed designer running.
int PlatformEnded(int status);

// Whether the screen can show the window; where its colour depth is too shallow for Qt's
// drawing, says so in one line on standard error.
bool ScreenCanShowWindow();

}  // namespace vantrel
