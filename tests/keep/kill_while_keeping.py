#!/usr/bin/env python3
"""Kills the scripted player at random moments while it keeps its career,
then takes the career up again: CONTINUE must always find the career as the
killed run left it, with no step lost and none played twice, and a match
day killed in the middle must come back to the same outcome.

The player plays two match days, then types salary after salary into the
SALARY box (each one a step of the journal) and prints each after typing
it. A kill can land anywhere: inside a match day, between its boxes, while
a step or the whole career is written. The career taken up holds the last
salary printed or the one typed after it; its History is the beginning of
the History an unkilled run writes, and at least as long as the killed run
had shown; and the boxes CONTINUE shows are the ones the killed run had
not shown yet (the one it was killed at, shown but not answered, again).

usage: kill_while_keeping.py WILLOWTIDE WORKDIR [KILLS]
"""
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import time

SALARIES = 4000


def play_script():
    lines = ["click UserControl1.Command4", "set money 30000", "set skill 900",
             "click Command3", "wait 1300", "click Command3", "wait 1300"]
    for n in range(1, SALARIES + 1):
        lines += [f"set Text1 {n}", "print Text1"]
    return "\n".join(lines) + "\n"


CHECK = "print UserControl1.Continue\nclick UserControl1.Continue\nprint Text1 History\n"


def events(text):
    out = []
    for line in text.splitlines():
        try:
            out.append(json.loads(line))
        except ValueError:
            break  # the last line of a killed run may be cut short
    return out


def main():
    wt, work = sys.argv[1], sys.argv[2]
    kills = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    with open(os.path.join(work, "play.txt"), "w") as f:
        f.write(play_script())
    with open(os.path.join(work, "check.txt"), "w") as f:
        f.write(CHECK)
    rng = random.Random(13)
    taken_up = inside_write = mid_press = 0
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    whole = subprocess.run([wt, "--seed", "4242", "--script", os.path.join(work, "play.txt")],
                           env=dict(os.environ, XDG_DATA_HOME=data), capture_output=True, text=True)
    reference = events(whole.stdout)
    ref_messages = [e["text"] for e in reference if e.get("event") == "message"]
    ref_history = [e["text"] for e in reference if e.get("event") == "history"]
    for k in range(kills):
        data = os.path.join(work, "data")
        shutil.rmtree(data, ignore_errors=True)
        env = dict(os.environ, XDG_DATA_HOME=data)
        play = subprocess.Popen([wt, "--seed", "4242", "--script", os.path.join(work, "play.txt")],
                                env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.02, 0.5))
        play.send_signal(signal.SIGKILL)
        logged, _ = play.communicate()
        folder = os.path.join(data, "willowtide")
        names = os.listdir(folder) if os.path.isdir(folder) else []
        inside_write += sum(1 for n in names if n.startswith("career.json."))
        if "career.journal" not in names:
            continue  # killed before the career began
        killed = events(logged.decode("utf-8", "replace"))
        printed = [int(e["text"]) for e in killed
                   if e.get("event") == "print" and e.get("name") == "Text1"]
        shown = [e["text"] for e in killed if e.get("event") == "message"]
        written = [e["text"] for e in killed if e.get("event") == "history"]
        last = printed[-1] if printed else 5  # 5: the salary a new career starts with
        check = subprocess.run([wt, "--script", os.path.join(work, "check.txt")], env=env,
                               capture_output=True, text=True)
        found = events(check.stdout)
        if check.returncode != 0:
            sys.exit(f"kill {k}: CONTINUE failed: {check.stderr}{check.stdout}")
        salary = int(next(e["text"] for e in found if e.get("name") == "Text1"))
        history = next(e["lines"] for e in found if e.get("name") == "History")
        again = [e["text"] for e in found if e.get("event") == "message"]
        allowed = {last, last + 1} if printed else {5, 1}
        if salary not in allowed:
            sys.exit(f"kill {k}: CONTINUE found salary {salary}; the run had printed {last}")
        if history != ref_history[:len(history)] or len(history) < len(written):
            sys.exit(f"kill {k}: CONTINUE found the History {history}; the run had written "
                     f"{written}, and an unkilled run writes {ref_history}")
        starts = {len(shown), max(len(shown) - 1, 0)}
        if again and not any(ref_messages[s:s + len(again)] == again for s in starts):
            sys.exit(f"kill {k}: CONTINUE showed {again} after {shown}; an unkilled run shows "
                     f"{ref_messages}")
        mid_press += bool(again)
        taken_up += 1
    print(f"kill_while_keeping: {kills} kills, {taken_up} careers taken up whole, "
          f"{mid_press} of them in the middle of a match day, "
          f"{inside_write} kills inside a write (a temporary file left beside it)")


if __name__ == "__main__":
    main()
