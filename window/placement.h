// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace vantrel {

// Opens a fixed-size top-level window in the middle of the available area of the primary screen
// and keeps it at its size. Under a window manager the whole frame, title bar included, is
// centred once the manager has framed the window; where the frame is taller or wider than the
// area, it starts at the area's top or left edge, so that the title bar and close button are on
// the screen. Without a window manager, a resize that another program asks of the window is
// undone; a window manager that maximises it anyway is asked to restore it. On X the window
// manager is offered no resizing, minimising or maximising, and the window closes when another
// program destroys it. Call once, after the fixed size is set.
void KeepCentredAndFixed(QWidget* window);

}  // namespace vantrel
