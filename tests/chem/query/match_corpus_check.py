"""`probe match` with plain patterns against RDKit's substructure search on the NCI layout set: the hit
lists must be equal for every pattern on the structures where the two aromaticity models agree (the same
aromatic atoms by `probe describe`); hits on the others are counted apart. Patterns and targets are read by
both from the same molfiles."""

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
    with tempfile.TemporaryDirectory() as name:
        for smiles in PATTERNS:
            pattern_path = pathlib.Path(name) / "pattern.mol"
            pattern_path.write_text(Chem.MolToMolBlock(Chem.MolFromSmiles(smiles)))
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
    print(f"{len(PATTERNS)} patterns, {same} with the same hits as RDKit; {apart} differing hits on structures "
          f"whose aromatic atoms the models count differently")
    return same == len(PATTERNS)


if __name__ == "__main__":
    sys.exit(0 if main() else 1)
