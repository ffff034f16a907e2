"""Holds scripts/check_layers.py against small source trees: a sound one passes, and each breach of the layers
is named with its file."""

import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

LIBRARIES = """
ventrolo_library(system LAYER system PRIVATE Qt6::Core)
ventrolo_library(base LAYER base USES system)
ventrolo_library(graphics LAYER drawing USES base PRIVATE Qt6::Gui)
ventrolo_library(document LAYER model USES graphics)
ventrolo_library(owl LAYER windows USES document PRIVATE Qt6::Widgets)
ventrolo_library(editor LAYER windows USES owl)
"""

SOUND = {
    "system/clock.cpp": "#include <QDateTime>\n",
    "system/clock.h": "#include <cstdint>\n",
    "base/texts.h": '#include "system/clock.h"\n',
    "graphics/dc.cpp": '#include <QPainter>\n#include <QString>\n#include "base/texts.h"\n',
    "document/page.h": '#include "graphics/dc.h"\n#include "base/texts.h"\n',
    "graphics/dc.h": "",
    "owl/window.cpp": '#include <QWidget>\n#include "document/page.h"\n',
    "editor/tool.cpp": '#include "owl/window.h"\n',
    "owl/window.h": "",
}

# Each breach: the files it changes or adds, a CMake text in place of the sound one or None, and what the
# check must say.
BREACHES = [
    ({"document/page.cpp": '#include "owl/window.h"\n'}, None, "src/document/page.cpp: includes owl/window.h"),
    ({"document/page.cpp": "#include <QString>\n"}, None, "Qt Core (<QString>), which the model layer may not"),
    ({"graphics/dc.cpp": "#include <QWidget>\n"}, None, "Qt Widgets (<QWidget>), which the drawing layer may not"),
    ({"system/clock.h": "#include <QString>\n"}, None, "src/system/clock.h: includes Qt (<QString>) in a header"),
    ({"editor/tool.cpp": "#include <QWidget>\n"}, None, "Qt Widgets (<QWidget>), which editor does not link"),
    ({"base/texts.cpp": '#include "graphics/dc.h"\n'}, None, "includes graphics/dc.h, which is not below base"),
    ({}, LIBRARIES.replace("document LAYER model USES graphics", "document LAYER model USES graphics owl"),
     "document (model) uses owl"),
    ({}, LIBRARIES.replace("graphics LAYER drawing USES base PRIVATE Qt6::Gui",
                           "graphics LAYER drawing USES base PRIVATE Qt6::Widgets"),
     "graphics links Qt Widgets, which the drawing layer may not"),
    ({}, LIBRARIES.replace("document LAYER model", "document"), "document names no layer"),
    ({"chem/ring.cpp": ""}, None, "src/chem/ring.cpp: belongs to no library"),
]


def run(files, libraries):
    with tempfile.TemporaryDirectory() as folder:
        src = Path(folder) / "src"
        for name, text in files.items():
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(text)
        (src / "CMakeLists.txt").write_text(libraries)
        done = subprocess.run([sys.executable, "-B", str(ROOT / "scripts" / "check_layers.py"), str(src)],
                              capture_output=True, text=True)
        return done.returncode, done.stderr


def main():
    code, said = run(SOUND, LIBRARIES)
    assert code == 0 and not said, said
    for changes, libraries, expected in BREACHES:
        code, said = run(SOUND | changes, libraries or LIBRARIES)
        assert code != 0 and expected in said, (expected, said)
        assert len(said.strip().splitlines()) == 1, said  # the breach alone


if __name__ == "__main__":
    main()
