#!/usr/bin/python3
"""tools/balance against the real game: a small sweep gives the same rows on local processes
and on a local two-worker Dask cluster, a worker killed in the middle of a task has the task
run again, a run that stalls is a row with its exit code, and report.html draws its charts
in headless Chromium without a script error.

    /usr/bin/python3 tools/test_balance.py PELLMARK
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from balancelab import runs  # noqa: E402

PELLMARK = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "release", "pellmark")
BALANCE = os.path.join(HERE, "balance")
# Two levels, three seeds, one skill: long enough that a worker is caught in a task, short enough for a test.
GRID = ["--levels", "1-2", "--seeds", "0-2", "--skills", "default"]


def sweep(out, *extra):
    cmd = [sys.executable, BALANCE, "sweep", *GRID, "--pellmark", PELLMARK, "--out", out, *extra]
    proc = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
    if proc.returncode != 0:
        raise AssertionError("sweep failed: %s\n%s" % (proc.stdout, proc.stderr))
    return proc


def rows(out):
    from balancelab import report
    return report.load(os.path.join(out, "runs.csv"))


def children_of(pid):
    """Process ids whose parent is pid (from /proc)."""
    out = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                if int(fields[1]) == pid:
                    out.append(int(entry))
            except OSError:
                pass
    return out


class Cluster:
    """`tools/balance cluster --workers 2` in the background; its scheduler and worker pids."""

    def __enter__(self):
        self.proc = subprocess.Popen([sys.executable, BALANCE, "cluster", "--workers", "2"], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)
        self.workers = []
        while len(self.workers) < 2:
            line = self.proc.stdout.readline()
            if not line:
                raise AssertionError("the cluster ended before its workers were up")
            if line.startswith("scheduler "):
                self.address = line.split()[1]
            m = re.match(r"worker \S+ pid (\d+)", line)
            if m:
                self.workers.append(int(m.group(1)))
        return self

    def __exit__(self, *exc):
        self.proc.send_signal(signal.SIGTERM)
        try:
            self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class BalanceToolTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="pellmark-balance-test-")
        cls.local = os.path.join(cls.tmp, "local")
        sweep(cls.local, "--jobs", "2")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def test_local_rows_are_whole(self):
        got = rows(self.local)
        self.assertEqual(len(got), 6, "three seeds of two levels")
        self.assertEqual({r["exit_code"] for r in got}, {"0"})
        self.assertEqual({(r["seed"], r["level"]) for r in got}, {(str(s), str(lv)) for s in range(3) for lv in (1, 2)})
        for r in got:
            self.assertGreater(float(r["game_seconds"]), 0)
            self.assertGreater(float(r["held_dps"]), 0)
            self.assertGreater(float(r["enemy_hp"]), 0)

    def test_cluster_gives_the_same_rows_and_reruns_a_killed_workers_task(self):
        with Cluster() as cluster:
            out = os.path.join(self.tmp, "cluster")
            sweep(out, "--scheduler", cluster.address)
            self.assertEqual(rows(out), rows(self.local))

            killed = os.path.join(self.tmp, "killed")
            cmd = [sys.executable, BALANCE, "sweep", *GRID, "--pellmark", PELLMARK, "--out", killed, "--scheduler",
                   cluster.address]
            proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            victim = None
            deadline = time.monotonic() + 60
            while victim is None and time.monotonic() < deadline:
                for pid in cluster.workers:
                    # A worker caught with a game running is in the middle of a task.
                    if any(os.path.basename(os.readlink("/proc/%d/exe" % c)) == "pellmark"
                           for c in children_of(pid) if os.path.exists("/proc/%d/exe" % c)):
                        victim = pid
                        break
                time.sleep(0.02)
            self.assertIsNotNone(victim, "no worker was seen running a game")
            os.kill(victim, signal.SIGKILL)
            log, _ = proc.communicate(timeout=600)
            self.assertEqual(proc.returncode, 0, log)
            self.assertEqual(rows(killed), rows(self.local), "the killed worker's task was not run again\n" + log)

    def test_a_stalled_run_is_a_row_with_its_exit_code(self):
        result = runs.run_task({"pellmark": PELLMARK, "levels": "1-2", "seed": 0, "skill": "default",
                                "overrides": {}, "timeout": 0.5, "record": ""})
        got = runs.rows_of(result)
        self.assertEqual(len(got), 1)
        self.assertEqual(got[0]["exit_code"], runs.STALLED)
        self.assertEqual(got[0]["level"], "")
        crashed = runs.rows_of(runs.run_task({"pellmark": "/bin/false", "levels": "1", "seed": 3, "skill": "expert",
                                              "overrides": {"bot.aimError": 2}, "timeout": 10, "record": ""}))
        self.assertEqual([(r["exit_code"], r["seed"], r["overrides"]) for r in crashed], [(1, 3, "bot.aimError=2")])

    def test_report_draws_every_chart_in_headless_chromium(self):
        chromium = shutil.which("chromium") or shutil.which("chromium-browser")
        if not chromium:
            self.skipTest("chromium is not installed (apt-get install chromium): the report is not rendered")
        page = os.path.join(self.local, "report.html")
        with open(page) as f:
            text = f.read()
        self.assertNotRegex(text, r"(src|href)=[\"']?https?:", "the page must not reach the network")
        profile = tempfile.mkdtemp(prefix="chromium-", dir=self.tmp)
        flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                 "--enable-logging=stderr", "--v=0", "--virtual-time-budget=5000"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        dom = subprocess.run([chromium, *flags, "--dump-dom", "file://" + page], capture_output=True, text=True,
                             timeout=120)
        body = re.search(r"<body[^>]*>", dom.stdout)
        self.assertIsNotNone(body, dom.stderr[-2000:])
        self.assertIn('data-charts="4"', body.group(0))
        self.assertIn('data-drawn="4"', body.group(0), "a chart drew nothing")
        self.assertNotRegex(dom.stderr, r"Uncaught|CONSOLE\(\d+\)\].*[Ee]rror", "a script error on the page")
        shot = os.path.join(self.tmp, "report.png")
        subprocess.run([chromium, *flags, "--window-size=1200,2600", "--screenshot=" + shot, "file://" + page],
                       capture_output=True, timeout=120)
        import matplotlib.image
        pixels = matplotlib.image.imread(shot)
        # Charts and their lines, not a blank page: many colours are drawn.
        colours = {tuple(p) for p in pixels[::7, ::7, :3].reshape(-1, 3).round(2).tolist()}
        self.assertGreater(len(colours), 20)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
