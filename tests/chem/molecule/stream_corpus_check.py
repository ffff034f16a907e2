#!/usr/bin/env python3
"""The molecule's stream form, record by record: every molecule of RDKit's real SD files, and a file of hard
cases that RDKit writes (atoms with more than six bonds, charges beyond the compact record, isotopes, radicals,
atom aliases, polymer units), is perceived, written with its attached data, read back and
compared field by field by `probe stream`. Every record must come back whole, and the hard cases must reach
the attached-data block."""

import json
import pathlib
import subprocess
import sys

from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem

from stereo_corpus import corpus_folder, probe_path, write_in_place

RDLogger.DisableLog("rdApp.*")
RDKIT_DATA = pathlib.Path("/usr/share/RDKit")
RDKIT_DATA_FILES = ["Projects/DbCLI/testData/pubchem.200.sdf", "Projects/DbCLI/testData/bzr.sdf",
                    "Contrib/PBF/testData/egfr.sdf", "Contrib/Fastcluster/testdata/cdk2.sdf",
                    "Data/NCI/first_200.props.sdf"]
HARD_CASES = ["FI(F)(F)(F)(F)(F)F", "C[Mo](C)(C)(C)(C)(C)(C)C", "F[S](F)(F)(F)(F)F", "[13CH3][2H]", "[CH2]C",
              "C[N+](C)(C)C", "[O-][N+](=O)c1ccccc1", "[Fe-6]", "[Cu+10]", "OC(=O)CCC(N)C(=O)O", "c1ccc2ccccc2c1"]


def hard_cases(path):
    with Chem.SDWriter(str(path)) as writer:
        for k, smiles in enumerate(HARD_CASES):
            mol = Chem.MolFromSmiles(smiles, sanitize=False)
            mol.UpdatePropertyCache(strict=False)
            AllChem.Compute2DCoords(mol)
            # Each case carries at least one thing that the compact record cannot hold.
            if k % 3 == 0:
                mol.GetAtomWithIdx(0).SetIsotope(mol.GetAtomWithIdx(0).GetMass().__round__() + 1)
            elif k % 3 == 1:
                mol.GetAtomWithIdx(0).SetProp("molFileAlias", "CA")
            else:
                mol.GetAtomWithIdx(0).SetNumRadicalElectrons(1)
            if mol.GetNumAtoms() >= 2 and k % 4 == 1:
                unit = Chem.CreateMolSubstanceGroup(mol, "SRU")
                unit.AddAtomWithIdx(0)
                unit.AddAtomWithIdx(1)
                unit.SetProp("CONNECT", "HT")
                unit.SetProp("LABEL", "n")
            writer.write(mol)


def lines_of(path):
    done = subprocess.run([str(probe_path()), "stream", str(path)], capture_output=True, text=True)
    return [json.loads(line) for line in done.stdout.splitlines() if line.strip()]


def main():
    hard = corpus_folder("stream") / "hard_cases.sdf"
    write_in_place(hard, hard_cases)
    ok = True
    sources = [RDKIT_DATA / name for name in RDKIT_DATA_FILES] + [hard]
    for path in sources:
        if not path.exists():
            print(f"{path}: missing, skipped")
            continue
        lines = lines_of(path)
        same = sum(1 for line in lines if line.get("same"))
        failed = [line for line in lines if not line.get("same")]
        attached = sum(1 for line in lines if line.get("attached"))
        print(f"{path.name}: {same} of {len(lines)} records back whole, {attached} with the attached-data block")
        for line in failed[:5]:
            print("  ", line)
        ok = ok and not failed and len(lines) > 0
        if path == hard:
            ok = ok and attached == len(HARD_CASES) and len(lines) == len(HARD_CASES)
    return ok


if __name__ == "__main__":
    sys.exit(0 if main() else 1)
