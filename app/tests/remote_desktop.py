# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

"""A pointer and a screen for a headless mutter, through its remote desktop and its screencast
on the session bus, for wayland.sh (run that one):

    remote_desktop.py

Opens a remote desktop session on $DBUS_SESSION_BUS_ADDRESS, waiting for mutter to offer one,
and a screencast of its monitor without the pointer, which PipeWire carries; prints "ready",
then reads one command a line and answers each with "done" once mutter took it:

    move DX DY         moves the pointer by DX,DY pixels
    press BUTTON       presses the button (1 left, 2 middle, 3 right, as X numbers them)
    release BUTTON     releases it
    shoot PATH         writes the last frame of the monitor to PATH as a binary PPM

The sessions last while this runs: mutter ends them when their caller leaves the bus.
"""

import sys
import threading
import time

import gi

gi.require_version("Gst", "1.0")
from gi.repository import Gio, GLib, Gst  # noqa: E402  (after the version is chosen)

PATIENCE = 30  # seconds to wait for mutter to offer its sessions, and for a frame
DESKTOP = "org.gnome.Mutter.RemoteDesktop"
CAST = "org.gnome.Mutter.ScreenCast"
# The evdev codes of the buttons that X numbers 1, 2 and 3.
BUTTONS = {"1": 0x110, "2": 0x112, "3": 0x111}
HIDDEN_POINTER = 0  # the screencast's cursor-mode: the pointer is not in the frames


def proxy(bus, service, path, interface):
    return Gio.DBusProxy.new_sync(bus, Gio.DBusProxyFlags.DO_NOT_LOAD_PROPERTIES, None,
                                  service, path, interface, None)


def call(target, method, parameters=None):
    return target.call_sync(method, parameters, Gio.DBusCallFlags.NONE, -1, None)


def create_session(bus, service, path, parameters):
    deadline = time.monotonic() + PATIENCE
    while True:
        try:
            return call(proxy(bus, service, path, service), "CreateSession",
                        parameters).unpack()[0]
        except GLib.Error as error:
            if time.monotonic() > deadline:
                sys.exit(f"remote_desktop: no {service} session: {error.message}")
            time.sleep(0.2)


def open_pointer(bus):
    path = create_session(bus, DESKTOP, "/org/gnome/Mutter/RemoteDesktop", None)
    session = proxy(bus, DESKTOP, path, DESKTOP + ".Session")
    call(session, "Start")
    return session


class Screen:
    """The monitor's frames as mutter sends them, each kept until the next one comes: mutter
    sends one where the picture changes."""

    def __init__(self, bus):
        path = create_session(bus, CAST, "/org/gnome/Mutter/ScreenCast",
                              GLib.Variant("(a{sv})", ({},)))
        session = proxy(bus, CAST, path, CAST + ".Session")
        # The empty connector names the primary monitor.
        stream = call(session, "RecordMonitor", GLib.Variant(
            "(sa{sv})", ("", {"cursor-mode": GLib.Variant("u", HIDDEN_POINTER)}))).unpack()[0]
        nodes = []
        bus.signal_subscribe(CAST, CAST + ".Stream", "PipeWireStreamAdded", stream, None,
                             Gio.DBusSignalFlags.NONE,
                             lambda *event: nodes.append(event[-1].unpack()[0]))
        call(session, "Start")
        deadline = time.monotonic() + PATIENCE
        context = GLib.MainContext.default()
        while not nodes:
            if time.monotonic() > deadline:
                sys.exit("remote_desktop: mutter gave the screencast no PipeWire stream")
            if not context.iteration(False):
                time.sleep(0.05)
        self.session = session
        self.frame = None
        self.arrived = threading.Condition()
        self.pipeline = Gst.parse_launch(
            f"pipewiresrc path={nodes[0]} always-copy=true ! videoconvert ! "
            "video/x-raw,format=RGB ! appsink name=frames emit-signals=true max-buffers=1 "
            "drop=true sync=false")
        self.pipeline.get_by_name("frames").connect("new-sample", self.take)
        self.pipeline.set_state(Gst.State.PLAYING)

    def take(self, sink):
        sample = sink.emit("pull-sample")
        with self.arrived:
            self.frame = sample
            self.arrived.notify_all()
        return Gst.FlowReturn.OK

    def shoot(self, path):
        with self.arrived:
            if not self.arrived.wait_for(lambda: self.frame is not None, PATIENCE):
                sys.exit("remote_desktop: no frame of the monitor came")
            sample = self.frame
        shape = sample.get_caps().get_structure(0)
        width, height = shape.get_value("width"), shape.get_value("height")
        buffer = sample.get_buffer()
        mapped, memory = buffer.map(Gst.MapFlags.READ)
        if not mapped:
            sys.exit("remote_desktop: a frame could not be read")
        try:
            stride = len(memory.data) // height
            with open(path, "wb") as picture:
                picture.write(b"P6\n%d %d\n255\n" % (width, height))
                for row in range(height):
                    picture.write(memory.data[row * stride:row * stride + width * 3])
        finally:
            buffer.unmap(memory)


def main():
    Gst.init(None)
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    pointer = open_pointer(bus)
    screen = Screen(bus)
    print("ready", flush=True)
    for line in sys.stdin:
        command, *arguments = line.split()
        if command == "shoot":
            screen.shoot(arguments[0])
        elif command == "move":
            call(pointer, "NotifyPointerMotionRelative",
                 GLib.Variant("(dd)", tuple(float(a) for a in arguments)))
        elif command in ("press", "release"):
            call(pointer, "NotifyPointerButton",
                 GLib.Variant("(ib)", (BUTTONS[arguments[0]], command == "press")))
        else:
            sys.exit(f"remote_desktop: no command {command!r}")
        print("done", flush=True)


if __name__ == "__main__":
    main()
