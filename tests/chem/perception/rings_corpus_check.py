"""Rings, ring systems, formulas and masses of the real SD files of RDKit's data and of the NCI layout set, held
against RDKit's reading of the same files. Every ring of ours must be a ring of RDKit's symmetrized smallest
set, and there must be at least as many as the cyclomatic number: the search keeps the smallest rings and may
leave out a symmetric one of a cage. Ring systems (rings that share a bond) must be those of RDKit's rings;
formula and average and monoisotopic masses must agree."""

import collections
import json
import pathlib
import re
import subprocess
import sys

from rdkit import Chem, RDLogger
from rdkit.Chem import Descriptors, rdMolDescriptors

import stereo_corpus

RDLogger.DisableLog("rdApp.*")

FILES = [pathlib.Path("/usr/share/RDKit") / name for name in
         ["Projects/DbCLI/testData/pubchem.200.sdf", "Projects/DbCLI/testData/bzr.sdf", "Contrib/PBF/testData/egfr.sdf",
          "Contrib/Fastcluster/testdata/cdk2.sdf", "Data/NCI/first_200.props.sdf"]]
# Element tables differ in the last digit of a few atomic weights (Cl 35.45 or 35.453).
WEIGHT_TOLERANCE = 0.05
EXACT_TOLERANCE = 0.002
# RDKit writes the charge after the formula; ours is the plain formula.
CHARGE_SUFFIX = re.compile(r"[+-]\d*$")


def ring_systems(rings):
    """The sizes of the groups of rings joined by shared bonds, ascending."""
    bonds = [{frozenset((ring[i], ring[(i + 1) % len(ring)])) for i in range(len(ring))} for ring in rings]
    group = list(range(len(rings)))

    def root(i):
        while group[i] != i:
            i = group[i]
        return i

    for i in range(len(rings)):
        for j in range(i + 1, len(rings)):
            if bonds[i] & bonds[j]:
                group[root(i)] = root(j)
    return sorted(collections.Counter(root(i) for i in range(len(rings))).values())


def faults(ours, mol):
    found = []
    formula = CHARGE_SUFFIX.sub("", rdMolDescriptors.CalcMolFormula(mol))
    if ours["formula"] != formula:
        found.append(f"formula {ours['formula']}, RDKit {formula}")
    if abs(ours["weight"] - Descriptors.MolWt(mol)) > WEIGHT_TOLERANCE:
        found.append(f"weight {ours['weight']}, RDKit {Descriptors.MolWt(mol):.4f}")
    if abs(ours["exact"] - Descriptors.ExactMolWt(mol)) > EXACT_TOLERANCE:
        found.append(f"exact mass {ours['exact']}, RDKit {Descriptors.ExactMolWt(mol):.4f}")
    rings = [frozenset(int(a) for a in ring.split()) for ring in ours["ring_atoms"].split(";") if ring]
    reference = [tuple(a + 1 for a in ring) for ring in Chem.GetSymmSSSR(mol)]
    cyclomatic = mol.GetNumBonds() - mol.GetNumAtoms() + len(Chem.GetMolFrags(mol))
    strange = [sorted(ring) for ring in rings if ring not in {frozenset(r) for r in reference}]
    if strange:
        found.append(f"rings {strange} are no smallest rings")
    if len(set(rings)) != len(rings):
        found.append("a ring twice")
    if len(rings) < cyclomatic:
        found.append(f"{len(rings)} rings for cyclomatic number {cyclomatic}")
    systems = sorted(int(size) for size in ours["ring_systems"].split())
    by_bonds = ring_systems([next(r for r in reference if frozenset(r) == ring) for ring in rings if not strange])
    if not strange and systems != by_bonds:
        found.append(f"ring systems of {systems} rings, RDKit's rings give {by_bonds}")
    return found


def main():
    records = 0
    failed = []
    for path in [*FILES, stereo_corpus.nci_layout()]:
        described = subprocess.run([str(stereo_corpus.probe_path()), "describe", str(path)], capture_output=True,
                                   text=True, check=True).stdout.splitlines()
        supplier = Chem.SDMolSupplier(str(path), removeHs=False)
        assert len(described) == len(supplier), f"{path}: {len(described)} records described, {len(supplier)} read"
        for number, (line, mol) in enumerate(zip(described, supplier), start=1):
            ours = json.loads(line)
            if mol is None:
                continue
            records += 1
            if "error" in ours:
                failed.append((path.name, number, [ours["error"]]))
                continue
            if found := faults(ours, mol):
                failed.append((path.name, number, found))
    print(f"{records} records of {len(FILES) + 1} files, {records - len(failed)} agree with RDKit")
    for name, number, found in failed[:20]:
        print(f"  {name} record {number}: {'; '.join(found)}")
    return not failed


if __name__ == "__main__":
    sys.exit(0 if main() else 1)
