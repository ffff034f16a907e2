#!/usr/bin/env python3
"""Holds the layering rule of src/CMakeLists.txt (or of the source folder given), with no exemption:

- every library names a layer of LAYERS and uses only libraries of its own layer or below;
- a file includes only headers of its own library and of the libraries that it uses, directly or not;
- a file includes Qt only from a module that its library links and that its layer allows, and the system
  layer only in its .cpp files, behind its own calls.
"""

import re
import sys
from pathlib import Path

SRC = Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src"

# The layers, lowest first, each with the Qt modules that its libraries may include and link.
GUI = {"Core", "Gui", "Svg"}
WIDGETS = GUI | {"Widgets", "PrintSupport", "SvgWidgets"}
LAYERS = {
    "system": {"Core"},
    "base": set(),
    "chemistry": set(),
    "drawing": GUI,
    "model": set(),
    "editing": set(),
    "exchange": set(),
    "widgets": WIDGETS,
    "windows": WIDGETS,
    "engines": WIDGETS,
    "program": WIDGETS,
}
ORDER = list(LAYERS)

# What including one module's headers brings of the others.
QT_NEEDS = {
    "Gui": {"Core"},
    "Svg": {"Gui", "Core"},
    "Widgets": {"Gui", "Core"},
    "PrintSupport": {"Widgets", "Gui", "Core"},
    "SvgWidgets": {"Svg", "Widgets", "Gui", "Core"},
}


class Library:
    def __init__(self, declaration):
        words = declaration.split()
        self.name = words[0]
        layer = re.search(r"\bLAYER\s+(\S+)", declaration)
        self.layer = layer[1] if layer else None
        uses = re.search(r"\bUSES\s(.*?)(?:\bPUBLIC\b|\bPRIVATE\b|\bFILE\b|\bLAYER\b|$)", declaration, re.S)
        self.uses = uses[1].split() if uses else []
        self.qt = set(re.findall(r"Qt6::(\w+)", declaration))
        public = re.search(r"\bPUBLIC\s(.*?)(?:\bPRIVATE\b|$)", declaration, re.S)
        self.public_qt = set(re.findall(r"Qt6::(\w+)", public[1])) if public else set()
        self.reach = {self.name}
        self.visible_qt = set()


def read_libraries():
    """The libraries in their order of declaration, with what each reaches and the Qt visible to it."""
    libraries = {}
    for declaration in re.findall(r"ventrolo_(?:library|engine)\(([^)]*)\)", (SRC / "CMakeLists.txt").read_text()):
        library = Library(declaration)
        for used in library.uses:
            if used in libraries:
                library.reach |= libraries[used].reach
                library.visible_qt |= libraries[used].public_qt | libraries[used].visible_qt
        libraries[library.name] = library
    return libraries


def declaration_faults(libraries):
    for library in libraries.values():
        where = f"src/CMakeLists.txt: {library.name}"
        if library.layer not in LAYERS:
            yield f"{where} names no layer of {', '.join(ORDER)}"
            continue
        allowed = LAYERS[library.layer]
        for module in sorted(library.qt - allowed):
            yield f"{where} links Qt {module}, which the {library.layer} layer may not"
        for used in library.uses:
            if used not in libraries:
                yield f"{where} uses {used}, which is declared after it or not at all"
            elif libraries[used].layer in LAYERS and ORDER.index(libraries[used].layer) > ORDER.index(library.layer):
                yield f"{where} ({library.layer}) uses {used}, which stands above it ({libraries[used].layer})"


def qt_include_roots():
    return [root for root in sorted(Path("/usr/include").glob("*/qt6")) + [Path("/usr/include/qt6")] if root.is_dir()]


def qt_module_of(header, roots):
    """The Qt module whose headers hold the header, or None for a header of no module."""
    if "/" in header:
        folder = header.split("/")[0]
        return folder[2:] if folder.startswith("Qt") else None
    for root in roots:
        for folder in root.glob("Qt*"):
            if (folder / header).is_file():
                return folder.name[2:]
    return None


def library_of(path, libraries):
    """The library whose folder holds the path, the deepest one where folders nest."""
    owners = [name for name in libraries if path.startswith(name + "/")]
    return max(owners, key=len) if owners else None


def file_faults(file, libraries, roots):
    own_name = library_of(file.relative_to(SRC).as_posix(), libraries)
    if own_name is None:
        yield "belongs to no library"
        return
    own = libraries[own_name]
    allowed = LAYERS.get(own.layer, set())
    linked = set().union(own.qt | own.visible_qt, *(QT_NEEDS.get(module, set()) for module in own.qt | own.visible_qt))
    for opener, header in re.findall(r'^\s*#\s*include\s*([<"])([^>"]+)', file.read_text(errors="replace"), re.M):
        if opener == "<":
            if not re.match(r"Q[A-Za-z]", header):
                continue
            module = qt_module_of(header, roots)
            if module is None:
                yield f"includes <{header}>, which is in no Qt module"
            elif module not in allowed:
                yield f"includes Qt {module} (<{header}>), which the {own.layer} layer may not"
            elif module not in linked:
                yield f"includes Qt {module} (<{header}>), which {own_name} does not link"
            elif own.layer == "system" and file.suffix != ".cpp":
                yield f"includes Qt (<{header}>) in a header of the system layer"
        elif not (SRC / header).exists():
            if library_of(header, libraries) or (file.parent / header).exists():
                yield f"includes {header}, which is no path from src/"
        elif library_of(header, libraries) not in own.reach:
            yield f"includes {header}, which is not below {own_name}"


def main():
    libraries = read_libraries()
    roots = qt_include_roots()
    if not roots:
        sys.exit("check_layers: no Qt 6 headers found under /usr/include")
    files = sorted(file for file in SRC.rglob("*") if file.suffix in (".h", ".cpp"))
    faults = list(declaration_faults(libraries))
    faults += [f"src/{file.relative_to(SRC)}: {fault}" for file in files for fault in file_faults(file, libraries, roots)]
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
