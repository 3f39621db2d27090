# SPDX-FileCopyrightText: 2026 Vellrick
# SPDX-License-Identifier: MIT

"""The checks of the AT-SPI test, on the X server, the Wayland compositor and the session bus
that assistive_technology.sh starts for them (run that one):

    assistive_technology.py PATH-TO-vantrel-designer WORK-DIRECTORY WAYLAND-SOCKET

Opens the designer on $DISPLAY, finds in it the controls that the window's test records from
Qt's side (window/tests/accessibility_tree.txt), and through AT-SPI presses "Raise Strength" and
reads "Strength value" back, tags Barter and reads what it says, hears each operation announced
and finds it in the status bar, and tries to write a value box, which must be refused. Then opens
it on the compositor at WAYLAND-SOCKET, which draws no title bars, and finds the same controls
in the frame below the program's own bar, each with that frame as its parent. When a check fails
it prints the designer's own output as well.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PATIENCE = 30  # seconds to wait for anything the program or the buses should do
# The tree the window test records from Qt's side, and what Qt's roles there are over AT-SPI.
RECORDED_TREE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "window",
                             "tests", "accessibility_tree.txt")
AT_SPI_ROLES = {"9": pyatspi.ROLE_FRAME, "23": pyatspi.ROLE_STATUS_BAR,
                "41": pyatspi.ROLE_LABEL, "42": pyatspi.ROLE_TEXT, "43": pyatspi.ROLE_PUSH_BUTTON}


class Failed(Exception):
    pass


def fail(reason):
    raise Failed(reason)


def wait_for(what, found):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        result = found()
        if result:
            return result
        time.sleep(0.1)
    fail(f"{what() if callable(what) else what} did not happen within {PATIENCE} s")


def enable_accessibility():
    # What a screen reader does on start: tells toolkits on this bus that someone is listening.
    subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
         "variant:boolean:true"], check=True, stdout=subprocess.DEVNULL)


def role(accessible):
    """What the object is. Compared as AT-SPI's number, not its name: at-spi2-core 2.56 names a
    push button "button" where 2.46 said "push button"."""
    return accessible.getRole()


def descendants(accessible):
    yield accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from descendants(child)


def recorded_children():
    """The window's children in the recorded tree: name, role, description and place in it."""
    child = re.compile(r'  \S* "(.*?)" role (\d+) states \S+ description "(.*?)" value ".*?" '
                       r'actions .*? at (-?\d+),(-?\d+) (\d+)x(\d+) labels')
    with open(RECORDED_TREE) as tree:
        rows = [match.groups() for match in map(child.match, tree) if match]
    return [(name, AT_SPI_ROLES[qt_role], description, tuple(int(n) for n in place))
            for name, qt_role, description, *place in rows]


def children_met(frame):
    """What a screen reader meets in the frame, as recorded_children() gives it: a place in the
    window relative to it, one off the screen (the status line's) as it is."""
    window = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    met = []
    for child in (frame.getChildAtIndex(i) for i in range(frame.childCount)):
        try:
            box = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            origin = (0, 0) if box.x < 0 or box.y < 0 else (window.x, window.y)
            place = (box.x - origin[0], box.y - origin[1], box.width, box.height)
        except NotImplementedError:
            place = (0, 0, 0, 0)
        met.append((child.name, role(child), child.description, place))
    return met


def launch(designer, work, log, platform):
    """The designer started on the platform that the variables in `platform` choose."""
    environment = {key: value for key, value in os.environ.items()
                   if not key.startswith("QT_") and key not in ("DISPLAY", "WAYLAND_DISPLAY")}
    environment.update(platform, HOME=work)
    with open(log, "w") as output:
        return subprocess.Popen([designer], env=environment, stdin=subprocess.DEVNULL,
                                stdout=output, stderr=subprocess.STDOUT)


def application_of(program):
    """The designer's application on the accessibility bus, once it is there: that process's,
    not one that an earlier run left behind."""
    def application():
        if program.poll() is not None:
            fail(f"the designer exited with status {program.returncode}")
        desktop = pyatspi.Registry.getDesktop(0)
        return next((a for a in desktop if a is not None and a.name == "vantrel-designer"
                     and a.get_process_id() == program.pid), None)
    return wait_for("the designer appearing on the accessibility bus", application)


def end(program):
    if program is not None and program.poll() is None:
        program.terminate()
        program.wait(timeout=PATIENCE)


