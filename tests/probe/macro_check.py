#!/usr/bin/env python3
"""Holds `probe macro`, which runs a macro through the program's own runner and interpreter, against RDKit: a
macro that opens a molfile with a charged stereo centre, saves it as a document, opens that again and exports a
molfile hands back the compound that RDKit read from the input; a failing command and a stop-free error come back
as failed runs with their reason, all as one JSON line each."""

import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

from rdkit import Chem

PROBE = Path(os.environ.get("VENTROLO_BIN", "build/release/bin")) / "probe"

# (S)-alanine as its zwitterion, drawn with a wedge.
ALANINE = """alanine
  by hand

  6  5  0  0  1  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -1.2990    0.7500    0.0000 N   0  3  0  0  0  0  0  0  0  0  0  0
    0.0000   -1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    2.5981    0.0000    0.0000 O   0  5  0  0  0  0  0  0  0  0  0  0
    1.2990    2.2500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  1  3  1  0
  1  4  1  1
  2  5  1  0
  2  6  2  0
M  CHG  2   3   1   5  -1
M  END
"""

MACRO = """
local doc = ventrolo.open(arg[1])
doc:save_as(arg[2] .. "/saved.vt2")
local again = ventrolo.open(arg[2] .. "/saved.vt2")
again:export(arg[2] .. "/out.mol")
ventrolo.message("pages: " .. again:page_count())
return again:file_name()
"""


def probe_macro(*args):
    run = subprocess.run([str(PROBE), "macro", *map(str, args)], capture_output=True, text=True, timeout=60)
    lines = run.stdout.splitlines()
    if len(lines) != 1:
        return run.returncode, {"error": f"not one line: {run.stdout!r} {run.stderr!r}"}
    return run.returncode, json.loads(lines[0])


def main():
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        source = folder / "alanine.mol"
        source.write_text(ALANINE)
        macro = folder / "round.lua"
        macro.write_text(MACRO)
        code, result = probe_macro(macro, source, folder)
        expected = Chem.MolToSmiles(Chem.MolFromMolFile(str(source)))
        out = folder / "out.mol"
        if code != 0 or result.get("failed") is not False:
            faults.append(f"the macro failed: {result}")
        elif result.get("message") != "pages: 1" or result.get("value") != str(folder / "saved.vt2"):
            faults.append(f"the macro's message and value are not what it returned: {result}")
        elif not out.exists() or Chem.MolToSmiles(Chem.MolFromMolFile(str(out))) != expected:
            faults.append(f"the exported molfile is not the compound {expected}")

        bad = folder / "bad.lua"
        bad.write_text("ventrolo.open(arg[1])")
        code, result = probe_macro(bad, folder / "missing.mol")
        if code != 1 or not result.get("failed") or "missing.mol" not in result.get("message", ""):
            faults.append(f"opening a missing file should fail the run and name the file: {result}")
        code, result = probe_macro(folder / "absent.lua")
        if code != 1 or "absent.lua" not in result.get("message", ""):
            faults.append(f"a missing macro should fail the run and name the file: {result}")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
