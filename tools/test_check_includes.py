#!/usr/bin/env python3
"""Shows that check_includes.py finds each kind of fault in a small made-up tree."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

TREE = {
    "platform/core/Engine.h": '#include "platform/routine/Routine.h"\n',
    "platform/routine/Routine.h": "",
    "platform/render/Camera.h": '#include "platform/ui/Canvas.h"\n',
    "platform/ui/Canvas.h": '#include "platform/render/Camera.h"\n#include "common/Texts.h"\n',
    "common/Texts.h": '#include <string>\n#include "platform/core/Engine.h"\n',
    "data/Table.h": '#include "common/Texts.h"\n#include "ui/Menu.h"\n',
    "ui/Menu.h": '#include "data/Table.h"\n',
    "battle/World.h": '#include "player/Gun.h"\n',
    "player/Gun.h": '#include "battle/Enemy.h"\n',
    "battle/Enemy.h": '#include "missing/Nowhere.h"\n',
    "ui/hud/Hearts.h": '#include "ui/flow/Flow.h"\n#include "ui/menus/Shop.h"\n',
    "ui/flow/Flow.h": '#include "ui/widgets/Roll.h"\n',
    "ui/menus/Shop.h": "",
    "ui/widgets/Roll.h": '#include "ui/flow/Flow.h"\n',
}


def main():
    with tempfile.TemporaryDirectory() as src:
        for rel, text in TREE.items():
            path = os.path.join(src, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        faults = check_includes.check(src)
    expected = [
        'the engine layer includes the game: platform/ui/Canvas.h includes "common/Texts.h"',
        'data includes the higher layer ui: data/Table.h includes "ui/Menu.h"',
        'battle includes the higher layer player: battle/World.h includes "player/Gun.h"',
        'ui/hud includes its peer ui/menus: ui/hud/Hearts.h includes "ui/menus/Shop.h"',
        'ui/widgets includes the higher layer ui/flow: ui/widgets/Roll.h includes "ui/flow/Flow.h"',
        "folders include each other: ui/flow -> ui/widgets -> ui/flow",
        "folders include each other: platform/render -> platform/ui -> platform/render",
        "folders include each other: data -> ui -> data",
        "folders include each other: battle -> player -> battle",
    ]
    missing = [e for e in expected if not any(f.startswith(e) for f in faults)]
    extra = [f for f in faults if not any(f.startswith(e) for e in expected)]
    for m in missing:
        print("not reported:", m)
    for x in extra:
        print("reported wrongly:", x)
    if missing or extra:
        return 1
    print(f"check_includes: all {len(expected)} planted faults found, nothing else")
    return 0


if __name__ == "__main__":
    sys.exit(main())
