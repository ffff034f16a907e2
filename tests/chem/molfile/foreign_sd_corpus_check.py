#!/usr/bin/env python3
"""SD files that other programs wrote, record by record against RDKit: the real files of RDKit's data
(PubChem, ChEMBL and vendor exports, 2D and 3D) and the NCI structures as Open Babel writes them, V2000 and
V3000. For each record the formula of `probe describe`, the compound that `probe rewrite` writes back (atoms,
bonds, charges, isotopes, radicals, stereo) and the R/S and E/Z letters of `probe stereo` must be RDKit's, for
at least 99.5 % of each source's records.

Open Babel writes the either-configuration mark of a double bond into V3000 as CFG=4, which RDKit refuses;
its V3000 records are therefore held against RDKit's reading of the V2000 file Open Babel wrote for the same
structures. Its V3000 also leaves out the valence field that its V2000 gives a sulfonyl radical
(NC[S](=O)=O): that record is read with the format's default valence, as RDKit reads that V3000 file too."""

import collections
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger
from rdkit.Chem import rdCIPLabeler, rdMolDescriptors

import nci_corpus
from stereo_corpus import probe_path

RDLogger.DisableLog("rdApp.*")
REQUIRED_SHARE = 0.995
RDKIT_DATA = pathlib.Path("/usr/share/RDKit")
OPEN_BABEL_STRUCTURES = 1000


def probe_lines(*args):
    done = subprocess.run([str(probe_path()), *map(str, args)], capture_output=True, text=True)
    return [json.loads(line) for line in done.stdout.splitlines() if line.strip()]


def formula_without_pseudo_atoms(formula):
    """The formula without charge and without the pseudo atoms of R-groups, which RDKit counts as "*3" and the
    program marks with "?"."""
    return re.sub(r"\*\d*|\?", "", nci_corpus.strip_charge(formula))


def letters(mol):
    """RDKit's CIP letters by atom number of the file; both atoms of a double bond carry its E or Z."""
    mol = Chem.Mol(mol)
    rdCIPLabeler.AssignCIPLabels(mol)
    found = {str(a.GetIdx() + 1): a.GetProp("_CIPCode") for a in mol.GetAtoms() if a.HasProp("_CIPCode")}
    for bond in mol.GetBonds():
        if bond.HasProp("_CIPCode") and bond.GetProp("_CIPCode") in ("E", "Z"):
            for atom in (bond.GetBeginAtomIdx(), bond.GetEndAtomIdx()):
                found[str(atom + 1)] = bond.GetProp("_CIPCode")
    return found


def compare(path, reference, folder):
    """Counts of the records of the file that agree with RDKit's reading of the reference, by aspect, and
    the first example of each kind of disagreement."""
    expected = list(Chem.SDMolSupplier(str(reference), removeHs=False))
    described = probe_lines("describe", path)
    stereo = probe_lines("stereo", path)
    rewritten = folder / (path.stem + "_rewritten.sdf")
    probe_lines("rewrite", path, rewritten)
    written = list(Chem.SDMolSupplier(str(rewritten), removeHs=False)) if rewritten.exists() else []
    misses = collections.Counter()
    examples = {}
    for k, mol in enumerate(expected):
        if mol is None:
            continue
        ours = {
            "formula": formula_without_pseudo_atoms(described[k].get("formula", "")) if k < len(described) else None,
            "compound": Chem.MolToSmiles(written[k]) if k < len(written) and written[k] is not None else None,
            "stereo": stereo[k].get("stereo") if k < len(stereo) else None,
        }
        theirs = {
            "formula": formula_without_pseudo_atoms(rdMolDescriptors.CalcMolFormula(mol)),
            "compound": Chem.MolToSmiles(mol),
            "stereo": letters(mol),
        }
        for aspect, want in theirs.items():
            if ours[aspect] != want:
                misses[aspect] += 1
                examples.setdefault(aspect, (k + 1, want, ours[aspect]))
    return sum(m is not None for m in expected), misses, examples


def rdkit_data_files():
    if not RDKIT_DATA.is_dir():
        return []
    return sorted(p for p in RDKIT_DATA.rglob("*") if p.suffix in (".sdf", ".mol") and p.is_file())


def open_babel_files(folder):
    """The first NCI structures with Open Babel's 2D coordinates, as its V2000 and its V3000 SD file."""
    if shutil.which("obabel") is None:
        return []
    smiles = folder / "nci.smi"
    smiles.write_text("\n".join(nci_corpus.SMILES.read_text().splitlines()[:OPEN_BABEL_STRUCTURES]) + "\n")
    v2000, v3000 = folder / "openbabel_v2000.sdf", folder / "openbabel_v3000.sdf"
    subprocess.run(["obabel", str(smiles), "-O", str(v2000), "--gen2d"], capture_output=True, check=True)
    subprocess.run(["obabel", str(v2000), "-O", str(v3000), "-x3"], capture_output=True, check=True)
    return [(v2000, v2000), (v3000, v2000)]


def main():
    ok = True
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        sources = [(p, p) for p in rdkit_data_files()] + open_babel_files(folder)
        for path, reference in sources:
            count, misses, examples = compare(path, reference, folder)
            if count == 0:
                continue
            worst = max(misses.values(), default=0)
            share = 1 - worst / count
            print(f"{path.name}: {count} records; formula {count - misses['formula']}, compound "
                  f"{count - misses['compound']}, stereo {count - misses['stereo']} as RDKit reads them")
            for aspect, example in examples.items():
                print(f"  {misses[aspect]:5d}  {aspect} differs, e.g. record {example[0]}: {example[1]} read as "
                      f"{example[2]}")
            if share < REQUIRED_SHARE:
                ok = False
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
