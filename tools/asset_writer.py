"""The command line shared by the content generators: write the generated files
under assets/ (only those whose text changed), or with --check list the ones that
are out of date and fail."""
import argparse
import os


def run(name, description, generate, assets):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    out = generate()
    stale = []
    for rel, text in sorted(out.items()):
        path = os.path.join(assets, rel)
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == text
        except FileNotFoundError:
            same = False
        if same:
            continue
        stale.append(rel)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if args.check:
        for rel in stale:
            print("out of date:", rel)
        return 1 if stale else 0
    print("%s: %d files, %d written" % (name, len(out), len(stale)))
    return 0
