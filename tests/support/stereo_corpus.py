"""A varied set of stereo structures as one SD file with 2D coordinates and wedges, made once per build
folder by a test that the checks reading it wait for (`stereo_corpus.py stereo`, `stereo_corpus.py nci_layout`):
amino acids, sugars, steroids, terpenes, fused and bridged rings, neighbouring centres, halogens,
sulfur and phosphorus, double bonds and drugs, each in several of its stereoisomers, and the NCI
structures of RDKit's data that can carry stereo, each in two random stereoisomers. Beside each record:
RDKit's CIP labels and SMILES."""

import hashlib
import json
import os
import pathlib
import random
import sys

import rdkit

from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem, rdCIPLabeler
from rdkit.Chem.EnumerateStereoisomers import EnumerateStereoisomers, StereoEnumerationOptions

RDLogger.DisableLog("rdApp.*")

NCI_SMILES = pathlib.Path("/usr/share/RDKit/Data/NCI/first_5K.smi")
NCI_STEREO_LIMIT = 400
ISOMERS_PER_STRUCTURE = 6
ISOMERS_PER_NCI_STRUCTURE = 2

CURATED = [
 # amino acids
 "N[C@@H](C)C(=O)O","N[C@@H](CC(C)C)C(=O)O","N[C@@H]([C@@H](C)CC)C(=O)O","N[C@@H]([C@H](O)C)C(=O)O","N[C@@H](CS)C(=O)O",
 "N[C@@H](CCSC)C(=O)O","N[C@@H](Cc1ccccc1)C(=O)O","N[C@@H](Cc1c[nH]c2ccccc12)C(=O)O","N[C@@H](Cc1cnc[nH]1)C(=O)O",
 "OC(=O)[C@@H]1CCCN1","N[C@@H](CCCNC(N)=N)C(=O)O","N[C@@H](CC(=O)O)C(=O)O","C[C@H](N)C(=O)N[C@@H](CO)C(=O)N[C@@H](C(C)C)C(=O)O",
 # sugars
 "OC[C@H]1OC(O)[C@H](O)[C@@H](O)[C@@H]1O","OC[C@H]1O[C@@H](O)[C@H](O)[C@@H](O)[C@@H]1O","OC[C@@H](O)[C@@H](O)[C@H](O)[C@H](O)C=O",
 "OC[C@H]1O[C@H](O[C@H]2[C@H](O)[C@@H](O)[C@H](O)O[C@@H]2CO)[C@H](O)[C@@H](O)[C@@H]1O","C[C@@H]1O[C@@H](O)[C@@H](O)[C@H](O)[C@H]1O",
 "OC[C@H]1OC(O)[C@H](N)[C@@H](O)[C@@H]1O","O=C[C@H](O)[C@@H](O)[C@H](O)CO",
 # steroids
 "C[C@]12CC[C@H]3[C@@H](CC=C4C[C@@H](O)CC[C@]34C)[C@@H]1CC[C@@H]2[C@H](C)CCCC(C)C",
 "C[C@]12CC[C@H]3[C@@H](CCC4=CC(=O)CC[C@]34C)[C@@H]1CC[C@@H]2O","C[C@]12CC[C@H]3[C@@H](CCc4cc(O)ccc34)[C@@H]1CC[C@@H]2O",
 "C[C@]12C[C@H](O)[C@H]3[C@@H](CCC4=CC(=O)C=C[C@]34C)[C@@H]1CC[C@]2(O)C(=O)CO",
 "C[C@H](CCC(=O)O)[C@H]1CC[C@H]2[C@@H]3[C@H](O)C[C@@H]4C[C@H](O)CC[C@]4(C)[C@H]3C[C@H](O)[C@]12C",
 # terpenes
 "CC(=C)[C@@H]1CCC(C)=CC1","CC(C)[C@@H]1CC[C@@H](C)C[C@H]1O","CC1=CC[C@@H]2C[C@H]1C2(C)C","CC1(C)[C@@H]2CC[C@@]1(C)C(=O)C2",
 "C/C(=C\\CC/C(C)=C/CO)CCC=C(C)C","CC(C)=CCC/C(C)=C/CO","CC(C)=CCC/C(C)=C\\CO","C=C[C@@](C)(O)CCC=C(C)C",
 "C[C@@H]1CC[C@H]2[C@@H]1C(=O)OC2","CC1=C2[C@@H](CC[C@]2(C)CCC1)C(C)C",
 # fused / bridged
 "C1C[C@H]2CC[C@@H]1C2","O[C@H]1C[C@@H]2CC[C@H]1C2","C[C@@H]1C[C@H]2C[C@@H]1C2","C1CC[C@H]2CCCC[C@@H]2C1","C1CC[C@@H]2CCCC[C@@H]2C1",
 "O[C@@H]1CC2CCC1CC2","CN1[C@@H]2CC[C@H]1C[C@@H](C2)OC(=O)C(CO)c1ccccc1","CN1[C@H]2CC[C@@H]1[C@H](C(=O)OC)[C@@H](OC(=O)c1ccccc1)C2",
 "O[C@@H]1[C@H]2C[C@@H]3C[C@H]1C[C@@H](C2)C3","C[C@@]12CC[C@@H](C1)C(C)(C)C2=O",
 # neighbouring centres
 "C[C@@H](O)[C@@H](C)O","C[C@@H](O)[C@H](C)O","O[C@@H](C(=O)O)[C@H](O)C(=O)O","C[C@H](Cl)[C@@H](Br)[C@H](C)F","C[C@H](O)[C@@H](O)[C@H](O)C",
 "OC[C@@H](O)[C@@H](O)[C@@H](O)CO","C[C@@H]1CCCC[C@H]1C","C[C@@H]1CC[C@H](C)CC1","C[C@@H]1C[C@@H](C)C[C@@H](C)C1",
 # halogens
 "F[C@H](Cl)Br","C[C@H](Cl)CC","F[C@@](Cl)(Br)I","C[C@@H](Br)C(=O)O","ClC[C@@H](Cl)[C@H](Cl)C","FC(F)(F)[C@@H](O)c1ccccc1",
 "C[C@H](I)CC[C@@H](Br)C","O[C@@H](CCl)CBr",
 # S and P
 "C[S@@](=O)c1ccccc1","C[C@@H](S)C(=O)O","CS[C@@H](C)CC","C[C@H](P(=O)(O)O)N","CC[P@@](=O)(OC)c1ccccc1","C[C@@H](SC)[C@@H](C)SC(=O)C",
 "O=P(O)(O)OC[C@H]1O[C@@H](n2cnc3c(N)ncnc32)[C@H](O)[C@@H]1O","CSCC[C@H](N)C(=O)O","C[C@H](CS(=O)(=O)C)N",
 # double bonds
 "C/C=C/C","C/C=C\\C","F/C=C/Cl","Cl/C=C(\\F)C","C/C=C/C(=O)O","O/N=C/c1ccccc1","CC/C=C\\C/C=C\\CCC(=O)O","C/C(Cl)=C(/Br)C",
 "C1CCC/C=C/CCC1","C1CCCC/C=C\\CCCC1","CC(/C=C/C=C(C)/C=C/C1=C(C)CCCC1(C)C)=C\\CO","C/C=C/[C@@H](C)O","C[C@H](/C=C/C)Cl",
 "N#C/C=C/c1ccccc1","CC/C(C)=C(\\C)CC","C/N=C/C",
 # drugs
 "CC(C)C[C@H](CN)CC(=O)O","CN[C@@H](C)[C@H](O)c1ccccc1","C[C@H](N)Cc1ccccc1","O=C(O)C[C@@H](O)C[C@@H](O)/C=C/c1ccccc1",
 "CC(=O)O[C@H]1C[C@@H]2CC[C@H]1C2","COC(=O)[C@@H]1[C@H]2CC[C@@H](C[C@@H]1O)N2C","C[C@@H]1O[C@H](C)O[C@@H](C)O1",
 "C[C@@H](c1ccc(CC(C)C)cc1)C(=O)O","CC[C@H](C)[C@H](NC(=O)[C@H](CC(C)C)NC)C(=O)O","N[C@@H]1C[C@H]1c1ccccc1",
 "C[C@@H]1CN(C)CC[C@]12CCC(=O)C2","O[C@H]1CC[C@@]2(O)CCCC[C@@H]2C1",
]


