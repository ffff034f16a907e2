"""`probe match` with plain patterns against RDKit's substructure search on the NCI layout set: the hit
lists must be equal for every pattern on the structures where the two aromaticity models agree (the same
aromatic atoms by `probe describe`); hits on the others are counted apart. Patterns and targets are read by
both from the same molfiles. Each aromatic pattern is also written with its ring bonds as the file's aromatic
type (4) and as the query types single or aromatic (6) and double or aromatic (7)."""

import json

import pathlib
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger

import stereo_corpus

RDLogger.DisableLog("rdApp.*")
PATTERNS = ["c1ccccc1", "C(=O)O", "C=O", "N", "CCO", "c1ccncc1", "C1CCCCC1", "CC(C)C", "S(=O)(=O)", "Cl", "C#N",
            "[N+](=O)[O-]", "c1ccc2ccccc2c1", "C=C", "NC=O", "CCN(CC)CC", "O=C1CCCC1", "c1ccoc1", "C(F)(F)F",
            "c1ccc(O)cc1", "C1CCNCC1", "OCCO", "[O-]", "Br", "C(=O)Cl", "c1cscn1", "CCCCCCCC", "N=N", "P", "C1CC1"]


AROMATIC_TYPES = (4, 6, 7)


def with_aromatic_type(block, bond_type):
    """The molfile with every aromatic bond line given the bond type."""
    lines = block.splitlines()
    atoms, bonds = int(lines[3][:3]), int(lines[3][3:6])
    for k in range(4 + atoms, 4 + atoms + bonds):
        if lines[k][6:9].strip() == "4":
            lines[k] = lines[k][:6] + f"{bond_type:3d}" + lines[k][9:]
    return "\n".join(lines) + "\n"


def pattern_blocks():
    """(name, molfile) of every pattern: its Kekulé form, and the bond types of an aromatic one."""
    for smiles in PATTERNS:
        mol = Chem.MolFromSmiles(smiles)
        yield smiles, Chem.MolToMolBlock(mol)
        if any(bond.GetIsAromatic() for bond in mol.GetBonds()):
            aromatic = Chem.MolToMolBlock(mol, kekulize=False)
            for bond_type in AROMATIC_TYPES:
                yield f"{smiles} (bond type {bond_type})", with_aromatic_type(aromatic, bond_type)


def main():
    targets_path = stereo_corpus.nci_layout()
    targets = list(Chem.SDMolSupplier(str(targets_path)))
    described = subprocess.run([str(stereo_corpus.probe_path()), "describe", str(targets_path)], capture_output=True,
                               text=True, check=True).stdout.splitlines()
    ours_aromatic = [json.loads(line).get("aromatic_atoms") for line in described]
    agreeing = {k + 1 for k, mol in enumerate(targets)
                if mol is not None and ours_aromatic[k] == sum(a.GetIsAromatic() for a in mol.GetAtoms())}
    print(f"{len(agreeing)} of {len(targets)} structures with the same aromatic atoms in both models")
    same = 0
    apart = 0
    count = 0
    with tempfile.TemporaryDirectory() as name:
        for smiles, block in pattern_blocks():
            count += 1
            pattern_path = pathlib.Path(name) / "pattern.mol"
            pattern_path.write_text(block)
            pattern = Chem.MolFromMolFile(str(pattern_path))
            out = subprocess.run([str(stereo_corpus.probe_path()), "match", str(pattern_path), str(targets_path)],
                                 capture_output=True, text=True, check=True).stdout
            found = {int(line) for line in out.split()}
            expected = {k + 1 for k, mol in enumerate(targets) if mol is not None and mol.HasSubstructMatch(pattern)}
            apart += len((found ^ expected) - agreeing)
            ours, theirs = found & agreeing, expected & agreeing
            if ours == theirs:
                same += 1
                continue
            print(f"{smiles}: {len(ours)} hits, RDKit {len(theirs)}; only ours {sorted(ours - theirs)[:6]}, "
                  f"only RDKit's {sorted(theirs - ours)[:6]}")
    print(f"{count} patterns, {same} with the same hits as RDKit; {apart} differing hits on structures "
          f"whose aromatic atoms the models count differently")
    return same == count


if __name__ == "__main__":
    sys.exit(0 if main() else 1)
