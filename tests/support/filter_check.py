"""What the checks of the filters share: the built programs, run offscreen, the structures that every drawing
format must carry, the damaged files that `probe convert` must refuse, and the run of a check's parts in one
temporary folder."""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

BIN = Path(os.environ.get("VENTROLO_BIN", "build/release/bin"))
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen")
# By name, as SMILES: a stereo centre, a carboxylate, a charged nitrogen and an isotope, which every drawing
# format must carry there and back.
FILTER_MOLECULES = {
    "ibuprofen": "CC(C)Cc1ccc(cc1)[C@@H](C)C(=O)O",
    "alanine": "C[C@H](N)C(=O)O",
    "chlorobenzoate": "[O-]C(=O)c1ccc(Cl)cc1",
    "methylammonium": "C[NH3+]",
    "carbon13": "[13CH3]CO",
}


def run(*args, env=ENV):
    """Runs the program with the arguments, offscreen unless given another environment; output and errors
    come back as text, bytes that are not UTF-8 (a title in a file's own code page) replaced."""
    return subprocess.run([str(a) for a in args], capture_output=True, text=True, errors="replace", env=env)


def check_all(*checks):
    """Runs each `check(folder, faults)` in one temporary folder and ends the program with the faults found;
    without faults the checks' answers come back in order."""
    faults = []
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        answers = [check(folder, faults) for check in checks]
    if faults:
        sys.exit("\n".join(faults))
    return answers


def check_refused(folder, cases, suffix, faults):
    """Writes each damaged file of `cases` (name: bytes) and converts it to a molfile: each must be refused
    with exit status 1 and no sanitizer report."""
    for name, data in cases.items():
        path = folder / f"damaged-{name.replace(' ', '-')}{suffix}"
        path.write_bytes(data)
        done = run(BIN / "probe", "convert", path, folder / "damaged.mol")
        if done.returncode != 1 or "Sanitizer" in done.stderr:
            faults.append(f"{name}: exit {done.returncode}, {done.stderr.strip()[:200]!r}")
