"""R/S, r/s, E/Z and e/z of `probe stereo` against RDKit's new CIP labeller, on structures whose ligands
tie until the higher sequence rules decide (isotopes, duplicated atoms deep in rings, double bonds and
centres inside branches, pseudo-asymmetric centres and double bonds, double bonds in rings of eight and
more, bridgehead nitrogens) and on every record of RDKit's data files that can carry stereo. Every structure
comes in all its stereoisomers; each is drawn twice with wedges (two layouts, the same configuration) and
mirrored, and the data-file ligands also as 3D coordinates without wedges and mirrored. No letter may
differ from RDKit's except where KNOWN explains why RDKit is wrong; a letter that either side leaves out is
counted. The corpus is made in a temporary folder of its own."""

import collections
import pathlib
import subprocess
import sys
import tempfile
import json

from rdkit import Chem, RDLogger
from rdkit.Chem import rdDepictor
from rdkit.Chem.EnumerateStereoisomers import EnumerateStereoisomers, StereoEnumerationOptions

from stereo_corpus import labels_of, probe_path

RDLogger.DisableLog("rdApp.*")

# Stereoisomers of each are enumerated; the constitutions are chosen for the rule that separates ligands.
TIES = [
    # rule 2: isotopes, also deep in a branch
    "[125I]C(I)C", "[2H]C(O)C", "[13CH3]C(O)C", "CC(O)C[13CH3]", "[18OH]CC(N)CO", "[2H]C([2H])([2H])C(O)C",
    # rule 1b: duplicated atoms at ring closures
    "OC1CC2CCC1C2", "CC1CC2CCC1CC2", "OC1C2CC3CC1CC(C2)C3", "CC1C2CCC(C2)C1C", "OC1CC2CCCC2C1",
    "CC12CCC(CC1)CC2O", "C1CC2CCC1C(C2)O", "OC1CCC2(CC1)CCC2",
    # rule 3: double bonds inside branches
    "CC=CC(O)C=CC", "CC=CC(C)C=CC", "CC=CC(Cl)(C=CC)C", "CC=CC(C=CC)C(=O)O",
    # rule 4: like and unlike centres in branches
    "CC(O)C(C(C)O)C(C)Cl", "CC(Cl)C(O)C(C)Cl", "OCC(O)C(O)C(O)C(O)CO", "CC(O)CC(O)CC(C)O",
    "CC(Br)C(C(C)Br)C(C)O", "OC1C(O)C(O)C(O)C(O)C1O", "OC1C(O)C(O)C(OP(=O)(O)O)C(O)C1O",
    "OP(=O)(O)OC1C(O)C(OP(=O)(O)O)C(O)C(O)C1O",
    # rule 5 and pseudo-asymmetric centres
    "CC(O)C(O)C(C)O", "OC(=O)C(O)C(O)C(O)C(=O)O", "CC1CCC(C)CC1", "CC1CCC(O)CC1", "CC(Cl)C(F)C(C)Cl",
    "NC(C)C(=O)NC(C)C(O)C(C)NC(=O)C(C)N", "CC1CC(C)CC(C)C1", "OC1CC(Cl)C1",
    # double bonds whose end holds mirror-image branches: e and z
    "CC=C(C(C)Cl)C(C)Cl", "CC(O)C(=CF)C(C)O", "CC(Cl)C(C(C)Cl)=C(C(C)O)C(C)O",
    # double bonds in rings of eight and more, and with ends that tie deep
    "C1CCCC=CCC1", "C1CCCCC=CCC1", "C1CCCCCC=CCCCC1", "CC(CC)=C(C)CCC", "CCC(C)=C(CC)CCO",
    "OCC=C(CCO)CC", "CC=C1CCC(C)CC1",
    # sulfur and phosphorus centres, their double bond to oxygen taken as charge-separated
    "CS(=O)CCCl", "Cc1ccc(S(=O)O)cc1", "CCOP(N)(=O)c1ccccc1", "O=C(Nc1ccc(Cl)cc1)P(=O)(O)c1ccccc1",
    "CS(=O)CCC(N)C(=O)O", "COP(=S)(OC(C)C)c1ccccc1", "O=P(O)c1ccccc1",
    # aromatic rings, whose duplicated atoms follow the bonds as drawn
    "CC(c1ccc2ccccc2c1)c1cccc2ccccc12", "CC(O)(c1ccccc1)c1ccccn1", "CC(C1=CC=CCC1)c1ccccc1",
    "OC(c1ccc2ccccc2c1)c1ccc2ccccc2c1C", "CC(N)c1cccc2c1cccc2", "CC(c1ccncc1)c1cccnc1",
    # fused and bridged systems whose branches meet again deep inside
    "CC1CC2CCC1C2", "OC1C2CCC1C1CCCC21", "CC1(O)C2CCC1CC2", "OC12CCCC1CCC2", "C1CC2C3CCC(C3)C2C1O",
    "CC1C2CC3CC1CC(C2)C3", "OC1C2CCCC1C1CCCCC21",
    # nitrogen at the head of a bridge keeps its lone pair; at a fused junction it turns over
    "Cc1ccc2c(c1)CN1CN2Cc2cc(C)ccc21", "OC(c1ccnc2ccc(OC)cc12)C1CC2CCN1CC2C=C", "CC1CCCN2CCCCC12",
    "CC1CN2CCC1CC2",
]
MAX_ISOMERS = 16
DATA_FILES = [
    pathlib.Path("/usr/share/RDKit/Data/NCI/first_200.props.sdf"),
    pathlib.Path("/usr/share/RDKit/Projects/DbCLI/testData/bzr.sdf"),
    pathlib.Path("/usr/share/RDKit/Projects/DbCLI/testData/pubchem.200.sdf"),
    pathlib.Path("/usr/share/RDKit/Contrib/Fastcluster/testdata/cdk2.sdf"),
    pathlib.Path("/usr/share/RDKit/Contrib/PBF/testData/egfr.sdf"),
]

