#!/usr/bin/python3
"""The desktop program's kept career, played and killed as a player would.

Presses NEXT MATCH thirty times on the real desktop program (its path is the first
argument), every box answered over the accessibility bus, and kills the
program (SIGKILL) once, at the second box of a match day: the day's score
has been shown, the rest of the day not yet. Started again, CONTINUE must
bring back the very box the program was killed at, and the day must end
with the score shown before the kill. At the end the career's journal,
played again by `willowtide --replay`, must give the History the main
screen shows. Run it inside with-window-manager --accessibility.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import windows_accessible as wa
from windows_accessible import (MAIN_TITLE, app, check, press, showing, text_of, wait_for,
                                walk, window)

PRESSES = 30
SEEN = []  # every box and press, in order, told when a check fails
SCORED = re.compile(r" scored (\d+\*?) in this match$")


def box_text(box):
    return "\n".join(n.name for n in walk(box) if n.getRole() == pyatspi.ROLE_LABEL and n.name)


def answer(box):
    names = [n.name for n in walk(box) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    press(box, next(n for n in ("&No", "No", "&OK", "OK") if n in names))


def field(main_screen, heading):
    for n in walk(main_screen):
        if n.name == heading and n.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_TEXT):
            value = text_of(n)
            if value not in (None, heading):
                return value
    return None


def history(main_screen):
    lists = [n for n in walk(main_screen) if n.name == "HISTORY" and n.getRole() in (
        pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE)]
    if not lists:
        return None
    return [n.name for n in walk(lists[0]) if n is not lists[0] and n.name]


def start(program, data):
    return subprocess.Popen([program, "--seed", "2026"], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, env=dict(os.environ, XDG_DATA_HOME=data))


def play(application, main_screen, on_box, presses):
    """Presses NEXT MATCH until it has been pressed PRESSES times in all
    (`presses[0]` counts them) or the career ends, answering every box;
    `on_box(text, matches, nth_box_of_the_day)` may return False to stop
    there, the box left open."""
    nth = 0
    deadline = time.monotonic() + 300
    said = time.monotonic()
    while time.monotonic() < deadline:
        if time.monotonic() - said > 15:
            said = time.monotonic()
            print("playing: matches %s, showing %r" % (field(main_screen, "MATCHES:"), [
                (w.name, w.getRoleName(), box_text(w), [n.name for n in walk(w)
                 if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]) for w in showing(application)
                if w.getRole() == pyatspi.ROLE_ALERT]), flush=True)
        alert = next((w for w in showing(application) if w.getRole() == pyatspi.ROLE_ALERT), None)
        if alert is not None:
            nth += 1
            text = box_text(alert)
            SEEN.append(text)
            if not on_box(text, field(main_screen, "MATCHES:"), nth):
                return False
            answer(alert)
            time.sleep(0.15)
            continue
        chart = window(application, "Willowtide --- Charts")()
        if chart is not None:
            press(chart, "EXIT")
            time.sleep(0.3)
            continue
        if any(w.getRole() == pyatspi.ROLE_DIALOG for w in showing(application)):
            time.sleep(0.1)
            continue
        button = next((n for n in walk(main_screen) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                       and n.name == "NEXT MATCH"), None)
        if presses[0] == PRESSES or button is None or \
                not button.getState().contains(pyatspi.STATE_ENABLED):
            return True
        nth = 0
        presses[0] += 1
        SEEN.append("-- NEXT MATCH %d" % presses[0])
        press(main_screen, "NEXT MATCH")
        time.sleep(0.2)
    sys.exit("the career never came to its end: matches %s, showing %r" % (
        field(main_screen, "MATCHES:"), [(w.name, w.getRoleName()) for w in showing(application)]))


def main():
    program = sys.argv[1]
    data = tempfile.mkdtemp(prefix="willowtide-kill-")
    try:
        # Played up to the second box of a day from the third on, and killed.
        process = start(program, data)
        application = wait_for(app, "the program on the bus")
        press(wait_for(window(application, "Willowtide"), "the start panel"), "BEGIN")
        main_screen = wait_for(window(application, MAIN_TITLE), "the main screen")
        killed_at = {}

        def until_the_second_box(text, matches, nth):
            m = SCORED.search(text)
            if m:
                killed_at["score"] = m.group(1)
            if nth == 2 and matches is not None and int(matches) >= 3:
                killed_at.update(text=text, lines=len(history(main_screen) or []))
                return False
            return True

        presses = [0]
        finished = play(application, main_screen, until_the_second_box, presses)
        check(not finished and "score" in killed_at, "a day with a second box came")
        SEEN.append("-- killed")
        process.kill()
        process.wait()
        if finished:
            return 1

        # CONTINUE: the box killed at, again, first of all.
        process = start(program, data)
        application = wait_for(app, "the program again on the bus")
        press(wait_for(window(application, "Willowtide"), "the start panel again"), "CONTINUE")
        first = wait_for(lambda: next((w for w in showing(application)
                                       if w.getRole() == pyatspi.ROLE_ALERT), None),
                         "the box the program was killed at")
        check(box_text(first) == killed_at["text"],
              "CONTINUE shows the box killed at: %r, not %r" % (killed_at["text"],
                                                                 box_text(first)))
        main_screen = wait_for(window(application, MAIN_TITLE), "the main screen again")
        if os.environ.get("WT_SHOT"):  # a picture of what CONTINUE shows, to look at
            time.sleep(1)
            subprocess.run(["import", "-window", "root", os.environ["WT_SHOT"]], check=False)
        play(application, main_screen, lambda text, matches, nth: True, presses)
        shown = history(main_screen)
        check(shown is not None and len(shown) > killed_at["lines"],
              "the HISTORY list is read: %r" % shown)
        if shown and len(shown) > killed_at["lines"]:
            day = shown[killed_at["lines"]]
            check(" scored %s " % killed_at["score"] in day,
                  "the day killed in ends with the score it showed (%s): %r"
                  % (killed_at["score"], day))
        process.kill()
        process.wait()

        # The journal played again gives the History the screen showed.
        replay = subprocess.run(
            [program, "--replay", os.path.join(data, "willowtide", "career.journal")],
            capture_output=True, text=True, timeout=120)
        check(replay.returncode == 0, "--replay: %s" % replay.stderr)
        lines = [json.loads(l) for l in replay.stdout.splitlines()]
        played = next((l["lines"] for l in lines if l.get("name") == "History"), None)
        check(played == shown, "the journal played again gives the History shown:\n%r\n%r"
              % (played, shown))
    finally:
        shutil.rmtree(data, ignore_errors=True)
    if wa.failures:
        print("what was seen:\n" + "\n".join(SEEN))
    print("kill at a box: %d passed, %d failed" % (wa.checks - len(wa.failures), len(wa.failures)))
    return 1 if wa.failures else 0


if __name__ == "__main__":
    sys.exit(main())
