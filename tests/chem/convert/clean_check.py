"""`probe clean` on the stereo corpus and on NCI structures. The same compound, stereo included, as RDKit
reads `probe rewrite` and `probe clean` of the file, for at least 99 %; and for at least 99 % of the
ordinary structures (no bridged ring systems, no metals), bonds of even length and no atoms on top of each
other. The bridged systems and metal complexes are counted apart: the layout library crowds them."""

import math
import pathlib
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger
from rdkit.Chem import rdMolDescriptors

import stereo_corpus
from drawing_faults import layout_faults

RDLogger.DisableLog("rdApp.*")
REQUIRED_SHARE = 0.99

METALS = {"Li", "Na", "K", "Mg", "Ca", "Al", "Fe", "Co", "Ni", "Cu", "Zn", "Ag", "Au", "Hg", "Pt", "Pd", "Sn",
          "Pb", "Cr", "Mn", "Ti", "Zr", "Ru", "Rh", "Os", "Ir", "Cd", "Tl", "Bi", "Sb", "Ge", "Ga", "In", "B"}


def ordinary(mol):
    return (rdMolDescriptors.CalcNumBridgeheadAtoms(mol) == 0 and
            not any(atom.GetSymbol() in METALS for atom in mol.GetAtoms()))


def run(command, path, folder):
    out = folder / f"{path.stem}.{command}.sdf"
    subprocess.run([str(stereo_corpus.probe_path()), command, str(path), str(out)], check=True)
    return list(Chem.SDMolSupplier(str(out)))


def check(path, folder):
    rewritten = run("rewrite", path, folder)
    cleaned = run("clean", path, folder)
    assert len(rewritten) == len(cleaned), f"{len(cleaned)} records cleaned for {len(rewritten)}"
    compared = same = plain = even = 0
    faults = {}
    for number, (old, new) in enumerate(zip(rewritten, cleaned), 1):
        if old is None:
            continue
        compared += 1
        if new is not None and Chem.MolToSmiles(old) == Chem.MolToSmiles(new):
            same += 1
        else:
            faults.setdefault("another compound" if new else "not read", []).append(number)
        if new is None:
            continue
        found = layout_faults(new)
        kind = "ordinary" if ordinary(new) else "bridged or metal"
        if kind == "ordinary":
            plain += 1
            even += 0 if found else 1
        for fault in found:
            faults.setdefault(f"{fault} ({kind})", []).append(number)
    print(f"{path.name}: {compared} records, {same / compared:.2%} the same compound; "
          f"{plain} ordinary, {even / plain:.2%} of them laid out well")
    for fault, records in faults.items():
        print(f"  {len(records):5d}  {fault}  e.g. records {records[:8]}")
    return same / compared >= REQUIRED_SHARE and even / plain >= REQUIRED_SHARE


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as name:
        results = [check(path, pathlib.Path(name)) for path in (stereo_corpus.corpus()[0], stereo_corpus.nci_layout())]
    sys.exit(0 if all(results) else 1)
