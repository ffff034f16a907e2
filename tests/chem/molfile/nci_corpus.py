"""The NCI structures of RDKit's data as SD files with 2D coordinates, V2000 and V3000, made once per
build folder by a test that the checks reading them wait for (`nci_corpus.py v2000`, `nci_corpus.py v3000`), and
the references of RDKit and Open Babel for them."""

import collections
import pathlib
import subprocess
import sys

from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem, Descriptors, rdMolDescriptors

from stereo_corpus import corpus_folder, made_once, probe_path, write_in_place  # the probe too

RDLogger.DisableLog("rdApp.*")

NCI = pathlib.Path("/usr/share/RDKit/Data/NCI")
SMILES = NCI / "first_5K.smi"
PROPS = NCI / "first_200.props.sdf"


def work_dir():
    return corpus_folder("nci")


def write_corpus(path, v3000):
    writer = Chem.SDWriter(str(path))
    writer.SetForceV3000(v3000)
    for line in SMILES.read_text().splitlines():
        words = line.split()
        if len(words) < 2:
            continue
        mol = Chem.MolFromSmiles(words[0])
        if mol is None:
            continue
        AllChem.Compute2DCoords(mol)
        mol.SetProp("_Name", words[1])
        writer.write(mol)
    writer.close()


def corpus(v3000=False):
    """The SD file of the 5,000 structures."""
    target = work_dir() / ("nci_v3000.sdf" if v3000 else "nci_v2000.sdf")
    made_once([target], __file__, lambda: write_in_place(target, lambda path: write_corpus(path, v3000)))
    return target


def rdkit_reference(path):
    """Formula (without charge sign) and weight of each record as RDKit reads it; None for a record it refuses."""
    result = []
    for mol in Chem.SDMolSupplier(str(path), sanitize=True, removeHs=False):
        if mol is None:
            result.append(None)
            continue
        result.append((strip_charge(rdMolDescriptors.CalcMolFormula(mol)), Descriptors.MolWt(mol)))
    return result


def strip_charge(formula):
    """C2H4NO2- and C6H8N2+2 lose their charge: the program's formula carries none."""
    for sign in "+-":
        at = formula.find(sign)
        if at > 0:
            return formula[:at]
    return formula


def openbabel_reference(path):
    out = subprocess.run(["obabel", str(path), "-otxt", "--append", "formula MW"], capture_output=True, text=True,
                         check=True).stdout
    result = []
    for line in out.splitlines():
        words = line.split()
        result.append((strip_charge(words[-2]), float(words[-1])) if len(words) >= 2 else None)
    return result


def identity(mol):
    """Canonical isomeric SMILES: atoms, bonds, charges, isotopes, radicals and stereo."""
    return None if mol is None else Chem.MolToSmiles(mol, isomericSmiles=True)


def same_compound_share(source, target, refused, title):
    """Prints and answers the share of the source's records that the target holds as the same compound, the
    refused records (numbers from 1) counting as misses; the target holds the other records in order."""
    originals = [identity(mol) for mol in Chem.SDMolSupplier(str(source))]
    kept = [k for k in range(1, len(originals) + 1) if k not in refused]
    written = [identity(mol) for mol in Chem.SDMolSupplier(str(target))]
    assert len(written) == len(kept), f"{len(written)} records written for {len(kept)} read"
    misses = collections.Counter()
    examples = {}
    if refused:
        misses["not converted"] += len(refused)
    for number, smiles in zip(kept, written):
        original = originals[number - 1]
        if original is None or smiles == original:
            continue
        kind = "not read by RDKit" if smiles is None else "another compound"
        if smiles and Chem.CanonSmiles(smiles, useChiral=0) == Chem.CanonSmiles(original, useChiral=0):
            kind = "stereo differs"
        misses[kind] += 1
        examples.setdefault(kind, (number, original, smiles))
    share = 1 - sum(misses.values()) / len(originals)
    print(f"{title}: {share:.2%} of {len(originals)} the same compound")
    for kind, count in misses.most_common():
        print(f"  {count:5d}  {kind}  e.g. {examples.get(kind)}")
    return share


if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] not in ("v2000", "v3000"):
        sys.exit("usage: nci_corpus.py v2000|v3000")
    corpus(v3000=sys.argv[1] == "v3000")