def run_checks(designer, work, log):
    program = None
    try:
        # The first call on org.a11y.Bus has the session bus start at-spi-bus-launcher.
        wait_for("the accessibility bus starting", lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], capture_output=True).returncode == 0)
        enable_accessibility()
        # What a screen reader listens to, each event as its type, its source's role and name, its
        # first detail and the text it carries (an announcement's); heard_all is never cleared.
        # Listened to before the designer starts, as a screen reader does: Qt asks once at start
        # which events have listeners, and only then subscribes to news of others, so it never
        # sends an event whose listener came in between.
        heard, heard_all = [], []

        def listen(event):
            heard.append((event.type, role(event.source), event.source.name, event.detail1,
                          event.any_data if isinstance(event.any_data, str) else None))
            heard_all.append(heard[-1])

        pyatspi.Registry.registerEventListener(
            listen,
            "object:state-changed:showing", "object:state-changed:focused",
            "object:text-selection-changed", "object:announcement")
        program = launch(designer, work, log,
                         {"QT_QPA_PLATFORM": "xcb", "DISPLAY": os.environ["DISPLAY"]})
        app = application_of(program)
        qt = tuple(int(part) for part in app.toolkitVersion.split(".")[:2])

        def find(name, of_role=None):
            return wait_for(f"a control named '{name}'", lambda: next(
                (a for a in descendants(app)
                 if a.name == name and of_role in (None, role(a))), None))

        def text_of(name):
            # A box, not the caption that labels it: "Tags left" names both.
            text = find(name, pyatspi.ROLE_TEXT).queryText()
            return text.getText(0, text.characterCount)

        def press(name):
            control = find(name)
            if role(control) != pyatspi.ROLE_PUSH_BUTTON:
                fail(f"'{name}' is a {control.getRoleName()}, not a push button")
            action = control.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            if names != ["Press"]:
                fail(f"'{name}' offers the actions {names}, not Press")
            action.doAction(0)

        def hear(what, matches):
            """Waits until the designer has told something that matches; returns its place (1 on)."""
            def place():
                while GLib.MainContext.default().iteration(False):
                    pass
                return next((i + 1 for i, event in enumerate(heard) if matches(event)), None)
            return wait_for(lambda: f"{what} (heard last {heard[-6:]})", place)

        def expect_announced(sentence):
            """The sentence announced, as a screen reader hears it: from Qt 6.8 on an announcement
            of the sentence, before as a notification shown with the sentence as its name; either
            way the notification in the status line holds it."""
            if qt >= (6, 8):
                hear(f"'{sentence}' announced", lambda event: event[0] == "object:announcement"
                     and event[4] == sentence)
                # Which a screen reader would then speak twice.
                shown = [event for event in heard_all if event[:2] == (
                    "object:state-changed:showing", pyatspi.ROLE_NOTIFICATION)]
                if shown:
                    fail(f"a notification shown as well as announced: {shown}")
            else:
                hear(f"'{sentence}' shown as a notification", lambda event: event[:4] == (
                    "object:state-changed:showing", pyatspi.ROLE_NOTIFICATION, sentence, 1))
            notification = next(a for a in descendants(app)
                                if role(a) == pyatspi.ROLE_NOTIFICATION)
            status = notification.parent
            if role(status) != pyatspi.ROLE_STATUS_BAR:
                fail(f"the notification is in a {status.getRoleName()}")
            # What a screen reader's command to read the status bar finds: a status bar that
            # shows, named by the last sentence, and off the screen, where no review meets it.
            states = status.getState()
            box = status.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if not (states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)
                    and status.name == sentence and box.x + box.width <= 0
                    and box.y + box.height <= 0):
                fail(f"the status bar is named '{status.name}' at {box.x},{box.y} {box.width}x"
                     f"{box.height}, {[pyatspi.stateToString(s) for s in states.getStates()]}")
            heard.clear()

        def expect_text(name, expected):
            seen = []
            wait_for(lambda: f"'{name}' reading {expected!r} (it last read {seen[-1]!r})",
                     lambda: seen.append(text_of(name)) or seen[-1] == expected)

        # The window is a frame named by its caption, which holds every control and the status
        # line as the window's test records them from Qt's side.
        if (role(app[0]), app[0].name) != (pyatspi.ROLE_FRAME, "Vantrel Character Designer"):
            fail(f"the window is a {app[0].getRoleName()} named '{app[0].name}'")
        met, recorded = children_met(app[0]), recorded_children()
        if met != recorded:
            differences = [(m, r) for m, r in zip(met, recorded) if m != r]
            fail(f"the window holds {len(met)} objects where {len(recorded)} are recorded; the "
                 f"first that differ, met and recorded: {differences[:3]}")

        # On the starting sheet every clickable label is shown, and each offers the press.
        buttons = [a.name for a in descendants(app) if role(a) == pyatspi.ROLE_PUSH_BUTTON]
        if len(buttons) != 28:
            fail(f"{len(buttons)} push buttons, not the 28 clickable labels: {buttons}")
        for name in buttons:
            action = find(name).queryAction()
            if [action.getName(i) for i in range(action.nActions)] != ["Press"]:
                fail(f"'{name}' does not offer the press")

        # None of the lines and outlines is there.
        decorations = [a.name for a in descendants(app)
                       if a.name == "Bracket line" or a.name.startswith("Outline of")]
        if decorations:
            fail(f"decorations exposed: {decorations}")
        start = find("Character designer")  # the box that holds the focus at start
        if "review commands" not in start.description:
            fail(f"the box at the start does not say how to go on: '{start.description}'")
        # A review of the screen reads what shows and is visible: every control but the empty
        # start box, which tells its name and description as it takes the focus all the same.
        def shown(accessible):
            states = accessible.getState()
            return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)
        hidden = [a.name for a in app[0] if role(a) != pyatspi.ROLE_STATUS_BAR and not shown(a)]
        if hidden != ["Character designer"]:
            fail(f"the controls a review passes by are {hidden}")
        descriptions = {name: find(name).description for name in ("Reset", "Statistics")}
        if descriptions != {"Reset": "Brings back the starting character.", "Statistics": ""}:
            fail(f"descriptions {descriptions}")

        # A box reads as the caption that labels it and the whole of its number.
        strength = find("Strength value")
        labels = [target.name for relation in strength.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
        if labels != ["Strength"]:
            fail(f"'Strength value' is labelled by {labels}")
        hit_points = find("Hit Points value").queryText()
        if list(hit_points.getAttributeRun(0, True)[1:]) != [0, 3]:
            fail(f"'Hit Points value' reads as runs {hit_points.getAttributeRun(0, True)[1:]}")

        expect_text("Strength value", "5")
        press("Raise Strength")
        expect_text("Strength value", "6")
        expect_text("Points value", "4")
        expect_announced("Strength 6, 4 points left")

        press("Barter")
        find("Barter, tagged")
        expect_text("Barter value", "30")
        expect_text("Tags left", "2")
        expect_announced("Barter tagged, 30, 2 tags left")

        # Tab reaches "Strength value" and selects its text; a screen reader is told of the focus
        # first, so that it reads the box once rather than the selection and then the box.
        heard.clear()
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                        "^Vantrel Character Designer$", "windowfocus", "--sync", "key", "Tab"],
                       check=True)
        focused = hear("'Strength value' focused", lambda event: event[:4] == (
            "object:state-changed:focused", pyatspi.ROLE_TEXT, "Strength value", 1))
        selected = hear("'Strength value' selected", lambda event: event[:3] == (
            "object:text-selection-changed", pyatspi.ROLE_TEXT, "Strength value"))
        if selected < focused:
            fail(f"'Strength value' was told selected before focused: {heard}")
        # Back in the start box, hidden from reviews, its focus is told with its name.
        heard.clear()
        subprocess.run(["xdotool", "key", "shift+Tab"], check=True)
        hear("'Character designer' focused", lambda event: event[:4] == (
            "object:state-changed:focused", pyatspi.ROLE_TEXT, "Character designer", 1))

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

        press("Reset")
        expect_announced("Reset: every attribute 5, 5 points left, no skill tagged, 3 tags left")
    finally:
        end(program)


