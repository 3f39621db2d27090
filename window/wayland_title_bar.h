// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace vantrel {

// On Wayland, Qt draws the title bar itself and offers minimising and maximising on it for every
// window, whatever its flags; a fixed-size window that is maximised there keeps its size, which
// some compositors punish by closing the connection. There this gives the window a title bar of
// its own instead: the window's icon, its caption and a close button, in the window's colours,
// above the client area, which then starts at the window's contentsRect().topLeft(). A drag on it
// moves the window through the compositor; nothing else done on it changes the window. Elsewhere
// it does nothing. Call once the window has its fixed size and its controls, before it is shown.
// Written for Qt 6.4; measured again on 6.8 (weston 14) and 6.11 (weston 16), where a plain
// fixed-size window still shows both buttons and its maximise still fills the output. It can go
// once a fixed-size plain window (app/tests/plain_window) shows no maximise under weston, or a
// click on it sends no xdg_toplevel.set_maximized.
void UseOwnTitleBarOnWayland(QWidget* window);

}  // namespace vantrel
