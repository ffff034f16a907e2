#!/usr/bin/env python3
"""Group labels with rings of their own, as other programs write them (a molfile alias on a pseudo atom),
once on a benzene ring to the right of its bond and once on an ethyl group to the left of it. `probe convert`
writes the molfile with the labels drawn out: RDKit must read the compound that the group's SMILES gives on
the same skeletons, and the drawing must have even bonds and no atoms on top of each other."""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

from rdkit import Chem, RDLogger
from rdkit.Chem import rdDepictor

from drawing_faults import layout_faults

RDLogger.DisableLog("rdApp.*")

# Label and the SMILES of its group, attached at its first atom.
GROUPS = [
    ("Ph", "c1ccccc1"),
    ("Mes", "c1c(C)cc(C)cc1C"),
    ("Naph", "c1ccc2ccccc2c1"),
    ("Fmoc", "C(=O)OCC1c2ccccc2-c2ccccc21"),
    ("NHFmoc", "NC(=O)OCC1c2ccccc2-c2ccccc21"),
    ("THP", "C1CCCCO1"),
    ("OTHP", "OC1CCCCO1"),
    ("Bpin", "B1OC(C)(C)C(C)(C)O1"),
    ("Cy", "C1CCCCC1"),
    ("Cp", "C1C=CC=C1"),
    ("Im", "n1ccnc1"),
    ("Py", "c1ccccn1"),
    ("Fur", "c1ccco1"),
    ("Thi", "c1cccs1"),
    ("Pip", "N1CCCCC1"),
    ("Mor", "N1CCOCC1"),
    ("PMB", "Cc1ccc(OC)cc1"),
]
RING = "c1ccccc1"
CHAIN = "CC"
# The skeletons lie this far apart, in bond lengths.
SPACING = 12.0


def labelled(label):
    """The two skeletons with the label on a pseudo atom, the chain's label to the left of its bond."""
    parts = []
    for skeleton, mirror in ((RING, False), (CHAIN, True)):
        mol = Chem.MolFromSmiles(skeleton + "*")
        rdDepictor.Compute2DCoords(mol)
        dummy = next(a for a in mol.GetAtoms() if a.GetAtomicNum() == 0)
        Chem.SetAtomAlias(dummy, label)
        conf = mol.GetConformer()
        x = conf.GetAtomPosition(dummy.GetIdx()).x
        base = conf.GetAtomPosition(dummy.GetNeighbors()[0].GetIdx()).x
        # The label away from its bond: to the right of it on the ring, to the left on the chain.
        flip = -1 if (x < base) != mirror else 1
        shift = SPACING * len(parts)
        for i in range(mol.GetNumAtoms()):
            p = conf.GetAtomPosition(i)
            conf.SetAtomPosition(i, (flip * p.x + shift, p.y, 0.0))
        parts.append(mol)
    return Chem.CombineMols(parts[0], parts[1])


def canonical(smiles):
    return Chem.MolToSmiles(Chem.MolFromSmiles(smiles))


def main():
    probe = Path(os.environ.get("VENTROLO_BIN", "build/release/bin")) / "probe"
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        for label, group in GROUPS:
            source = folder / "labelled.mol"
            target = folder / "expanded.mol"
            Chem.MolToMolFile(labelled(label), str(source))
            result = subprocess.run([str(probe), "convert", str(source), str(target)], capture_output=True, text=True)
            if result.returncode != 0:
                faults.append(f"{label}: convert failed: {result.stderr.strip()}")
                continue
            mol = Chem.MolFromMolFile(str(target))
            if mol is None:
                faults.append(f"{label}: RDKit cannot read the expanded molfile")
                continue
            expected = canonical(f"{RING}{group}.{CHAIN}{group}")
            if Chem.MolToSmiles(mol) != expected:
                faults.append(f"{label}: {Chem.MolToSmiles(mol)} where {expected} was meant")
            for fragment in Chem.GetMolFrags(mol, asMols=True, sanitizeFrags=False):
                for fault in layout_faults(fragment):
                    faults.append(f"{label}: {fault} in {Chem.MolToSmiles(fragment)}")
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
