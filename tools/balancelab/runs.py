"""One task of a sweep: a headless bot run of a level range for one skill and seed.

The task runs `pellmark --headless --autoplay` in a folder of its own (a fresh saved
game, a settings file with the skill and the overrides) and turns its balance
report into rows. It never raises: a run that crashes, or stalls past the time
limit and is killed, is one row with its exit code, so a sweep never loses it.
"""
import csv
import ctypes
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time

# The columns of pellmark's balance report (its CSV), in its order.
REPORT_COLUMNS = ["level", "won", "attempts", "game_seconds", "kills", "head_shots", "gate_hits", "coins_earned",
                  "diamonds_earned", "continues", "slot_weapons", "bonus_coins", "bonus_diamonds", "coins_spent",
                  "diamonds_spent", "bought", "held_dps", "enemy_hp", "next_price", "boss_seconds",
                  "boss_gate_hits"]
RUN_COLUMNS = ["skill", "seed", "overrides", "exit_code"]
COLUMNS = RUN_COLUMNS + REPORT_COLUMNS

# The exit code of a run killed for taking longer than its limit (as timeout(1) says it).
STALLED = 124


def nested_settings(skill, overrides):
    """{"bot": {"skill": ...}} with every "a.b.c" override merged in as nested keys."""
    out = {"bot": {"skill": skill}}
    for key, value in overrides.items():
        node = out
        parts = key.split(".")
        for part in parts[:-1]:
            node = node.setdefault(part, {})
        node[parts[-1]] = value
    return out


def overrides_text(overrides):
    return " ".join("%s=%s" % (k, json.dumps(v)) for k, v in sorted(overrides.items()))


def _die_with_parent():
    # A worker killed mid-task takes its game with it instead of leaving an orphan.
    libc = ctypes.CDLL("libc.so.6", use_errno=True)
    libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def _read_rows(csv_path):
    if not os.path.exists(csv_path):
        return []
    with open(csv_path, newline="") as f:
        return list(csv.DictReader(f))


def run_task(task):
    """task: pellmark, levels, seed, skill, overrides (dict), timeout (s). Returns a dict with
    the rows, the exit code, the wall time and the tail of the game's log."""
    work = tempfile.mkdtemp(prefix="pellmark-sweep-")
    started = time.monotonic()
    try:
        config = os.path.join(work, "config", "pellmark")
        os.makedirs(config)
        with open(os.path.join(config, "settings.json"), "w") as f:
            json.dump(nested_settings(task["skill"], task["overrides"]), f)
        report = os.path.join(work, "report.json")
        cmd = [task["pellmark"], "--headless", "--autoplay", "--levels", task["levels"], "--seed",
               str(task["seed"]), "--data-dir", os.path.join(work, "data"), "--report", report,
               "--log-level", "warn"]
        if task.get("assets"):
            cmd += ["--assets", task["assets"]]
        if task.get("record"):
            cmd += ["--record", task["record"]]
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"))
        with open(os.path.join(work, "log.txt"), "w") as log:
            proc = subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, env=env,
                                    preexec_fn=_die_with_parent)
            try:
                code = proc.wait(timeout=task["timeout"])
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
                code = STALLED
        with open(os.path.join(work, "log.txt"), errors="replace") as log:
            tail = log.read()[-2000:]
        rows = _read_rows(os.path.join(work, "report.csv"))
        return {"task": task, "exit_code": code, "rows": rows, "wall": time.monotonic() - started, "log": tail,
                "host": os.uname().nodename}
    except Exception as e:  # a task reports its own failure as a row; it never takes the sweep down
        return {"task": task, "exit_code": -1, "rows": [], "wall": time.monotonic() - started, "log": repr(e),
                "host": os.uname().nodename}
    finally:
        shutil.rmtree(work, ignore_errors=True)


def rows_of(result):
    """The sweep's rows of one task: its report's rows, or one row with only the exit code."""
    task = result["task"]
    base = {"skill": task["skill"], "seed": task["seed"], "overrides": overrides_text(task["overrides"]),
            "exit_code": result["exit_code"]}
    if not result["rows"]:
        return [dict(base, **{c: "" for c in REPORT_COLUMNS})]
    return [dict(base, **{c: r.get(c, "") for c in REPORT_COLUMNS}) for r in result["rows"]]
