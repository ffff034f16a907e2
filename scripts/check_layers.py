#!/usr/bin/env python3
"""Holds the layering rule: a library includes only what it is declared to use, and only src/platform includes Qt."""

import re
import sys
from pathlib import Path

SRC = Path(__file__).resolve().parent.parent / "src"
WINDOW_FREE = ("document", "edmol")
WINDOW_HEADERS = ("platform/ui/", "owl/", "ports/window/", "ports/look/")
# Headers of the window layers that hold no window and that the window-free model may use.
WINDOW_FREE_HEADERS = ("owl/page_struct.h",)


def read_libraries():
    """Maps each library to all that it may include: itself and what it uses, directly or not."""
    reach = {}
    for declaration in re.findall(r"ventrolo_(?:library|engine)\(([^)]*)\)", (SRC / "CMakeLists.txt").read_text()):
        name = declaration.split()[0]
        uses = re.search(r"USES\s(.*?)(PUBLIC|PRIVATE|$)", declaration, re.S)
        reach[name] = {name}.union(*(reach[used] for used in (uses[1].split() if uses else [])))
    return reach


def library_of(path, libraries):
    return next((name for name in libraries if path.startswith(name + "/")), None)


def faults_of(file, libraries):
    own = library_of(file.relative_to(SRC).as_posix(), libraries)
    if own is None:
        yield "belongs to no library"
        return
    for opener, header in re.findall(r'^#include ([<"])([^>"]+)', file.read_text(errors="replace"), re.M):
        if opener == "<":
            if re.match(r"Q[A-Za-z]", header) and not own.startswith("platform/"):
                yield f"includes Qt ({header})"
        elif not (SRC / header).exists():
            if library_of(header, libraries) or (file.parent / header).exists():
                yield f"includes {header}, which is no path from src/"
        elif library_of(header, libraries) not in libraries[own]:
            yield f"includes {header}, which is not below {own}"
        elif own in WINDOW_FREE and header.startswith(WINDOW_HEADERS) and header not in WINDOW_FREE_HEADERS:
            yield f"includes {header}, but {own} uses no window"


def main():
    libraries = read_libraries()
    files = sorted(file for file in SRC.rglob("*") if file.suffix in (".h", ".cpp"))
    faults = [f"src/{file.relative_to(SRC)}: {fault}" for file in files for fault in faults_of(file, libraries)]
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
