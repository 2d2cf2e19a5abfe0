"""Runs every task of a sweep, on this machine's cores or on a Dask cluster."""
import concurrent.futures
import csv
import os
import sys
import time

from balancelab import runs


def parse_range(text):
    """ "1-10" or "3" or "0,2,5" into a list of ints."""
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-", 1)
            out.extend(range(int(a), int(b) + 1))
        elif part:
            out.append(int(part))
    return out


def level_span(text):
    levels = parse_range(text)
    if not levels or levels != list(range(levels[0], levels[-1] + 1)):
        raise ValueError("levels must be one range A-B, got %r" % text)
    return "%d-%d" % (levels[0], levels[-1])


def tasks_of(args, overrides):
    """One task per skill and seed: the bot carries coins and purchases level to level as a player does."""
    span = level_span(args.levels)
    out = []
    for skill in [s for s in args.skills.split(",") if s]:
        for seed in parse_range(args.seeds):
            task = {"pellmark": os.path.abspath(args.pellmark), "levels": span, "seed": seed, "skill": skill,
                    "overrides": overrides, "timeout": args.timeout, "record": "",
                    "assets": os.path.abspath(args.assets) if args.assets else ""}
            if args.record:
                task["record"] = os.path.abspath(os.path.join(args.out, "replays", "%s-%d.pmreplay" % (skill, seed)))
            out.append(task)
    return out


def run_local(tasks, jobs, progress):
    # Each task is a process of its own; threads only wait for them.
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(runs.run_task, t) for t in tasks]
        for f in concurrent.futures.as_completed(futures):
            progress(f.result())
        return [f.result() for f in futures]


def run_dask(tasks, scheduler, progress):
    import cloudpickle
    from distributed import Client, as_completed

    # Workers need only the game: the task's code travels with it.
    cloudpickle.register_pickle_by_value(runs)
    with Client(scheduler, timeout="20s") as client:
        futures = client.map(runs.run_task, tasks, pure=False)
        for f in as_completed(futures):
            progress(f.result())
        return client.gather(futures)


def write_csv(path, rows):
    with open(path, "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=runs.COLUMNS)
        w.writeheader()
        for r in rows:
            w.writerow(r)


def sort_key(row):
    level = row.get("level") or "0"
    return (row["skill"], int(row["seed"]), int(level))


def sweep(args, overrides):
    tasks = tasks_of(args, overrides)
    os.makedirs(args.out, exist_ok=True)
    if args.record:
        os.makedirs(os.path.join(args.out, "replays"), exist_ok=True)
    started = time.monotonic()
    done = [0]

    def progress(result):
        done[0] += 1
        t = result["task"]
        won = sum(1 for r in result["rows"] if r.get("won") == "1")
        print("[%d/%d] %s seed %d: exit %d, %d of %d levels won, %.1f s on %s" % (
            done[0], len(tasks), t["skill"], t["seed"], result["exit_code"], won, len(result["rows"]),
            result["wall"], result["host"]), flush=True)
        if result["exit_code"] not in (0,):
            sys.stdout.write("  log: " + result["log"].strip().replace("\n", "\n  log: ")[-600:] + "\n")

    if args.scheduler:
        results = run_dask(tasks, args.scheduler, progress)
    else:
        results = run_local(tasks, args.jobs or os.cpu_count() or 1, progress)
    wall = time.monotonic() - started
    rows = sorted((r for res in results for r in runs.rows_of(res)), key=sort_key)
    write_csv(os.path.join(args.out, "runs.csv"), rows)
    where = args.scheduler or "%d local processes" % (args.jobs or os.cpu_count() or 1)
    print("%d tasks, %d rows in %.1f s of wall time on %s -> %s" % (
        len(tasks), len(rows), wall, where, os.path.join(args.out, "runs.csv")), flush=True)
    return rows, wall
