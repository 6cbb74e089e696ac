#!/usr/bin/env python3
"""Checks that includes in src/ only run downward through the layers, and that no Qt header
reaches the Qt-free core. Prints every include that breaks the order; exit status 1 if any."""
import pathlib
import re
import sys

# Each folder and the folders it may include (itself always). Lower layers first.
ALLOWED = {
    "platform": set(),
    "platform/headless": {"platform"},
    "platform/qt": {"platform"},
    "model": {"platform"},
    "geometry": {"model", "platform"},
    "output": {"geometry", "model", "platform"},
    "print": {"geometry", "model", "platform"},
    "view": {"geometry", "model", "platform"},
    "forms": {"output", "print", "view", "geometry", "model", "platform"},
    "windows": {"forms", "output", "print", "view", "geometry", "model", "platform", "platform/qt"},
    "app": {"windows", "forms", "output", "print", "view", "geometry", "model", "platform",
            "platform/qt", "platform/headless"},
}
QT_ALLOWED = {"platform/qt", "windows", "app"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(path, src):
    rel = path.parent.relative_to(src).as_posix()
    return rel


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src").resolve()
    faults = []
    folders_seen = set()
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = folder_of(path, src)
        folders_seen.add(folder)
        if folder not in ALLOWED:
            faults.append(f"{path.relative_to(src)}: folder {folder!r} has no place in the layers")
            continue
        for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            kind, name = m.groups()
            where = f"{path.relative_to(src)}:{n}"
            if kind == "<":
                if re.match(r"Q[A-Za-z]", name) and folder not in QT_ALLOWED:
                    faults.append(f"{where}: Qt header <{name}> in the Qt-free {folder}/")
                continue
            target = pathlib.PurePosixPath(name).parent.as_posix()
            if target in ("", "."):
                faults.append(f"{where}: include \"{name}\" names no folder")
            elif target != folder and target not in ALLOWED.get(folder, set()):
                faults.append(f"{where}: {folder}/ includes {name}, which is not below it")
    for f in faults:
        print(f)
    if not folders_seen:
        print(f"no sources under {src}")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
