#!/usr/bin/env python3
"""Holds `probe panel` to what a chemist does in the properties panel: three atoms of different elements show
a mixed element, "+." makes each a radical cation in one undo step, and the molfile of the saved document
carries the CHG and RAD lines (read back by RDKit where it is installed); the radical, hydrogen side and
hydrogen display of the atoms survive a save; a bond takes a width of 2 pt; a
text the panel cannot read and a field it does not have are refused with a message."""

import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

CNO = """cno
  hand-written

  3  2  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990    0.7500    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0
    2.5981    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  1  0
M  END
"""

PROBE = Path(os.environ.get("VENTROLO_BIN", "build/release/bin")) / "probe"


def run(*args):
    return subprocess.run([str(PROBE), *map(str, args)], capture_output=True, text=True, timeout=120)


def rdkit_radicals(molfile):
    try:
        from rdkit import Chem
    except ImportError:
        return None
    mol = Chem.MolFromMolFile(str(molfile))
    return [(atom.GetSymbol(), atom.GetFormalCharge(), atom.GetNumRadicalElectrons()) for atom in mol.GetAtoms()]


def charge_faults(folder, document):
    faults = []
    out = folder / "charged.vt2"
    result = run("panel", document, out, "--select", "atoms", "charge=+.")
    if result.returncode != 0:
        return [f"panel charge=+. failed: {result.stderr.strip()}"]
    line = json.loads(result.stdout)
    if line["before"]["element"] != "(mixed)" or line["before"]["charge"] != "0":
        faults.append(f"C, N and O did not show a mixed element and charge 0: {line['before']}")
    if line["after"]["charge"] != "+." or line["undo_steps"] != 1:
        faults.append(f"charge +. gave {line['after']['charge']!r} in {line['undo_steps']} undo steps")
    molfile = folder / "charged.mol"
    result = run("convert", out, molfile)
    if result.returncode != 0:
        return faults + [f"the charged document did not export: {result.stderr.strip()}"]
    text = molfile.read_text()
    if "M  CHG  3   1   1   2   1   3   1" not in text or "M  RAD  3   1   2   2   2   3   2" not in text:
        faults.append(f"the molfile lacks the CHG and RAD lines of three radical cations:\n{text}")
    judged = rdkit_radicals(molfile)
    if judged is not None and judged != [("C", 1, 1), ("N", 1, 1), ("O", 1, 1)]:
        faults.append(f"RDKit reads {judged}")
    return faults


def width_faults(folder, document):
    result = run("panel", document, folder / "wide.vt2", "--select", "bonds", "width=2 pt")
    if result.returncode != 0:
        return [f"panel width=2 pt failed: {result.stderr.strip()}"]
    line = json.loads(result.stdout)
    if line["after"]["width"] != "2 pt" or line["undo_steps"] != 1:
        return [f"width 2 pt gave {line['after']['width']!r} in {line['undo_steps']} undo steps"]
    # The saved document shows the width as it was set.
    result = run("panel", folder / "wide.vt2", folder / "again.vt2", "--select", "bonds")
    if result.returncode != 0 or json.loads(result.stdout)["before"]["width"] != "2 pt":
        return [f"the saved width reads back as {result.stdout.strip()!r} {result.stderr.strip()!r}"]
    return []


def atom_choice_faults(folder, document):
    """The radical, the side of the hydrogens and their display go to every atom in one step each and come
    back from the saved document; the molfile carries the triplets."""
    out = folder / "choices.vt2"
    result = run("panel", document, out, "--select", "atoms", "radical=Triplet (..)", "hydrogen_side=Left",
                 "show_hydrogens=off")
    if result.returncode != 0:
        return [f"panel atom choices failed: {result.stderr.strip()}"]
    if json.loads(result.stdout)["undo_steps"] != 3:
        return [f"three atom choices took {json.loads(result.stdout)['undo_steps']} undo steps"]
    result = run("panel", out, folder / "choices_again.vt2", "--select", "atoms")
    shown = json.loads(result.stdout)["before"] if result.returncode == 0 else {}
    wanted = {"radical": "Triplet (..)", "hydrogen_side": "Left", "show_hydrogens": "off"}
    faults = [f"{key} reads back as {shown.get(key)!r}" for key, value in wanted.items() if shown.get(key) != value]
    molfile = folder / "choices.mol"
    if run("convert", out, molfile).returncode != 0 or "M  RAD  3   1   3   2   3   3   3" not in molfile.read_text():
        faults.append("the molfile lacks the RAD line of three triplets")
    return faults


def refusal_faults(folder, document):
    faults = []
    for args, words in ((["charge=9"], "refused charge=9"), (["shininess=3"], "not a field")):
        out = folder / "refused.vt2"
        result = run("panel", document, out, "--select", "atoms", *args)
        if result.returncode != 1 or words not in result.stderr or out.exists():
            faults.append(f"{args} gave {result.returncode} {result.stderr.strip()!r}, output kept: {out.exists()}")
    return faults


def main():
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        (folder / "cno.mol").write_text(CNO)
        document = folder / "cno.vt2"
        result = run("convert", folder / "cno.mol", document)
        if result.returncode != 0:
            sys.exit(f"convert failed: {result.stderr.strip()}")
        faults = (charge_faults(folder, document) + width_faults(folder, document) +
                  atom_choice_faults(folder, document) + refusal_faults(folder, document))
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
