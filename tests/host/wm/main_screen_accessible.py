#!/usr/bin/python3
"""The main screen as a screen reader meets it, over the accessibility bus.

Starts the desktop program (its path is the first argument), presses BEGIN
through the bus as a screen reader's user would, and walks the main screen's
tree: every command is there by name with the push-button role and its
tooltip as description, every field is named by its heading and its value can
be read, and the history list is a list named HISTORY. Run it inside
with-window-manager --accessibility.
"""
import os
import shutil
import subprocess
import tempfile
import sys
import time

import pyatspi

MAIN_TITLE = "Willowtide V2.60  ----  Internet Version"
COMMANDS = {
    "NEXT MATCH": "Next Match!",
    "TRAINING": "Train your player!",
    "PHYSIO": "Send him to physio!",
    "BAT": "Buy a new bat!",
    "RECORDS": "View the Record Book!",
    "SCENARIO": "Play a Scenario!",
    "SAVE": "Save Player!",
    "OPEN": "Load Player!",
    "RETIRE": "Quit game! Must refresh Internet Explorer to play again!",
    "INTERNET": "Join Mailing List",
}
# Each field's heading and, where a new career fixes it, its value.
FIELDS = {
    "NAME:": "R.Halvern", "AGE:": None, "MATCHES:": "0", "H.S": "0", "AVERAGE:": "0",
    "100's": "0", "50's": "0", "RUNS:": "0", "BALLS:": None, "S/R:": None, "N/O's:": None,
    "SALARY:": "5", "VALUE:": None, "WEALTH:": "350", "POPULAR:": None, "HAPPY:": None,
    "FITNESS:": "100%", "BAT:": "100%",
}
failures = []
checks = 0


def check(ok, what):
    global checks
    checks += 1
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def wait_for(find, what, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit("never appeared: " + what)


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name in ("willowtide", "Willowtide"):
            return a
    return None


def frame(application, title):
    for i in range(application.childCount):
        w = application.getChildAtIndex(i)
        if w is not None and w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return None


def main():
    # A data folder of its own each time: a career kept by the last run would
    # make BEGIN ask first whether to replace it.
    data = tempfile.mkdtemp(prefix="willowtide-a11y-")
    program = subprocess.Popen([sys.argv[1]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=dict(os.environ, XDG_DATA_HOME=data))
    try:
        application = wait_for(app, "the program on the bus")
        panel = wait_for(lambda: frame(application, "Willowtide"), "the start panel")
        begin = next(n for n in walk(panel)
                     if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "BEGIN")
        begin.queryAction().doAction(0)
        main_screen = wait_for(lambda: frame(application, MAIN_TITLE), "the main screen")
        nodes = list(walk(main_screen))

        buttons = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        for caption, tooltip in COMMANDS.items():
            check(caption in buttons, "command %r found by name as a push button" % caption)
            if caption in buttons:
                check(buttons[caption].description == tooltip,
                      "command %r described by its tooltip, not %r"
                      % (caption, buttons[caption].description))
        check(len(buttons) == len(COMMANDS), "ten commands, not %d" % len(buttons))

        for heading, want in FIELDS.items():
            values = [n for n in nodes if n.name == heading and n.getRole() in (
                pyatspi.ROLE_LABEL, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
                and text_of(n) not in (None, heading)]
            check(len(values) == 1, "one value named %r (found %d)" % (heading, len(values)))
            if values and want is not None:
                check(text_of(values[0]) == want,
                      "%r reads %r, not %r" % (heading, text_of(values[0]), want))
            elif values:
                check(text_of(values[0]) != "", "%r has a value to read" % heading)

        lists = [n for n in nodes if n.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX,
                                                     pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE)]
        check(any(n.name == "HISTORY" and n.description == "Your Players History!" for n in lists),
              "the history list named HISTORY: %r" % [(n.name, n.getRoleName()) for n in lists])
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
        shutil.rmtree(data, ignore_errors=True)
    print("accessibility: %d passed, %d failed" % (checks - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
