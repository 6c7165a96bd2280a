#!/usr/bin/env python3
"""Kills the scripted player at random moments while it keeps its career,
then takes the career up again: CONTINUE must always find a whole career,
the last one kept or the one before.

The player plays two match days, then types salary after salary into the
SALARY box (each one a change, so each one a write of the kept career) and
prints each after typing it. A kill can land before a write, inside it or
after it, so the career taken up holds the last salary printed or the one
typed after it, and never anything else.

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
    taken_up = inside_write = 0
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
        if "career.json" not in names:
            continue  # killed before the first career was kept
        printed = [int(e["text"]) for e in events(logged.decode("utf-8", "replace"))
                   if e.get("event") == "print" and e.get("name") == "Text1"]
        last = printed[-1] if printed else 5  # 5: the salary a new career starts with
        check = subprocess.run([wt, "--script", os.path.join(work, "check.txt")], env=env,
                               capture_output=True, text=True)
        found = events(check.stdout)
        if check.returncode != 0 or any(e.get("event") == "message" for e in found):
            sys.exit(f"kill {k}: CONTINUE failed: {check.stderr}{check.stdout}")
        salary = int(next(e["text"] for e in found if e.get("name") == "Text1"))
        history = next(e["lines"] for e in found if e.get("name") == "History")
        allowed = {last, last + 1} if printed else {5, 1}
        if salary not in allowed or len(history) < (2 if printed else 0):
            sys.exit(f"kill {k}: CONTINUE found salary {salary} and {len(history)} History "
                     f"lines; the run had printed {last}")
        taken_up += 1
    print(f"kill_while_keeping: {kills} kills, {taken_up} careers taken up whole, "
          f"{inside_write} kills inside a write (a temporary file left beside it)")


if __name__ == "__main__":
    main()
