#!/usr/bin/env python3
"""Checks the include graph between source folders.

Rules:
  * the engine layer (src/platform/*) includes no game folder;
  * no folder reaches itself again through its includes (no cycles, so no two
    folders include each other);
  * game folders stand in one order (GAME_ORDER, lowest first, also written in
    docs/ARCHITECTURE.md) and include only folders below their own; folders that
    share a place are peers and include none of each other. The interface's
    subfolders (ui/widgets, ui/flow, ...) take part as folders of their own.

Usage: check_includes.py [SRC_DIR]   (exit code 1 and one line per fault)
"""
import os
import re
import sys

# Lowest first; a tuple holds peers.
GAME_ORDER = [
    "common",
    ("behaviours", "data", "monetization"),
    "progress",
    "battle",
    "player",  # reads the battle; the battle reaches the player only through the bus
    "ui/widgets",
    "ui/tutorial",
    "ui/flow",
    ("ui/hud", "ui/menus"),
    "ui",  # the interface's registration, above its subfolders
    "bot",
    "app",
]
GAME_RANK = {}
for rank, entry in enumerate(GAME_ORDER):
    for folder in entry if isinstance(entry, tuple) else (entry,):
        GAME_RANK[folder] = rank
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(rel_path):
    """'platform/core/Engine.h' -> 'platform/core'; 'battle/GameWorld.h' -> 'battle';
    'ui/hud/BtnWeaponSlot.h' -> 'ui/hud'; None outside src."""
    parts = rel_path.split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "platform":
        return "platform/" + parts[1] if len(parts) >= 3 else None
    if parts[0] == "ui" and len(parts) >= 3:
        return "ui/" + parts[1]
    return parts[0]


def collect(src):
    edges = {}  # (from, to) -> first file that makes the edge
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            here = folder_of(rel)
            if here is None:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for inc in INCLUDE.findall(text):
                there = folder_of(inc)
                if there is None or there == here:
                    continue
                if not os.path.exists(os.path.join(src, inc)):
                    continue  # not one of ours
                edges.setdefault((here, there), rel + ' includes "' + inc + '"')
    return edges


def find_cycles(edges):
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
    cycles, seen = [], set()
    for start in sorted(graph):
        stack = [(start, [start])]
        while stack:
            node, path = stack.pop()
            for nxt in sorted(graph.get(node, ())):
                if nxt == start:
                    cycle = path + [start]
                    key = frozenset(cycle)
                    if key not in seen:
                        seen.add(key)
                        cycles.append(cycle)
                elif nxt not in path and nxt > start:
                    stack.append((nxt, path + [nxt]))
    return cycles


def check(src):
    edges = collect(src)
    faults = []
    for (a, b), where in sorted(edges.items()):
        if a.startswith("platform/") and not b.startswith("platform/"):
            faults.append(f"the engine layer includes the game: {where}")
        if a in GAME_RANK and b in GAME_RANK:
            if GAME_RANK[b] > GAME_RANK[a]:
                faults.append(f"{a} includes the higher layer {b}: {where}")
            elif GAME_RANK[b] == GAME_RANK[a]:
                faults.append(f"{a} includes its peer {b}: {where}")
    for cycle in find_cycles(edges):
        steps = [edges[(cycle[i], cycle[i + 1])] for i in range(len(cycle) - 1)]
        faults.append("folders include each other: " + " -> ".join(cycle) + " (" + "; ".join(steps) + ")")
    return faults


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    faults = check(os.path.normpath(src))
    for f in faults:
        print(f)
    if not faults:
        print("include graph: no faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
