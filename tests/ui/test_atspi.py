#!/usr/bin/env python3
"""What a screen reader really receives from the running program.

Starts korvel under Xvfb in a private D-Bus session with Qt's accessibility
bridge switched on, and reads its windows over AT-SPI as Orca does: the start
window, the editor with its error list, the instruction-set window, the
about box and the simulator window, in English and in Turkish. Fails on any visible control, view,
frame or picture without a name, and checks the names that say what a part
is. The flags and buttons are pressed through AT-SPI too, as a reader would;
in the simulator a switch is turned on and the program stepped until its
LED is lit, and the line said after the step is read.

Usage: test_atspi.py KORVEL_BINARY

Exit code 77 (a skipped test for ctest) only where the parts cannot run: no
Xvfb, no dbus-run-session, or no Python with pyatspi.
"""

import ctypes
import importlib.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
# The simulator's line of what changed, which a reader speaks as it shows.
ANNOUNCEMENT_ROLE = "notification"
INNER = "KORVEL_ATSPI_INNER"
DEBIAN_PYTHON = "/usr/bin/python3"
# The whole run, and each wait for the program to show something.
RUN_TIMEOUT = 240
WAIT = 20.0

# The windows' AT-SPI roles that a reader announces by name.
NAMED_ROLES = {
    "push button", "toggle button", "check box", "radio button", "combo box", "spin button", "slider",
    "text", "entry", "password text", "link", "menu item", "check menu item", "radio menu item", "menu",
    "page tab", "progress bar", "list", "list item", "table", "table cell", "tree", "tree table",
    "tree item", "tool bar", "image", "animation", "chart", "dialog", "frame", "window", "panel",
}


def skip(reason):
    print(f"SKIPPED: {reason}", flush=True)
    sys.exit(SKIP)


def die_with_parent():
    """Makes a child end when this script ends, however it ends."""
    libc = ctypes.CDLL(None, use_errno=True)
    pr_set_pdeathsig = 1
    libc.prctl(pr_set_pdeathsig, signal.SIGKILL)


