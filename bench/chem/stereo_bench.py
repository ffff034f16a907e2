"""Times `probe stereo` against RDKit's new CIP labeller on 10,000 ligands (the NCI structures of RDKit's
data in two random stereoisomers each, drawn with wedges, and the 3D ligands of its data files without
wedges), each on one core in the same run, and prints how many letters agree. Both sides read the file and
label every record: the probe's run as a whole against RDKit's reading and labelling (its start-up left
out); RDKit's labelling alone is printed beside it."""

import json
import os
import pathlib
import random
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem
from rdkit.Chem.EnumerateStereoisomers import EnumerateStereoisomers, StereoEnumerationOptions

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "support"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "chem" / "stereo"))
from cip_rules_corpus_check import without_wedges  # noqa: E402
from molfile_bench import ONE_CORE, run  # noqa: E402
from stereo_corpus import labels_of, probe_path  # noqa: E402

RDLogger.DisableLog("rdApp.*")

LIGANDS = 10000
REQUIRED_SPEED_UP = 3.0
REPEATS = 3
NCI = pathlib.Path("/usr/share/RDKit/Data/NCI/first_5K.smi")
SPATIAL = [pathlib.Path("/usr/share/RDKit/Contrib/PBF/testData/egfr.sdf"),
           pathlib.Path("/usr/share/RDKit/Contrib/Fastcluster/testdata/cdk2.sdf")]

LABEL_ALL = """
import sys, resource
from rdkit import Chem, RDLogger
from rdkit.Chem import rdCIPLabeler
RDLogger.DisableLog("rdApp.*")
def cpu():
    usage = resource.getrusage(resource.RUSAGE_SELF)
    return usage.ru_utime + usage.ru_stime
start = cpu()
mols = [m for m in Chem.SDMolSupplier(sys.argv[1], removeHs=False) if m is not None]
read = cpu()
for mol in mols:
    rdCIPLabeler.AssignCIPLabels(mol)
print(cpu() - start, cpu() - read)
"""


def blocks():
    rand = random.Random(7)
    for line in NCI.read_text().splitlines():
        mol = Chem.MolFromSmiles(line.split()[0]) if line.strip() else None
        if mol is None:
            continue
        options = StereoEnumerationOptions(onlyUnassigned=False, maxIsomers=2, unique=True, rand=rand)
        for isomer in EnumerateStereoisomers(mol, options=options):
            AllChem.Compute2DCoords(isomer)
            Chem.WedgeMolBonds(isomer, isomer.GetConformer())
            yield Chem.MolToMolBlock(isomer)
    for path in SPATIAL:
        for mol in Chem.SDMolSupplier(str(path), removeHs=False):
            if mol is not None:
                yield without_wedges(Chem.MolToMolBlock(mol))


def labeller_times(path):
    """RDKit's CPU time for reading and labelling, and for labelling alone."""
    out = subprocess.run(ONE_CORE + [sys.executable, "-c", LABEL_ALL, str(path)], capture_output=True, text=True,
                         check=True).stdout
    whole, labelling = out.split()[-2:]
    return float(whole), float(labelling)


def main():
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / "ligands.sdf"
        made = list(blocks())
        taken = [made[k % len(made)] for k in range(LIGANDS)]
        path.write_text("".join(block + "$$$$\n" for block in taken))
        probe = [str(probe_path()), "stereo", str(path)]
        ours, theirs, labelling = [], [], []
        for _ in range(REPEATS):
            ours.append(run(probe))
            whole, alone = labeller_times(path)
            theirs.append(whole)
            labelling.append(alone)
        out = subprocess.run(probe, capture_output=True, text=True, check=True).stdout.splitlines()
        agree = differ = missing = 0
        for line, mol in zip(out, Chem.SDMolSupplier(str(path), removeHs=False)):
            if mol is None:
                continue
            given, expected = json.loads(line).get("stereo", {}), labels_of(mol)
            for atom in set(given) | set(expected):
                if given.get(atom) == expected.get(atom):
                    agree += 1
                elif atom not in given:
                    missing += 1
                else:
                    differ += 1
                if given.get(atom) != expected.get(atom) and os.environ.get("SHOW_DIFFERENCES"):
                    print(atom, expected.get(atom), given.get(atom), Chem.MolToSmiles(mol))
    ours, theirs, labelling = min(ours), min(theirs), min(labelling)
    print(f"probe stereo:   {ours * 1e6 / LIGANDS:7.1f} us a ligand ({LIGANDS} ligands, {ours:.3f} s, read and labelled)")
    print(f"RDKit:          {theirs * 1e6 / LIGANDS:7.1f} us a ligand ({theirs:.3f} s, read and labelled)")
    print(f"RDKit labeller: {labelling * 1e6 / LIGANDS:7.1f} us a ligand ({labelling:.3f} s, labelling alone)")
    print(f"speed-up:       {theirs / ours:7.1f} x")
    print(f"letters:        {agree} agree, {missing} missing, {differ} differ")
    return 0 if theirs / ours >= REQUIRED_SPEED_UP else 1


if __name__ == "__main__":
    sys.exit(main())
