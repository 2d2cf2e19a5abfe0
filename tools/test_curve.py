#!/usr/bin/env python3
"""The curve's checks on small hand-made sweeps: each break the report's table must list."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from balancelab import curve  # noqa: E402


def row(seed, level, won="1", attempts="1", continues="0"):
    return {"skill": "default", "seed": str(seed), "level": str(level), "won": won, "attempts": attempts,
            "continues": continues, "game_seconds": "100", "gate_hits": "1", "boss_seconds": "60",
            "boss_gate_hits": "1", "bought": "upgrade 1001 to LV.2 (110 coins)", "held_dps": "100",
            "enemy_hp": "40"}


class CurveTest(unittest.TestCase):
    def test_a_default_level_lost_after_level_ten_is_a_break(self):
        rows = [row(0, lv) for lv in range(1, 28)] + [row(0, 28, won="0", attempts="2")]
        lost = [b for b in curve.check_default_continues(rows) if "lost" in b[2]]
        self.assertEqual(lost, [("default", 28, "seed 0: lost after 2 attempts")])

    def test_a_run_won_throughout_has_no_loss(self):
        rows = [row(s, lv) for s in range(2) for lv in range(1, 31)]
        self.assertEqual([b for b in curve.check_default_continues(rows) if "lost" in b[2]], [])


if __name__ == "__main__":
    unittest.main()
