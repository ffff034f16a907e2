#!/usr/bin/env python3
"""The real SD files of RDKit's data written again with aromatic bonds (bond type 4), as many programs write
them, once with the hydrogen atoms of the file and once without: the formula and weight that `probe describe`
reads from each must be those of the molecule as first read, for at least 99.5 % of the records with
aromatic bonds of each file and form. Open Babel's formula of the same aromatic file is counted beside it.
Records that RDKit cannot write with aromatic bonds, or reads back as another formula, are left out."""

import collections
import json
import pathlib
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger
from rdkit.Chem import Descriptors, rdMolDescriptors

import nci_corpus
from foreign_sd_corpus_check import RDKIT_DATA
from stereo_corpus import probe_path

RDLogger.DisableLog("rdApp.*")
REQUIRED_SHARE = 0.995
# Element tables differ in the last digit of a few atomic weights (Cl 35.45 or 35.453, S 32.06 or 32.065).
WEIGHT_TOLERANCE = 0.05
FORMS = {"with hydrogens": lambda mol: mol, "hydrogens removed": Chem.RemoveHs}


def aromatic_records(path, form):
    """(formula, weight, molblock with aromatic bonds) of each record that has aromatic bonds."""
    records = []
    for mol in Chem.SDMolSupplier(str(path), removeHs=False):
        if mol is None or not any(b.GetIsAromatic() for b in mol.GetBonds()):
            continue
        mol = FORMS[form](mol)
        block = Chem.MolToMolBlock(mol, kekulize=False)
        formula = nci_corpus.strip_charge(rdMolDescriptors.CalcMolFormula(mol))
        records.append((formula, Descriptors.MolWt(mol), block))
    return records


def check(path, form, folder):
    records = aromatic_records(path, form)
    if not records:
        return True
    written = folder / f"{path.stem}_{form.replace(' ', '_')}.sdf"
    written.write_text("".join(block + "$$$$\n" for _, _, block in records))
    done = subprocess.run([str(probe_path()), "describe", str(written)], capture_output=True, text=True)
    ours = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
    babel = nci_corpus.openbabel_reference(written)
    counts = collections.Counter()
    examples = {}
    for k, (formula, weight, _) in enumerate(records):
        mine = ours[k] if k < len(ours) else {"error": "no line"}
        if "error" in mine:
            kind = "refused"
        elif mine["formula"] == formula and abs(mine["weight"] - weight) < WEIGHT_TOLERANCE:
            kind = "same"
        else:
            kind = "different"
            examples.setdefault(kind, (k + 1, formula, mine["formula"]))
        counts[kind] += 1
        counts["babel same"] += k < len(babel) and babel[k] is not None and babel[k][0] == formula
    share = counts["same"] / len(records)
    print(f"{path.name}, {form}: {len(records)} aromatic records; {counts['same']} same, {counts['different']} "
          f"different, {counts['refused']} refused (Open Babel: {counts['babel same']} same)")
    if "different" in examples:
        number, want, got = examples["different"]
        print(f"  e.g. record {number}: {want} read as {got}")
    return share >= REQUIRED_SHARE


def main():
    files = sorted(RDKIT_DATA.rglob("*.sdf")) if RDKIT_DATA.is_dir() else []
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        results = [check(path, form, folder) for path in files for form in FORMS]
    sys.exit(0 if all(results) else 1)


if __name__ == "__main__":
    main()