def outer(binary):
    """Checks what can be checked without a session, then runs the test inside one."""
    if not os.access(binary, os.X_OK):
        print(f"FAIL: no program at {binary}")
        sys.exit(1)
    for tool in ("Xvfb", "dbus-run-session"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed (Debian: xvfb, dbus-daemon)")
    python = sys.executable
    if importlib.util.find_spec("pyatspi") is None:
        # The Debian package lands in the system's own Python.
        probe = [DEBIAN_PYTHON, "-c", "import importlib.util,sys; sys.exit(importlib.util.find_spec('pyatspi') is None)"]
        if not os.access(DEBIAN_PYTHON, os.X_OK) or subprocess.run(probe).returncode != 0:
            skip("pyatspi is not installed (Debian: python3-pyatspi, at-spi2-core)")
        python = DEBIAN_PYTHON
    env = dict(os.environ, **{INNER: "1"})
    command = ["dbus-run-session", "--", python, os.path.abspath(__file__), binary]
    child = subprocess.Popen(command, env=env, start_new_session=True, preexec_fn=die_with_parent)
    try:
        code = child.wait(timeout=RUN_TIMEOUT)
    except subprocess.TimeoutExpired:
        print(f"FAIL: no result after {RUN_TIMEOUT} s", flush=True)
        code = 1
    finally:
        # The session's bus, the accessibility bus and anything left of the program.
        try:
            os.killpg(child.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        child.wait()
    sys.exit(code)


class Failure(Exception):
    pass


class Program:
    """Xvfb and korvel, started and always ended together."""

    def __init__(self, binary, home):
        self.processes = []
        self.log = open(os.path.join(home, "korvel.log"), "w+")
        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                   pass_fds=(write_end,))
        os.close(write_end)
        display = self.read_display(read_end)
        env = dict(os.environ)
        env.update({
            "DISPLAY": f":{display}",
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, "config"),
            "XDG_DATA_HOME": os.path.join(home, "data"),
            "XDG_CACHE_HOME": os.path.join(home, "cache"),
            "XDG_RUNTIME_DIR": os.path.join(home, "runtime"),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
        })
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.start([binary], env=env, stdout=self.log, stderr=subprocess.STDOUT)

    def start(self, command, **options):
        self.processes.append(subprocess.Popen(command, preexec_fn=die_with_parent, **options))

    def read_display(self, fd):
        deadline = time.monotonic() + WAIT
        text = b""
        os.set_blocking(fd, False)
        while time.monotonic() < deadline and not text.endswith(b"\n"):
            try:
                chunk = os.read(fd, 16)
            except BlockingIOError:
                chunk = None
            if chunk:
                text += chunk
            elif chunk == b"":
                break
            else:
                time.sleep(0.05)
        os.close(fd)
        if not text.strip().isdigit():
            raise Failure("Xvfb did not start")
        return int(text)

    def end(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.log.seek(0)
        return self.log.read()


def inner(binary):
    import pyatspi
    from gi.repository import GLib

    # A press that opens a modal dialog answers only when the dialog closes:
    # calls give up after a few seconds rather than the default quarter minute.
    pyatspi.setTimeout(4000, 8000)
    problems = []
    # The events a reader is sent (a switch checked, an LED's value, a name
    # that changes), as (event, role, name); they arrive while the loop runs.
    events = []

    def on_event(event):
        try:
            events.append((event.type, event.source.getRoleName(), event.source.name))
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(
        on_event, "object:property-change:accessible-value", "object:property-change:accessible-name",
        "object:state-changed:checked", "object:state-changed:showing")

    def pump():
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def received(kind, role, name_start):
        return any(kind in event and seen_role == role and seen_name.startswith(name_start)
                   for event, seen_role, seen_name in events)

    def wait_for(what, test):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            pump()
            try:
                found = test()
            except Exception:  # the tree changes under us while a window opens
                found = None
            if found:
                return found
            time.sleep(0.1)
        raise Failure(f"timed out waiting for {what}")

    def showing(node):
        try:
            return node.getState().contains(pyatspi.STATE_SHOWING)
        except Exception:
            return False

    def children(node):
        for index in range(min(node.childCount, 2000)):
            child = node.getChildAtIndex(index)
            if child is not None:
                yield child

    def walk(node, path=""):
        """Every showing object below node, with its path of roles and names."""
        if not showing(node):
            return
        here = f"{path}/{node.getRoleName()}" + (f" '{node.name}'" if node.name else "")
        yield node, here
        for child in children(node):
            yield from walk(child, here)

    def find(root, role, name):
        for node, _ in walk(root):
            if node.getRoleName() == role and node.name == name:
                return node
        return None

    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app.name == "Korvel":
                return app
        return None

    def window(name):
        """A shown window by its title; the editor's may end in the mark of unsaved text."""
        app = application()
        for child in children(app):
            if child.name in (name, name + "*") and showing(child):
                return child
        return None

    def press(node):
        actions = node.queryAction()
        names = [actions.getName(index) for index in range(actions.nActions)]
        if "Press" not in names:
            raise Failure(f"{node.getRoleName()} '{node.name}' cannot be pressed (actions {names})")
        try:
            actions.doAction(names.index("Press"))
        except Exception:
            pass  # a modal dialog holds the answer back; what the press did is checked afterwards

    def corner_of_table(node):
        """The empty corner Qt gives every table between its two headers: no content, never focused."""
        try:
            parent = node.parent
            return node.getRoleName() == "panel" and parent is not None and parent.getRoleName() == "table" \
                and node.getIndexInParent() == 0 and node.childCount == 0
        except Exception:
            return False

    def check_names(root, language):
        for node, path in walk(root):
            if node.getRoleName() in NAMED_ROLES and not node.name.strip() and not corner_of_table(node):
                problems.append(f"{language}: no name: {path}")

    def expect(what, condition):
        if not condition:
            problems.append(what)

    def switch(win, flag, start_text):
        press(wait_for(f"the {flag} button", lambda: find(win(), "push button", flag)))
        wait_for(f"the start window in {flag}", lambda: find(window("Korvel"), "push button", start_text))

    start_window = lambda: window("Korvel")

    with tempfile.TemporaryDirectory(prefix="korvel-atspi-") as home:
        program = Program(binary, home)
        try:
            wait_for("korvel on the accessibility bus", application)
            start = wait_for("the start window", start_window)
            expect("the start window is a frame", start.getRoleName() == "frame")
            for flag, image_role in (("English", "push button"), ("Türkçe", "push button")):
                expect(f"the flag {flag} is a button", find(start, image_role, flag) is not None)
            expect("Website is a link", find(start, "link", "Website") is not None)
            check_names(start, "English")

            # Flags pressed as a reader presses them switch every window.
            switch(start_window, "Türkçe", "BAŞLA")
            check_names(start_window(), "Turkish")
            switch(start_window, "English", "START")

            press(find(start_window(), "push button", "START"))
            editor = wait_for("the editor", lambda: window("Korvel Editor"))
            text = wait_for("the source text", lambda: find(editor, "text", "Source text"))
            text.queryEditableText().setTextContents("START\tNOP\n\tXYZ\n\tEND\n")
            press(wait_for("the Run button", lambda: find(editor, "push button", "Run")))
            errors = wait_for("the error list", lambda: find(window("Korvel Editor"), "list", "Compilation errors"))
            entries = [child.name for child in children(errors)]
            expect(f"the error reads with its line: {entries}", "line 2: Undefined command: XYZ" in entries)
            check_names(window("Korvel Editor"), "English")
            switch(start_window, "Türkçe", "BAŞLA")
            editor = wait_for("the editor in Turkish", lambda: window("Korvel Editör"))
            errors = wait_for("the error list in Turkish", lambda: find(editor, "list", "Derleme hataları"))
            entries = [child.name for child in children(errors)]
            expect(f"the error reads with its line in Turkish: {entries}",
                   "satır 2: Undefined command: XYZ" in entries)
            check_names(editor, "Turkish")

            # The instruction-set window from the editor's menu bar.
            press(wait_for("the menu item Komut Seti", lambda: find(editor, "menu item", "Komut Seti")))
            reference = wait_for("the instruction-set window", lambda: window("Komut seti"))
            expect("the instruction-set window is a frame", reference.getRoleName() == "frame")
            check_names(reference, "Turkish")
            switch(start_window, "English", "START")
            check_names(wait_for("the instruction-set window", lambda: window("Instruction set")), "English")

            # The about box is modal: its press answers late, the box is there.
            editor = wait_for("the editor", lambda: window("Korvel Editor"))
            press(wait_for("the menu item About...", lambda: find(editor, "menu item", "About...")))
            about = wait_for("the about box", lambda: window("About"))
            check_names(about, "English")
            press(find(about, "push button", "Türkçe"))
            about = wait_for("the about box in Turkish", lambda: window("Hakkında"))
            check_names(about, "Turkish")
            press(find(about, "push button", "English"))
            about = wait_for("the about box in English", lambda: window("About"))
            press(find(about, "push button", "Close"))
            wait_for("the about box to close", lambda: window("About") is None)

            # The simulator: a program that shows the switches on the LEDs.
            editor = wait_for("the editor", lambda: window("Korvel Editor"))
            text = wait_for("the source text", lambda: find(editor, "text", "Source text"))
            text.queryEditableText().setTextContents(
                "START\tLDA\tA,$FF\n\tSTA\tA,$8084\n\tLDA\tA,<$8080>\n\tSTA\tA,$8083\n\tINT\n\tEND\n")
            press(wait_for("the Run button", lambda: find(editor, "push button", "Run")))
            simulator = lambda: window("Korvel Simulation")
            wait_for("the simulator window", simulator)
            for grid in ("Registers", "Flags", "Memory", "Stack"):
                expect(f"the grid {grid} is a named table", find(simulator(), "table", grid) is not None)
            listing = find(simulator(), "text", "Listing")
            expect("the listing says its current line",
                   listing is not None and "Current line 1." in listing.description)
            top = wait_for("the switch of bit 7", lambda: find(simulator(), "check box", "bit 7 of port A"))
            expect("the switch starts off", not top.getState().contains(pyatspi.STATE_CHECKED))
            press(top)
            wait_for("the switch to be checked", lambda: top.getState().contains(pyatspi.STATE_CHECKED))
            check_names(simulator(), "English")
            step = wait_for("the step button", lambda: find(simulator(), "push button", "Run a single instruction"))
            for _ in range(4):
                press(step)
            wait_for("the LED of bit 7 lit", lambda: find(simulator(), "image", "bit 7 of port B: lit"))
            said = wait_for("the line said after the step",
                            lambda: [node for node, _ in walk(simulator())
                                     if node.getRoleName() == ANNOUNCEMENT_ROLE and node.name.startswith("PS 000F")])
            expect(f"the step's line names the lit LED: {said[0].name}", "LEDs lit: 7" in said[0].name)
            # What was sent as it happened, not only what can be read afterwards.
            wait_for("the switch's checked event", lambda: received("checked", "check box", "bit 7 of port A"))
            wait_for("the LED's value event", lambda: received("accessible-value", "image", "bit 7 of port B"))
            wait_for("the line's name event", lambda: received("accessible-name", ANNOUNCEMENT_ROLE, "PS 000F"))
            # A notification that shows is what a reader speaks wherever the focus is.
            wait_for("the line shown as a notification", lambda: received("showing", ANNOUNCEMENT_ROLE, "PS 000F"))
            switch(start_window, "Türkçe", "BAŞLA")
            turkish = wait_for("the simulator in Turkish", lambda: window("Korvel Simülasyon"))
            for grid in ("Yazmaçlar", "Bayraklar", "Bellek", "Yığın"):
                expect(f"the grid {grid} is a named table", find(turkish, "table", grid) is not None)
            expect("the LED's state in Turkish", find(turkish, "image", "B iskelesinin 7. biti: yanıyor") is not None)
            check_names(turkish, "Turkish")
            switch(start_window, "English", "START")
        except Failure as failure:
            problems.append(str(failure))
            # What was there instead, for whoever reads the failure.
            try:
                for win in children(application()):
                    for node, path in walk(win):
                        problems.append(f"    seen: {path}")
            except Exception:
                pass
        finally:
            output = program.end()

    if problems:
        print("FAIL: what a screen reader receives:")
        for problem in problems:
            print(f"  {problem}")
        if output.strip():
            print("korvel said:\n" + output)
        sys.exit(1)
    print("PASS: every window named over AT-SPI in English and Turkish, the simulator stepped and read")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(64)
    binary = os.path.abspath(sys.argv[1])
    if os.environ.get(INNER):
        inner(binary)
    else:
        outer(binary)


if __name__ == "__main__":
    main()