# (SMILES of the record as RDKit writes it, atom number): why RDKit's letter is not the rules' one.
KNOWN = {}

# A mirror image turns R and S round, and e and z, whose branches it turns into each other; pseudo-asymmetric
# centres and the other double bonds keep their letters.
MIRRORED = {"R": "S", "S": "R", "r": "r", "s": "s", "E": "E", "Z": "Z", "e": "z", "z": "e"}


def agrees(first, other, mirror):
    """The letters of a redrawing or mirror image match the first record's wherever both give one."""
    return all((MIRRORED[first[a]] if mirror else first[a]) == other[a] for a in set(first) & set(other))


def edit_atom_lines(block, edit):
    lines = block.splitlines()
    atoms, bonds = int(lines[3][0:3]), int(lines[3][3:6])
    for i in range(4, 4 + atoms):
        lines[i] = edit(lines[i], "atom")
    for i in range(4 + atoms, 4 + atoms + bonds):
        lines[i] = edit(lines[i], "bond")
    return "\n".join(lines) + "\n"


def mirrored_2d(block):
    """The mirror image of a drawing: x turned round, the wedges kept."""
    return edit_atom_lines(block, lambda line, kind: line[:0] + f"{-float(line[0:10]):10.4f}" + line[10:]
                           if kind == "atom" else line)


def mirrored_3d(block):
    return edit_atom_lines(block, lambda line, kind: line[:20] + f"{-float(line[20:30]):10.4f}" + line[30:]
                           if kind == "atom" else line)


def without_wedges(block):
    return edit_atom_lines(block, lambda line, kind: line[:9] + "  0" + line[12:] if kind == "bond" else line)


def drawn(mol, coordgen):
    copy = Chem.Mol(mol)
    rdDepictor.SetPreferCoordGen(coordgen)
    rdDepictor.Compute2DCoords(copy)
    Chem.WedgeMolBonds(copy, copy.GetConformer())
    return Chem.MolToMolBlock(copy)


