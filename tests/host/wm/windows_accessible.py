#!/usr/bin/python3
"""Every window of the game as a screen reader meets it, over the bus.

Starts the desktop program (its path is the first argument; the second is a
record book file to play with) and works it through the bus as a screen
reader's user would: BEGIN, the menu's texts, an input box, a question, a
file dialog, ten match days with their boxes and the chart, the record book
and the two mail forms. Each window must reach the bus as a frame, a dialog
or an alert with a name (none as "filler"); inside, every picture, text box,
list and combo box has a name, and the combo is named by its heading, not
by what it holds. On the main screen every command is there by name with its
tooltip as description, every field is named by its heading with a value to
read, and the history list is a list named HISTORY. Run it inside
with-window-manager --accessibility.
"""
import os
import shutil
import subprocess
import tempfile
import sys
import time

import pyatspi
from gi.repository import GLib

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
WINDOW_ROLES = {pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT,
                pyatspi.ROLE_FILE_CHOOSER}
# What must carry a name of its own wherever it stands.
NAMED_ROLES = {pyatspi.ROLE_IMAGE, pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT,
               pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST,
               pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_MENU_BAR,
               pyatspi.ROLE_CANVAS}
failures = []
checks = 0
seen_windows = []


def check(ok, what):
    global checks
    checks += 1
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def walk(node, depth=0):
    yield node
    if depth > 40:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def wait_for(find, what, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    a = app()
    windows = [(w.name, w.getRoleName()) for w in showing(a)] if a else []
    sys.exit("never appeared: %s (showing: %r)" % (what, windows))


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name in ("willowtide", "Willowtide", "willowtide-desktop"):
            return a
    return None


def showing(application):
    out = []
    for i in range(application.childCount):
        w = application.getChildAtIndex(i)
        if w is not None and w.getState().contains(pyatspi.STATE_SHOWING):
            out.append(w)
    return out


def window(application, title=None, role=None):
    def find():
        for w in showing(application):
            if (title is None or w.name == title) and (role is None or w.getRole() == role):
                return w
        return None
    return find


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return None


def press(node, name):
    button = next((n for n in walk(node) if n.getRole() in (
        pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_MENU_ITEM) and n.name == name), None)
    check(button is not None, "%r has a command %r" % (node.name, name))
    if button is None:
        return
    try:
        button.queryAction().doAction(0)
    except GLib.GError:
        # A menu item runs its command before it answers, and the command
        # waits in the box it opens: the answer comes once the box is gone.
        pass


def check_window(w, role_names):
    """The window's own role and name, and a name on everything in it."""
    seen_windows.append("%s (%s)" % (w.name, w.getRoleName()))
    check(w.getRole() in role_names, "%r reaches the bus as %s" % (w.name, w.getRoleName()))
    check(w.name != "", "a %s has a name" % w.getRoleName())
    for n in walk(w):
        if n is w:
            continue
        if n.getRole() in NAMED_ROLES and n.getState().contains(pyatspi.STATE_SHOWING):
            check(n.name != "", "%r: a %s without a name (%r)" % (
                w.name, n.getRoleName(), text_of(n)))


def check_main_screen(main_screen):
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
    check(any(n.getRole() == pyatspi.ROLE_IMAGE for n in nodes), "the main screen's picture")


def answer_boxes(application, until, seconds=60):
    """Answers every box that comes (No to a question, else OK) until
    `until()` finds something."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = until()
        if found is not None:
            return found
        for w in showing(application):
            if w.getRole() == pyatspi.ROLE_ALERT:
                check_window(w, {pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG})
                names = [n.name for n in walk(w) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
                press(w, "&No" if "&No" in names else "No" if "No" in names else
                      "&OK" if "&OK" in names else "OK")
                time.sleep(0.2)
                break
        time.sleep(0.1)
    sys.exit("never came: the chart")


def start(program, data):
    return subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=dict(os.environ, XDG_DATA_HOME=data))


def stop(process):
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()


def run_through_the_game(program, data):
    process = start(program, data)
    try:
        application = wait_for(app, "the program on the bus")
        panel = wait_for(window(application, "Willowtide"), "the start panel")
        check_window(panel, {pyatspi.ROLE_FRAME})
        press(panel, "BEGIN")
        main_screen = wait_for(window(application, MAIN_TITLE), "the main screen")
        check_window(main_screen, {pyatspi.ROLE_FRAME})
        check_main_screen(main_screen)

        # The Help menu's texts, each a dialog closed by its Close command.
        for item in ("How to play", "About Willowtide"):
            press(main_screen, item)
            text = wait_for(window(application, item), item)
            check_window(text, {pyatspi.ROLE_DIALOG})
            press(text, "&Close" if any(n.name == "&Close" for n in walk(text)) else "Close")
            wait_for(lambda: None if window(application, item)() else True, item + " closed")

        # An input box, a question and a file dialog, each left unanswered.
        press(main_screen, "TRAINING")
        box = wait_for(window(application, None, pyatspi.ROLE_DIALOG), "the input box")
        check_window(box, {pyatspi.ROLE_DIALOG})
        press(box, "&Cancel" if any(n.name == "&Cancel" for n in walk(box)) else "Cancel")
        time.sleep(0.3)
        no_box = lambda: None if any(w.getRole() == pyatspi.ROLE_ALERT
                                     for w in showing(application)) else True
        answer_boxes(application, no_box)  # what TRAINING says of no amount
        press(main_screen, "RETIRE")
        question = wait_for(window(application, None, pyatspi.ROLE_ALERT), "RETIRE's question")
        check_window(question, {pyatspi.ROLE_ALERT})
        press(question, "&No" if any(n.name == "&No" for n in walk(question)) else "No")
        time.sleep(0.3)
        press(main_screen, "SAVE")
        dialog = wait_for(window(application, "WILLOWTIDE SAVE"), "the save dialog")
        check_window(dialog, {pyatspi.ROLE_DIALOG, pyatspi.ROLE_FILE_CHOOSER})
        press(dialog, "Cancel")
        time.sleep(0.3)

        # Ten match days, their boxes answered, bring the chart.
        def chart_or_press():
            found = window(application, "Willowtide --- Charts")()
            if found is None and not any(w.getRole() == pyatspi.ROLE_ALERT
                                         for w in showing(application)):
                press(main_screen, "NEXT MATCH")
                time.sleep(0.2)
            return found
        chart = answer_boxes(application, chart_or_press)
        check_window(chart, {pyatspi.ROLE_DIALOG})
        check(chart.description != "", "the chart tells what it shows")
        press(chart, "EXIT")
        answer_boxes(application,
                     lambda: None if window(application, "Willowtide --- Charts")() else True)
        time.sleep(0.5)
        answer_boxes(application, no_box)

        # The record book, and over it the record submission form.
        press(main_screen, "RECORDS")
        book = wait_for(window(application, "Willowtide RECORDS"), "the record book")
        check_window(book, {pyatspi.ROLE_DIALOG})
        press(book, "INTERNET")
        form = wait_for(window(application, "Willowtide --- Submit Records"), "the submission form")
        check_window(form, {pyatspi.ROLE_DIALOG})
        combos = [n for n in walk(form) if n.getRole() == pyatspi.ROLE_COMBO_BOX]
        check([c.name for c in combos] == ["Are You On Mailing List?"],
              "the combo named by its heading: %r" % [c.name for c in combos])
    finally:
        stop(process)


def run_to_the_mailing_list(program, data):
    process = start(program, data)
    try:
        application = wait_for(app, "the program on the bus")
        panel = wait_for(window(application, "Willowtide"), "the start panel")
        press(panel, "BEGIN")
        main_screen = wait_for(window(application, MAIN_TITLE), "the main screen")
        press(main_screen, "INTERNET")
        form = wait_for(window(application, "Willowtide -- Mailing List"), "the mailing-list form")
        check_window(form, {pyatspi.ROLE_DIALOG})
        entries = [n for n in walk(form) if n.getRole() in (pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT)]
        check(len(entries) >= 6, "six boxes to type into, not %d" % len(entries))
    finally:
        stop(process)


def main():
    book = sys.argv[2]
    for run in (run_through_the_game, run_to_the_mailing_list):
        # A data folder of its own each time, with a record book to read: a
        # career kept by an earlier run would make BEGIN ask first.
        data = tempfile.mkdtemp(prefix="willowtide-a11y-")
        os.makedirs(os.path.join(data, "willowtide"))
        shutil.copy(book, os.path.join(data, "willowtide", "wlt.wlt"))
        try:
            run(sys.argv[1], data)
        finally:
            shutil.rmtree(data, ignore_errors=True)
    print("windows seen:", ", ".join(seen_windows))
    print("accessibility: %d passed, %d failed" % (checks - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
