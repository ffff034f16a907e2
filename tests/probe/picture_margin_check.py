#!/usr/bin/env python3
"""Holds the picture export of a drawn structure against ImageMagick's view of what it drew: the PNG of
aspirin keeps a margin of page colour on every side and is at most a fifth larger than its drawing plus that
margin, at the export's own resolution and at 300 dpi."""

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ASPIRIN = """aspirin
  hand-written

 13 13  0  0  0  0  0  0  0  0999 V2000
    2.5981   -2.2500    0.0000 C   0  0
    1.2990   -1.5000    0.0000 C   0  0
    1.2990    0.0000    0.0000 O   0  0
    0.0000   -2.2500    0.0000 O   0  0
    0.0000    0.0000    0.0000 C   0  0
   -1.2990    0.7500    0.0000 C   0  0
   -1.2990    2.2500    0.0000 C   0  0
    0.0000    3.0000    0.0000 C   0  0
    1.2990    2.2500    0.0000 C   0  0
    1.2990    0.7500    0.0000 C   0  0
    2.5981    0.0000    0.0000 C   0  0
    2.5981   -1.5000    0.0000 O   0  0
    3.8971    0.7500    0.0000 O   0  0
  1  2  1  0
  2  3  2  0
  2  4  1  0
  4  5  1  0
  5  6  2  0
  6  7  1  0
  7  8  2  0
  8  9  1  0
  9 10  2  0
 10  5  1  0
 10 11  1  0
 11 12  2  0
 11 13  1  0
M  END
"""
# A tenth of an inch at the resolution of the picture.
MARGIN_INCH = 0.1


def trimmed(png):
    """Width, height and offsets of what the picture shows besides its background."""
    out = subprocess.run(["convert", str(png), "-trim", "-format", "%w %h %W %H %X %Y", "info:"],
                         capture_output=True, text=True, check=True).stdout.split()
    width, height, full_width, full_height = map(int, out[:4])
    left, top = (int(value) for value in out[4:6])
    return width, height, full_width, full_height, left, top


def main():
    if not shutil.which("convert"):
        print("ImageMagick is not installed; nothing checked")
        return
    probe = Path(os.environ.get("VENTROLO_BIN", "build/release/bin")) / "probe"
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        (folder / "aspirin.mol").write_text(ASPIRIN)
        for dpi in (None, 300):
            png = folder / f"aspirin{dpi or ''}.png"
            args = [str(probe), "convert"] + (["--dpi", str(dpi)] if dpi else []) + [str(folder / "aspirin.mol"), str(png)]
            result = subprocess.run(args, capture_output=True, text=True)
            if result.returncode != 0:
                faults.append(f"export at {dpi} dpi failed: {result.stderr.strip()}")
                continue
            width, height, full_width, full_height, left, top = trimmed(png)
            density = dpi or round(float(subprocess.run(["identify", "-units", "PixelsPerInch", "-format", "%x",
                                                         str(png)], capture_output=True, text=True).stdout or 0))
            margin = max(1, round(MARGIN_INCH * (density or 100)) - 2)
            right, bottom = full_width - left - width, full_height - top - height
            if min(left, top, right, bottom) < margin:
                faults.append(f"at {dpi} dpi the margins are {left}, {top}, {right}, {bottom} px, under {margin}")
            for name, drawn, whole in (("width", width, full_width), ("height", height, full_height)):
                if whole > 1.2 * (drawn + 2 * (margin + 2)):
                    faults.append(f"at {dpi} dpi the {name} is {whole} px for {drawn} px of drawing")

        # Far-off coordinates: the PDF page still shows the structure, where the window puts an opened file.
        far = "\n".join(
            f"{float(line[:10]) + 900:10.4f}{float(line[10:20]) - 900:10.4f}{line[20:]}" if index in range(4, 17) else line
            for index, line in enumerate(ASPIRIN.splitlines()))
        (folder / "far.mol").write_text(far + "\n")
        result = subprocess.run([str(probe), "convert", str(folder / "far.mol"), str(folder / "far.pdf")],
                                capture_output=True, text=True)
        if result.returncode != 0:
            faults.append(f"the PDF export failed: {result.stderr.strip()}")
        elif shutil.which("pdftoppm"):
            subprocess.run(["pdftoppm", "-r", "30", "-png", "-singlefile", str(folder / "far.pdf"), str(folder / "far")],
                           check=True)
            width, height, *_ = trimmed(folder / "far.png")
            if width < 5 or height < 5:
                faults.append("the PDF page of a molfile with far-off coordinates is empty")
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
