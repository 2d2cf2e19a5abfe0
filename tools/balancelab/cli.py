"""The command line of tools/balance."""
import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def parse_overrides(items):
    out = {}
    for item in items or []:
        if "=" not in item:
            raise SystemExit("--set wants KEY=VALUE, got %r" % item)
        key, value = item.split("=", 1)
        try:
            out[key] = json.loads(value)
        except ValueError:
            out[key] = value  # a bare word is a string
    return out


def build_parser():
    p = argparse.ArgumentParser(prog="tools/balance", description=__doc__)
    sub = p.add_subparsers(dest="command", required=True)
    s = sub.add_parser("sweep", help="run the bot over levels x seeds x skills; write runs.csv and report.html")
    s.add_argument("--levels", default="1-10", help="level range A-B each run plays in order (default 1-10)")
    s.add_argument("--seeds", default="0-6", help="seeds: 0-6, or 0,3,5 (default 0-6)")
    s.add_argument("--skills", default="beginner,default,expert", help="bot skills, comma-separated")
    s.add_argument("--set", action="append", metavar="KEY=VALUE", help="a setting for every run (repeatable)")
    s.add_argument("--pellmark", default=os.path.join(ROOT, "build", "release", "pellmark"), help="the game")
    s.add_argument("--assets", help="content folder the game reads (default: the one it was built with)")
    s.add_argument("--out", required=True, help="folder for runs.csv and report.html")
    s.add_argument("--scheduler", help="tcp://HOST:PORT of a Dask scheduler (default: this machine's cores)")
    s.add_argument("--jobs", type=int, default=0, help="local processes at once (default: one per core)")
    s.add_argument("--timeout", type=float, default=1800, help="wall seconds before a run counts as stalled")
    s.add_argument("--record", action="store_true", help="keep a replay of every run in OUT/replays/")
    c = sub.add_parser("cluster", help="a local Dask scheduler and workers on 127.0.0.1 (until interrupted)")
    c.add_argument("--workers", type=int, default=2)
    c.add_argument("--port", type=int, default=0, help="scheduler port (default: any free one)")
    r = sub.add_parser("report", help="write DIR/report.html again from DIR/runs.csv")
    r.add_argument("dir")
    return p


def main(argv):
    args = build_parser().parse_args(argv)
    if args.command == "cluster":
        from balancelab import cluster
        return cluster.serve(args.workers, args.port)
    from balancelab import report
    if args.command == "report":
        report.write(args.dir, report.load(os.path.join(args.dir, "runs.csv")), {})
        return 0
    from balancelab import sweep
    if not os.path.exists(args.pellmark):
        print("no game at %s (build it: cmake --build build/release)" % args.pellmark, file=sys.stderr)
        return 2
    overrides = parse_overrides(args.set)
    rows, wall = sweep.sweep(args, overrides)
    command = "tools/balance " + " ".join(argv)
    report.write(args.out, rows, {"command": command, "wall": wall, "where": args.scheduler or "local"})
    return 0
