// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace vantrel {

class SpokenWindow;

// The top-level widget to show for `window`, a fixed-size window with its controls.
//
// On Wayland, a compositor that decorates server-side (through zxdg_decoration_manager_v1, as KWin
// does with a decoration plugin) draws the window's title bar itself, from the window's flags and
// size: that is `window` itself. Where it does not (weston, mutter, KWin without one), Qt draws the
// title bar and offers minimising and maximising on it for every window, whatever its flags; a
// fixed-size window that is maximised there keeps its size, which some compositors punish by
// closing the connection. There the window goes into a frameless frame, below a title bar of the
// program's own: the window's icon, its caption and a close button. The bar and the window are
// siblings in the frame's layout, so the window knows nothing of the bar. A left-button drag on the
// bar moves the frame through the compositor; nothing else done on it changes the frame. The frame
// owns the window; closing the frame ends the program as closing the window would.
//
// Elsewhere, `window` itself. Call once, before the window is shown.
//
// Written for Qt 6.4; measured again on 6.8 (weston 14) and 6.11 (weston 16), where a plain
// fixed-size window still shows both buttons and its maximise still fills the output. The bar can
// go once a fixed-size plain window (app/tests/plain_window) shows no maximise under weston, or a
// click on it sends no xdg_toplevel.set_maximized.
QWidget* WindowToShow(SpokenWindow* window);

// The frame that WindowToShow makes where the compositor draws no title bars, on any platform.
// Assistive technology meets it as it would meet `window` alone.
QWidget* FramedUnderTitleBar(SpokenWindow* window);

}  // namespace vantrel
