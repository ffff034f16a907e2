#!/usr/bin/env python3
"""Holds `probe describe`, `stereo` and `inchi` on documents and drawings: a structure converted into a vt2
and a CDX file is described from them as from its molfile."""

import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

# L-alanine with a wedge, so that the stereo descriptor must survive the trip through each format.
ALANINE = """alanine
  hand-written

  6  5  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.8660    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.8660    0.5000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000   -1.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.7321    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    0.8660    1.5000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  1  3  1  0
  1  4  1  1
  2  5  1  0
  2  6  2  0
M  END
"""


def run(probe, *args):
    return subprocess.run([str(probe), *map(str, args)], capture_output=True, text=True)


def lines(result):
    return [json.loads(line) for line in result.stdout.splitlines() if line.strip()]


def main():
    probe = Path(os.environ.get("VENTROLO_BIN", "build/release/bin")) / "probe"
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        (folder / "ala.mol").write_text(ALANINE)
        expected = {command: lines(run(probe, command, folder / "ala.mol")) for command in ("describe", "stereo", "inchi")}
        if expected["describe"][0].get("formula") != "C3H7NO2":
            faults.append(f"the molfile itself is described as {expected['describe']}")
        for suffix in (".vt2", ".cdx"):
            drawing = folder / f"ala{suffix}"
            result = run(probe, "convert", folder / "ala.mol", drawing)
            if result.returncode != 0:
                faults.append(f"convert to {suffix} failed: {result.stderr.strip()}")
                continue
            for command, want in expected.items():
                result = run(probe, command, drawing)
                if result.returncode != 0 or lines(result) != want:
                    faults.append(f"{command} on {suffix} gave {result.stdout.strip()!r} {result.stderr.strip()!r}, "
                                  f"not {want}")

    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