def probe_path():
    return pathlib.Path(os.environ.get("VENTROLO_BIN", "../build/release/bin")) / "probe"


def corpus_folder(name):
    """The folder of the named corpus beside the build's programs, made on first use."""
    folder = probe_path().parent.parent / "corpus" / name
    folder.mkdir(parents=True, exist_ok=True)
    return folder


def work_dir():
    return corpus_folder("stereo")


def write_in_place(target, write):
    """Has `write(path)` write a file beside the target and renames it into place, so that a reader sees the
    whole of the old file or of the new one, never a part."""
    partial = target.with_name(f"{target.name}.{os.getpid()}.part")
    try:
        write(partial)
        os.replace(partial, target)
    finally:
        partial.unlink(missing_ok=True)


def made_once(targets, maker, make):
    """Makes the files with `make()` unless they were made by this maker's source and this RDKit; answers
    whether they were made now. The key that says so is written last, so that an interrupted run is redone."""
    key_path = targets[0].with_name(targets[0].name + ".key")
    key = hashlib.sha256(pathlib.Path(maker).read_bytes() + rdkit.__version__.encode()).hexdigest()
    if all(t.exists() for t in targets) and key_path.exists() and key_path.read_text() == key:
        return False
    key_path.unlink(missing_ok=True)
    make()
    write_in_place(key_path, lambda path: path.write_text(key))
    return True


