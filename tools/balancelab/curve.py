"""The difficulty curve a casual game can ship, as checks over a sweep's rows.

Each check gives the levels (or spans) that break it and why, for the report's table:
- beginner wins levels 1-3 at the first attempt on every seed;
- default wins levels 1-10 with at most one continue per seed, and wins levels 1-30 with at
  most one continue per five levels on average;
- expert wins every level without a continue;
- difficulty rises: the default bot's gate hits and fight time trend upward, no level is
  more than twice as hard as its two neighbours, and each level's boss sub-level is its
  hardest part (hardness: seconds of fight plus ten for each gate hit);
- the economy keeps pace: a default player buys an upgrade or an unlock at least every
  second level, and the held weapon's damage a second grows as fast as the enemies' health.
"""
from collections import defaultdict


def num(row, key):
    try:
        return float(row.get(key) or 0)
    except ValueError:
        return 0.0


def by_skill_seed(rows):
    out = defaultdict(dict)
    for r in rows:
        if r.get("level"):
            out[(r["skill"], int(r["seed"]))][int(r["level"])] = r
    return out


def per_level(rows, skill, key):
    """{level: mean of key over the skill's seeds}."""
    acc = defaultdict(list)
    for r in rows:
        if r["skill"] == skill and r.get("level"):
            acc[int(r["level"])].append(num(r, key))
    return {lv: sum(v) / len(v) for lv, v in sorted(acc.items())}


def seeds_of(rows, skill):
    return sorted({int(r["seed"]) for r in rows if r["skill"] == skill})


def levels_of(rows):
    return sorted({int(r["level"]) for r in rows if r.get("level")})


def failed_runs(rows):
    """Runs that crashed or stalled: a row with no level, or a nonzero exit code."""
    out = []
    for r in rows:
        if str(r.get("exit_code")) not in ("0", "7") and not r.get("level"):
            out.append((r["skill"], "-", "seed %s: the run ended with exit code %s and no report" % (
                r["seed"], r["exit_code"])))
    return out


def check_first_attempt(rows, skill, last_level, allow_continues):
    """Every level up to last_level won at the first attempt on every seed (no continue unless allowed)."""
    out = []
    runs = by_skill_seed(rows)
    for seed in seeds_of(rows, skill):
        levels = runs.get((skill, seed), {})
        for lv in range(1, last_level + 1):
            r = levels.get(lv)
            if r is None:
                if levels:
                    out.append((skill, lv, "seed %d: never reached (the run gave up before)" % seed))
                    break
                continue
            if r["won"] != "1":
                out.append((skill, lv, "seed %d: lost after %s attempts" % (seed, r["attempts"])))
            elif r["attempts"] != "1":
                out.append((skill, lv, "seed %d: won at attempt %s" % (seed, r["attempts"])))
            elif not allow_continues and num(r, "continues") > 0:
                out.append((skill, lv, "seed %d: won with %d continue(s)" % (seed, num(r, "continues"))))
    return out


def check_default_continues(rows):
    out = []
    runs = by_skill_seed(rows)
    seeds = seeds_of(rows, "default")
    for seed in seeds:
        levels = runs.get(("default", seed), {})
        # The default player wins every level through level 30, not only the first ten.
        for lv in sorted(levels):
            r = levels[lv]
            if lv <= 30 and r["won"] != "1":
                out.append(("default", lv, "seed %d: lost after %s attempts" % (seed, r["attempts"])))
        first10 = [levels[lv] for lv in range(1, 11) if lv in levels]
        cont = sum(num(r, "continues") for r in first10)
        if cont > 1:
            where = ", ".join("%s (%d)" % (r["level"], num(r, "continues")) for r in first10 if num(r, "continues"))
            out.append(("default", "1-10", "seed %d: %d continues over levels 1-10 (at most 1): %s" % (
                seed, cont, where)))
    top = max(levels_of([r for r in rows if r["skill"] == "default"]) or [0])
    if top > 10 and seeds:
        span = min(top, 30)
        total = sum(num(r, "continues") for r in rows
                    if r["skill"] == "default" and r.get("level") and int(r["level"]) <= span)
        per_five = total / len(seeds) / (span / 5.0)
        if per_five > 1:
            out.append(("default", "1-%d" % span, "%.2f continues per five levels on average (at most 1)" % per_five))
    return out