def run_wayland_checks(designer, work, log, socket):
    """The window on a Wayland compositor that draws no title bars (weston), where it sits in a
    frame below the program's own bar: a screen reader meets that frame as the window on X, and
    going up from any control meets the frame and then the application, nothing between."""
    program = None
    try:
        program = launch(designer, work, log,
                         {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": socket})
        app = application_of(program)
        windows = [(window.name, role(window)) for window in app]
        if windows != [("Vantrel Character Designer", pyatspi.ROLE_FRAME)]:
            fail(f"on Wayland the application holds {windows}")
        frame = app[0]
        met = [(child.name, role(child), child.description) for child in frame]
        recorded = [(name, of_role, description)
                    for name, of_role, description, _ in recorded_children()]
        if met != recorded:
            differences = [(m, r) for m, r in zip(met, recorded) if m != r]
            fail(f"on Wayland the frame holds {len(met)} objects where {len(recorded)} are "
                 f"recorded; the first that differ, met and recorded: {differences[:3]}")
        above = [("Vantrel Character Designer", pyatspi.ROLE_FRAME),
                 ("vantrel-designer", pyatspi.ROLE_APPLICATION)]
        for child in frame:
            # Up to the application: at-spi2-core 2.62 has the desktop above it, 2.46 and 2.56 nothing.
            met_above, level = [], child.parent
            while level is not None and len(met_above) <= len(above):
                met_above.append((level.name, role(level)))
                level = None if role(level) == pyatspi.ROLE_APPLICATION else level.parent
            if met_above != above:
                fail(f"on Wayland, going up from '{child.name}' meets {met_above}")
    finally:
        end(program)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: assistive_technology.py PATH-TO-vantrel-designer WORK-DIRECTORY "
                 "WAYLAND-SOCKET")
    designer, work, socket = sys.argv[1:]
    log = os.path.join(work, "designer.log")
    passed = False
    try:
        run_checks(designer, work, log)
        run_wayland_checks(designer, work, log, socket)
        print("assistive technology: passed")
        passed = True
    except Failed as failure:
        print(f"assistive technology: FAILED: {failure}", file=sys.stderr)
    finally:
        # Also after an error of the checks' own, as from an AT-SPI call to a program gone.
        if not passed and os.path.exists(log):
            with open(log) as output:
                print(f"assistive technology: the designer's output:\n{output.read()}",
                      file=sys.stderr, end="")
    sys.exit(0 if passed else 1)


if __name__ == "__main__":
    main()