def structures():
    """(SMILES, isomers to take) of the curated structures, then of the NCI ones with stereo elements."""
    found = [(smiles, ISOMERS_PER_STRUCTURE) for smiles in CURATED]
    taken = 0
    for line in NCI_SMILES.read_text().splitlines():
        words = line.split()
        mol = Chem.MolFromSmiles(words[0]) if words else None
        if mol is None or not Chem.FindPotentialStereo(mol):
            continue
        found.append((words[0], ISOMERS_PER_NCI_STRUCTURE))
        taken += 1
        if taken == NCI_STEREO_LIMIT:
            break
    return found


def labels_of(mol):
    """RDKit's CIP labels of a molecule read from a molfile, keyed by 1-based atom number; a double bond's
    label stands at both of its atoms."""
    rdCIPLabeler.AssignCIPLabels(mol)
    labels = {}
    for atom in mol.GetAtoms():
        if atom.HasProp("_CIPCode"):
            labels[str(atom.GetIdx() + 1)] = atom.GetProp("_CIPCode")
    for bond in mol.GetBonds():
        if bond.HasProp("_CIPCode"):
            for atom in (bond.GetBeginAtomIdx(), bond.GetEndAtomIdx()):
                labels[str(atom + 1)] = bond.GetProp("_CIPCode")
    return labels


def write_corpus(target, reference):
    seen = set()
    records = []
    with open(target, "w") as out:
        for smiles, isomers in structures():
            base = Chem.MolFromSmiles(smiles)
            if base is None:
                continue
            options = StereoEnumerationOptions(onlyUnassigned=False, maxIsomers=isomers, unique=True,
                                               rand=random.Random(len(records)))
            for isomer in EnumerateStereoisomers(base, options=options):
                canonical = Chem.MolToSmiles(isomer)
                if canonical in seen:
                    continue
                seen.add(canonical)
                mol = Chem.MolFromSmiles(canonical)
                if mol is None:
                    continue
                AllChem.Compute2DCoords(mol)
                Chem.WedgeMolBonds(mol, mol.GetConformer())
                block = Chem.MolToMolBlock(mol)
                read = Chem.MolFromMolBlock(block)
                if read is None:
                    continue
                out.write(block + "$$$$\n")
                records.append({"smiles": Chem.MolToSmiles(read), "labels": labels_of(read),
                                "symbols": {str(a.GetIdx() + 1): a.GetSymbol() for a in read.GetAtoms()}})
    reference.write_text(json.dumps(records))


def corpus():
    """The SD file and the list of references (SMILES, labels, symbols), one per record."""
    target = work_dir() / "stereo.sdf"
    reference = work_dir() / "stereo.json"

    def make():
        write_in_place(reference, lambda json_path: write_in_place(target, lambda path: write_corpus(path, json_path)))

    made_once([target, reference], __file__, make)
    return target, json.loads(reference.read_text())


def write_nci_layout(path, count):
    writer = Chem.SDWriter(str(path))
    for line in NCI_SMILES.read_text().splitlines()[:count]:
        mol = Chem.MolFromSmiles(line.split()[0])
        if mol is None:
            continue
        AllChem.Compute2DCoords(mol)
        writer.write(mol)
    writer.close()


def nci_layout(count=1000):
    """The first NCI structures with RDKit's 2D coordinates."""
    target = work_dir() / "nci_layout.sdf"
    made_once([target], __file__, lambda: write_in_place(target, lambda path: write_nci_layout(path, count)))
    return target


MAKERS = {"stereo": corpus, "nci_layout": nci_layout}

if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] not in MAKERS:
        sys.exit(f"usage: stereo_corpus.py {'|'.join(MAKERS)}")
    MAKERS[sys.argv[1]]()
