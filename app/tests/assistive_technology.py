#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

"""The real designer driven the way a screen reader drives it: over AT-SPI, with no pointer.

    assistive_technology.py PATH-TO-vantrel-designer

Starts a private Xvfb and a private session bus with the accessibility bus on it, opens the
designer there, and through AT-SPI presses "Raise Strength" and reads "Strength value" back,
tags Barter and reads what it says, and tries to write a value box, which must be refused.
Exits 77 (skipped) where a tool it needs is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
PATIENCE = 30  # seconds to wait for anything the program or the buses should do
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"  # started by the bus when first asked for


def skip(reason):
    print(f"assistive technology: skipped: {reason}")
    sys.exit(SKIPPED)


def fail(reason):
    print(f"assistive technology: FAILED: {reason}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, found):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        result = found()
        if result:
            return result
        time.sleep(0.1)
    fail(f"{what() if callable(what) else what} did not happen within {PATIENCE} s")


def start_xvfb(work):
    """A private X server on whatever display is free; returns the process and its display."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stdin=subprocess.DEVNULL,
        stdout=open(os.path.join(work, "xvfb.log"), "w"), stderr=subprocess.STDOUT)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        display = numbers.readline().strip()
    if not display.isdigit():
        fail("Xvfb named no display")
    return xvfb, ":" + display


def enable_accessibility():
    # What a screen reader does on start: tells toolkits on this bus that someone is listening.
    subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
         "variant:boolean:true"], check=True, stdout=subprocess.DEVNULL)


def descendants(accessible):
    yield accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from descendants(child)


def run_checks(designer, work):
    import pyatspi  # only here: the bus it talks to must exist first

    xvfb, display = start_xvfb(work)
    program = None
    try:
        # The first call on org.a11y.Bus has the session bus start at-spi-bus-launcher.
        wait_for("the accessibility bus starting", lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], capture_output=True).returncode == 0)
        enable_accessibility()
        environment = {key: value for key, value in os.environ.items()
                       if not key.startswith("QT_")}
        environment.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=work)
        program = subprocess.Popen([designer], env=environment, stdin=subprocess.DEVNULL,
                                   stdout=open(os.path.join(work, "designer.log"), "w"),
                                   stderr=subprocess.STDOUT)

        def application():
            if program.poll() is not None:
                fail(f"the designer exited with status {program.returncode}")
            desktop = pyatspi.Registry.getDesktop(0)
            return next((a for a in desktop if a is not None and a.name == "vantrel-designer"),
                        None)

        app = wait_for("the designer appearing on the accessibility bus", application)

        def find(name):
            return wait_for(f"a control named '{name}'", lambda: next(
                (a for a in descendants(app) if a.name == name), None))

        def text_of(name):
            text = find(name).queryText()
            return text.getText(0, text.characterCount)

        def press(name):
            control = find(name)
            if control.getRoleName() != "push button":
                fail(f"'{name}' is a {control.getRoleName()}, not a push button")
            action = control.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            if names != ["Press"]:
                fail(f"'{name}' offers the actions {names}, not Press")
            action.doAction(0)

        def expect_text(name, expected):
            seen = []
            wait_for(lambda: f"'{name}' reading {expected!r} (it last read {seen[-1]!r})",
                     lambda: seen.append(text_of(name)) or seen[-1] == expected)

        # On the starting sheet every clickable label is shown, and each offers the press.
        buttons = [a.name for a in descendants(app) if a.getRoleName() == "push button"]
        if len(buttons) != 28:
            fail(f"{len(buttons)} push buttons, not the 28 clickable labels: {buttons}")
        for name in buttons:
            action = find(name).queryAction()
            if [action.getName(i) for i in range(action.nActions)] != ["Press"]:
                fail(f"'{name}' does not offer the press")

        expect_text("Strength value", "5")
        press("Raise Strength")
        expect_text("Strength value", "6")
        expect_text("Points value", "4")

        press("Barter")
        find("Barter, tagged")
        expect_text("Barter value", "30")
        expect_text("Tags left", "2")

        box = find("Hit Points value")
        states = box.getState()
        if not states.contains(pyatspi.STATE_READ_ONLY) or states.contains(pyatspi.STATE_EDITABLE):
            fail("'Hit Points value' is not read-only text: "
                 f"{[pyatspi.stateToString(s) for s in states.getStates()]}")
        try:
            box.queryEditableText().setTextContents("99")
        except NotImplementedError:
            pass  # no editable text: the write is refused
        else:
            fail("'Hit Points value' offers editable text")
        expect_text("Hit Points value", "200")
        print("assistive technology: passed")
    finally:
        for process in (program, xvfb):
            if process is not None and process.poll() is None:
                process.terminate()
                process.wait(timeout=PATIENCE)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: assistive_technology.py PATH-TO-vantrel-designer")
    designer = sys.argv[1]
    for tool in ("Xvfb", "dbus-run-session", "dbus-send"):
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed")
    if not os.access(LAUNCHER, os.X_OK):
        skip(f"{LAUNCHER} (at-spi2-core) is not installed")
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        skip("python3-pyatspi is not installed")

    if os.environ.get("VANTREL_PRIVATE_BUS") != "1":
        # Again inside a session bus of its own, so that nothing reaches the caller's desktop.
        os.environ["VANTREL_PRIVATE_BUS"] = "1"
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, *sys.argv])
    with tempfile.TemporaryDirectory(prefix="assistive_technology.") as work:
        run_checks(designer, work)


if __name__ == "__main__":
    main()
