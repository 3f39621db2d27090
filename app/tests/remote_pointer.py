# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

"""A pointer for a headless mutter, through its remote desktop on the session bus, for
wayland.sh (run that one):

    remote_pointer.py

Opens a remote desktop session on $DBUS_SESSION_BUS_ADDRESS, waiting for mutter to offer one,
prints "ready", then reads one command a line and answers each with "done" once mutter took it:

    move DX DY         moves the pointer by DX,DY pixels
    press BUTTON       presses the button (1 left, 2 middle, 3 right, as X numbers them)
    release BUTTON     releases it

The session lasts while this runs: mutter ends it when its caller leaves the bus.
"""

import sys
import time

from gi.repository import Gio, GLib

PATIENCE = 30  # seconds to wait for mutter to offer its remote desktop
SERVICE = "org.gnome.Mutter.RemoteDesktop"
# The evdev codes of the buttons that X numbers 1, 2 and 3.
BUTTONS = {"1": 0x110, "2": 0x112, "3": 0x111}


def proxy(bus, path, interface):
    return Gio.DBusProxy.new_sync(bus, Gio.DBusProxyFlags.DO_NOT_LOAD_PROPERTIES, None,
                                  SERVICE, path, interface, None)


def open_session(bus):
    deadline = time.monotonic() + PATIENCE
    while True:
        try:
            desktop = proxy(bus, "/org/gnome/Mutter/RemoteDesktop", SERVICE)
            path = desktop.call_sync("CreateSession", None, Gio.DBusCallFlags.NONE, -1,
                                     None).unpack()[0]
            break
        except GLib.Error as error:
            if time.monotonic() > deadline:
                sys.exit(f"remote_pointer: no remote desktop session: {error.message}")
            time.sleep(0.2)
    session = proxy(bus, path, SERVICE + ".Session")
    session.call_sync("Start", None, Gio.DBusCallFlags.NONE, -1, None)
    return session


def main():
    session = open_session(Gio.bus_get_sync(Gio.BusType.SESSION, None))
    print("ready", flush=True)
    for line in sys.stdin:
        command, *arguments = line.split()
        if command == "move":
            method = "NotifyPointerMotionRelative"
            parameters = GLib.Variant("(dd)", tuple(float(a) for a in arguments))
        elif command in ("press", "release"):
            method = "NotifyPointerButton"
            parameters = GLib.Variant("(ib)", (BUTTONS[arguments[0]], command == "press"))
        else:
            sys.exit(f"remote_pointer: no command {command!r}")
        session.call_sync(method, parameters, Gio.DBusCallFlags.NONE, -1, None)
        print("done", flush=True)


if __name__ == "__main__":
    main()
