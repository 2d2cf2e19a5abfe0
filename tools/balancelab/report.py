"""report.html: one self-contained page of the sweep (matplotlib SVG inlined, no network)."""
import csv
import html
import io
import os

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402

from balancelab import curve  # noqa: E402

SKILL_COLOURS = {"beginner": "#58C26B", "default": "#F5B642", "expert": "#E5484D"}

# Counts the charts whose drawing has a size, so a headless browser (and a person
# with the console open) can tell the page drew them all.
DRAWN_SCRIPT = """<script>
window.addEventListener("load", function () {
  var drawn = 0, charts = document.querySelectorAll("figure.chart svg");
  charts.forEach(function (svg) { var b = svg.getBBox(); if (b.width > 0 && b.height > 0) drawn++; });
  document.body.setAttribute("data-charts", charts.length);
  document.body.setAttribute("data-drawn", drawn);
});
</script>"""


def load(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def skills_in(rows):
    order = ["beginner", "default", "expert"]
    found = {r["skill"] for r in rows}
    return [s for s in order if s in found] + sorted(found - set(order))


def svg_of(fig):
    out = io.StringIO()
    fig.savefig(out, format="svg", bbox_inches="tight")
    plt.close(fig)
    text = out.getvalue()
    return text[text.index("<svg"):]  # drop the XML prologue: the page holds the drawing inline


def line_chart(ax, rows, key, ylabel, skills, mean=True):
    for skill in skills:
        series = curve.per_level(rows, skill, key)
        if series:
            ax.plot(list(series), list(series.values()), marker="o", label=skill,
                    color=SKILL_COLOURS.get(skill, None))
    ax.set_xlabel("level")
    ax.set_ylabel(ylabel)
    ax.grid(alpha=0.3)
    ax.legend()


def win_chart(rows, skills):
    fig, (a, b) = plt.subplots(1, 2, figsize=(10, 3.6))
    line_chart(a, rows, "won", "win rate over seeds", skills)
    a.set_ylim(-0.05, 1.05)
    line_chart(b, rows, "continues", "continues a run (mean)", skills)
    fig.suptitle("Win rate and continues per level")
    return svg_of(fig)


def effort_chart(rows, skills):
    fig, (a, b) = plt.subplots(1, 2, figsize=(10, 3.6))
    line_chart(a, rows, "gate_hits", "gate hits (mean)", skills)
    line_chart(b, rows, "game_seconds", "fight time, s (mean)", skills)
    boss = curve.per_level(rows, "default", "boss_seconds")
    if boss:
        b.plot(list(boss), list(boss.values()), linestyle="--", color="#6B6A73", label="default: boss sub-level")
        b.legend()
    fig.suptitle("Gate hits and fight time per level")
    return svg_of(fig)


def economy_chart(rows):
    fig, ax = plt.subplots(figsize=(10, 3.6))
    earned = curve.per_level(rows, "default", "coins_earned")
    bonus = curve.per_level(rows, "default", "bonus_coins")
    price = curve.per_level(rows, "default", "next_price")
    levels = list(earned)
    ax.bar([lv - 0.2 for lv in levels], [earned[lv] for lv in levels], width=0.4, color="#FFC83D",
           label="coins earned in the level")
    ax.bar([lv + 0.2 for lv in levels], [bonus.get(lv, 0) for lv in levels], width=0.4, color="#C9A24A",
           label="bonus after the win (wheel, idle)")
    ax.plot(list(price), list(price.values()), marker="o", color="#2B2A33", label="next upgrade of the held weapon")
    ax.set_xlabel("level")
    ax.set_ylabel("coins (default bot, mean)")
    ax.grid(alpha=0.3)
    ax.legend()
    fig.suptitle("Coins earned against the price of the next upgrade")
    return svg_of(fig)


def weapon_chart(rows):
    fig, ax = plt.subplots(figsize=(10, 3.6))
    dps = curve.per_level(rows, "default", "held_dps")
    hp = curve.per_level(rows, "default", "enemy_hp")
    ax.plot(list(dps), list(dps.values()), marker="o", color="#5BD6F0", label="held weapon, damage a second")
    ax.set_xlabel("level")
    ax.set_ylabel("damage a second")
    ax.grid(alpha=0.3)
    other = ax.twinx()
    other.plot(list(hp), list(hp.values()), marker="s", color="#E5484D", label="enemy body health (mean)")
    other.set_ylabel("health")
    lines = ax.get_lines() + other.get_lines()
    ax.legend(lines, [line.get_label() for line in lines], loc="upper left")
    fig.suptitle("The held weapon's damage a second against the enemies' health (default bot)")
    return svg_of(fig)


def summary_table(rows, skills):
    out = ["<table><tr><th>skill</th><th>runs</th><th>levels played</th><th>won</th><th>continues</th>"
           "<th>runs not ending cleanly</th></tr>"]
    for skill in skills:
        mine = [r for r in rows if r["skill"] == skill]
        played = [r for r in mine if r.get("level")]
        runs = {r["seed"] for r in mine}
        bad = {r["seed"] for r in mine if str(r["exit_code"]) not in ("0",)}
        out.append("<tr><td>%s</td><td>%d</td><td>%d</td><td>%d</td><td>%d</td><td>%s</td></tr>" % (
            html.escape(skill), len(runs), len(played), sum(1 for r in played if r["won"] == "1"),
            sum(int(curve.num(r, "continues")) for r in played),
            html.escape(", ".join("seed %s" % s for s in sorted(bad, key=int)) or "none")))
    out.append("</table>")
    return "\n".join(out)


def breaks_table(rows):
    found = curve.breaks(rows)
    if not found:
        return "<p class=ok>Every check of the curve holds.</p>"
    out = ["<table><tr><th>skill</th><th>level</th><th>why it breaks the curve</th></tr>"]
    for skill, level, reason in found:
        out.append("<tr><td>%s</td><td>%s</td><td>%s</td></tr>" % (
            html.escape(str(skill)), html.escape(str(level)), html.escape(reason)))
    out.append("</table>")
    return "\n".join(out)


STYLE = """body{font-family:"DejaVu Sans",sans-serif;margin:24px;color:#2B2A33;background:#FAF8F4}
h1{margin-bottom:4px}figure.chart{margin:16px 0;background:#fff;border-radius:12px;padding:8px}
figure.chart svg{max-width:100%;height:auto}table{border-collapse:collapse;margin:8px 0}
td,th{border:1px solid #ccc;padding:4px 8px;text-align:left}th{background:#EEE9E0}.ok{color:#2F8F44}
code{background:#EEE9E0;padding:1px 4px;border-radius:4px}"""


def page(rows, meta):
    skills = skills_in(rows)
    charts = [("Win rate and continues", win_chart(rows, skills)),
              ("Gate hits and fight time", effort_chart(rows, skills)),
              ("Economy", economy_chart(rows)),
              ("Weapon against enemies", weapon_chart(rows))]
    parts = ["<!DOCTYPE html><html lang=en><head><meta charset=utf-8><title>Pellmark balance sweep</title>",
             "<style>%s</style>%s</head><body>" % (STYLE, DRAWN_SCRIPT),
             "<h1>Balance sweep</h1>"]
    if meta.get("command"):
        parts.append("<p>Made by <code>%s</code> in %.0f s of wall time (%s).</p>" % (
            html.escape(meta["command"]), meta.get("wall", 0), html.escape(meta.get("where", ""))))
    parts.append(summary_table(rows, skills))
    parts.append("<h2>Levels that break the curve</h2>")
    parts.append(breaks_table(rows))
    for title, svg in charts:
        parts.append("<figure class=chart><figcaption>%s</figcaption>%s</figure>" % (html.escape(title), svg))
    parts.append("</body></html>")
    return "\n".join(parts)


def write(out_dir, rows, meta):
    path = os.path.join(out_dir, "report.html")
    with open(path, "w") as f:
        f.write(page(rows, meta))
    print("report: %s" % path)
    return path