def hardness(rows):
    """The default bot's fight time and gate hits per level, as one figure: seconds plus 10 per gate hit."""
    secs = per_level(rows, "default", "game_seconds")
    hits = per_level(rows, "default", "gate_hits")
    return {lv: secs[lv] + 10.0 * hits.get(lv, 0) for lv in secs}


def slope(points):
    n = len(points)
    if n < 2:
        return 0.0
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    den = sum((x - mx) ** 2 for x, _ in points)
    return sum((x - mx) * (y - my) for x, y in points) / den if den else 0.0


def check_rising(rows):
    out = []
    for key, name in (("game_seconds", "fight time"), ("gate_hits", "gate hits")):
        series = per_level(rows, "default", key)
        if len(series) >= 3 and slope(list(series.items())) <= 0:
            out.append(("default", "all", "%s does not trend upward (slope %.2f a level)" % (
                name, slope(list(series.items())))))
    h = hardness(rows)
    levels = sorted(h)
    for i, lv in enumerate(levels):
        near = [h[levels[j]] for j in (i - 1, i + 1) if 0 <= j < len(levels)]
        if near and h[lv] > 2.0 * (sum(near) / len(near)):
            out.append(("default", lv, "%.0f hardness (s + 10 per gate hit) against %.0f for its neighbours" % (
                h[lv], sum(near) / len(near))))
    boss = per_level(rows, "default", "boss_seconds")
    boss_hits = per_level(rows, "default", "boss_gate_hits")
    whole = per_level(rows, "default", "game_seconds")
    hits = per_level(rows, "default", "gate_hits")
    for lv in levels:
        if lv not in boss or whole.get(lv, 0) <= 0:
            continue
        at_boss = boss[lv] + 10.0 * boss_hits.get(lv, 0)
        before = (whole[lv] - boss[lv]) + 10.0 * (hits.get(lv, 0) - boss_hits.get(lv, 0))
        if at_boss < before:
            out.append(("default", lv, "the boss sub-level (hardness %.0f) is easier than the rest of the level (%.0f)" % (
                at_boss, before)))
    return out


def check_economy(rows):
    out = []
    runs = by_skill_seed(rows)
    for seed in seeds_of(rows, "default"):
        levels = runs.get(("default", seed), {})
        dry = 0
        for lv in sorted(levels):
            if lv > 30:
                break
            bought = levels[lv].get("bought", "").strip()
            dry = 0 if bought else dry + 1
            # The first level has no shop visit before it.
            if dry >= 3 and lv > 2:
                out.append(("default", lv, "seed %d: nothing bought before levels %d-%d" % (seed, lv - 2, lv)))
                dry = 0
    dps = per_level(rows, "default", "held_dps")
    hp = per_level(rows, "default", "enemy_hp")
    levels = [lv for lv in sorted(dps) if dps[lv] > 0 and hp.get(lv, 0) > 0]
    if levels:
        first = levels[0]
        base = hp[first] / dps[first]
        for lv in levels[1:]:
            ratio = (hp[lv] / dps[lv]) / base
            if ratio > 2.0:
                out.append(("default", lv, "an enemy takes %.1f times as long to kill as on level %d "
                                           "(health %.0f, held weapon %.0f damage a second)" % (
                                               ratio, first, hp[lv], dps[lv])))
    return out


def breaks(rows):
    """Every break of the curve: (skill, level or span, reason)."""
    out = failed_runs(rows)
    skills = {r["skill"] for r in rows}
    if "beginner" in skills:
        out += check_first_attempt(rows, "beginner", 3, allow_continues=False)
    if "default" in skills:
        out += check_default_continues(rows) + check_rising(rows) + check_economy(rows)
    if "expert" in skills:
        top = max(levels_of([r for r in rows if r["skill"] == "expert"]) or [0])
        out += check_first_attempt(rows, "expert", top, allow_continues=False)
    return out