def groups():
    """Lists of (kind, block): a structure's records whose letters must agree with each other."""
    for smiles in TIES:
        base = Chem.MolFromSmiles(smiles)
        options = StereoEnumerationOptions(onlyUnassigned=False, maxIsomers=MAX_ISOMERS, unique=True)
        for isomer in EnumerateStereoisomers(base, options=options):
            mol = Chem.MolFromSmiles(Chem.MolToSmiles(isomer))
            first = drawn(mol, False)
            yield [("drawn", first), ("redrawn", drawn(mol, True)), ("mirrored", mirrored_2d(first))]
    for path in DATA_FILES:
        if not path.exists():
            continue
        for mol in Chem.SDMolSupplier(str(path), removeHs=False):
            if mol is None or not Chem.FindPotentialStereo(mol):
                continue
            block = Chem.MolToMolBlock(mol)
            if mol.GetConformer().Is3D():
                flat = without_wedges(block)
                yield [("3D", flat), ("3D mirrored", mirrored_3d(flat))]
            else:
                yield [("drawn", block), ("redrawn", drawn(mol, True)), ("mirrored", mirrored_2d(block))]


def main():
    records = []
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / "rules.sdf"
        with open(path, "w") as out:
            for number, group in enumerate(groups()):
                for kind, block in group:
                    mol = Chem.MolFromMolBlock(block, removeHs=False)
                    if mol is None:
                        continue
                    out.write(block + "$$$$\n")
                    records.append({"group": number, "kind": kind, "labels": labels_of(mol),
                                    "smiles": Chem.MolToSmiles(mol)})
        out = subprocess.run([str(probe_path()), "stereo", str(path)], capture_output=True, text=True,
                             check=True).stdout
    ours = [json.loads(line).get("stereo", {}) for line in out.splitlines()]
    assert len(ours) == len(records), f"{len(ours)} records, {len(records)} written"

    counts = collections.Counter()
    wrong = collections.Counter()
    examples = {}
    missing = {}
    firsts = {}
    inconsistent = []
    for mine, record in zip(ours, records):
        expected = record["labels"]
        for atom in set(mine) | set(expected):
            theirs, given = expected.get(atom), mine.get(atom)
            if theirs == given:
                counts["agree"] += 1
            elif given is None:
                counts["missing"] += 1
                missing.setdefault(f"{theirs} ({record['kind']})", (atom, record["smiles"]))
            elif (record["smiles"], int(atom)) in KNOWN:
                counts["explained"] += 1
            else:
                kind = f"{theirs} given as {given} ({record['kind']})"
                wrong[kind] += 1
                examples.setdefault(kind, (atom, record["smiles"]))
        # A layout that cannot draw a configuration (a trans double bond in a small drawn ring) gives
        # another isomer: the records are held to each other only where RDKit's letters are.
        first = firsts.setdefault(record["group"], (mine, expected))
        if first[0] is not mine:
            mirror = "mirrored" in record["kind"]
            if agrees(first[1], expected, mirror) and not agrees(first[0], mine, mirror):
                inconsistent.append((record["kind"], record["smiles"], first[0], mine))
    total = sum(counts.values()) + sum(wrong.values())
    print(f"{len(records)} records, {total} labels: {counts['agree']} agree, {counts['missing']} missing, "
          f"{sum(wrong.values())} wrong, {counts['explained']} differ as explained")
    for kind, count in wrong.most_common():
        print(f"  {count:5d}  {kind}  e.g. atom {examples[kind][0]}: {examples[kind][1]}")
    for kind, (atom, smiles) in sorted(missing.items()):
        print(f"  missing {kind}, e.g. atom {atom}: {smiles}")
    for kind, smiles, first, mine in inconsistent[:10]:
        print(f"  {kind} differs from the first drawing: {smiles} {first} {mine}")
    return not wrong and not inconsistent


if __name__ == "__main__":
    sys.exit(0 if main() else 1)
