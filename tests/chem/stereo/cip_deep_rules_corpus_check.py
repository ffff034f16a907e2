"""R/S, r/s, E/Z and e/z of `probe stereo` against RDKit's new CIP labeller where only the deep sequence
rules decide: pseudo-asymmetric centres (rings of 4-substituted cyclohexyl chains, mirror-image ligands),
branched chains with many centres told apart by their like and unlike pairs, isotopes on double bonds,
sulfur centres with doubly bonded oxygen, sulfur or isotopic oxygen, sulfonium ions, sulfoximines,
phosphine imides and aziridine nitrogens with their lone pair as fourth ligand, double bonds in large
rings, and centres made stereogenic by a ring double bond or by the centres across a spiro junction. Every scaffold
comes in all its stereoisomers (a random sample where there are very many), each drawn in 2D with wedges,
mirrored, and embedded in 3D without wedges. RDKit perceives stereo here by its newer perception, which
finds the centres that only other centres or ring configurations make stereogenic. Every letter must be
RDKit's, and no other letter may be given, except where KNOWN or `alike_spiro_junction` explains why the
rules give another."""

import collections
import itertools
import json
import pathlib
import random
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem, rdDepictor

from stereo_corpus import labels_of, probe_path

RDLogger.DisableLog("rdApp.*")
# The perception of potential stereo finds centres that only other centres or ring configurations make
# stereogenic (a carbinol between a cis and a trans 4-methylcyclohexyl), as the sequence rules do.
Chem.SetUseLegacyStereoPerception(False)

KINDS = {
    "pseudo-asymmetric": [
        "CC1CCC(CC1)C1CCC(C)CC1", "CC1CCC(CC1)C1CCC(CC1)C1CCC(C)CC1", "CC1CCC(CC1)CC1CCC(C)CC1",
        "OC1CCC(CC1)C1CCC(O)CC1", "CC1CCC(CC1)C(O)C1CCC(C)CC1", "CC1CC(C1)C(O)C1CC(C)C1",
        "CC(Cl)C(O)C(C)Cl", "OCC(O)C(O)C(O)CO", "OC(=O)C(O)C(O)C(O)C(=O)O", "FC(Br)(C(C)Cl)C(C)Cl",
        "CC(O)C(C(C)O)C(C)O", "CC1CCC(CC1)N1CCC(C)CC1", "OC1CC(C1)C1CC(O)C1",
    ],
    "like and unlike": [
        "CC(O)C(C(C)O)C(C(C)O)C(C)O", "CC(O)C(O)C(C(O)C(C)O)C(O)C(C)O", "CC(Cl)C(C(C)Cl)C(C(C)Br)C(C)Br",
        "CC(N)C(C)C(O)C(C)C(C)N", "CC(O)CC(C(C)O)CC(C)O", "OCC(O)C(O)C(C(O)C(O)CO)C(O)C(O)CO",
        "CC(O)C(C)C(C(C)C(C)O)C(C)C(C)O", "CC(Cl)C(O)C(C(O)C(C)Cl)C(O)C(C)Cl", "CC(F)C(C(C)F)(O)C(C(C)F)C(C)F",
        "CC(O)C(O)C(C(O)C(C)O)(C(O)C(C)O)C(O)C(C)O", "CC(O)C(O)C(C(O)C(C)Cl)(C(O)C(C)Cl)C(O)C(C)O",
    ],
    "isotopes on double bonds": [
        "OC([16OH])=C(O)[18OH]", "OC([17OH])=C(O)[18OH]", "OC([16OH])=C(O)[17OH]", "CC([13CH3])=C(C)[2H]",
        "CC=C(C)[13CH3]", "OC([18OH])=CC", "[2H]C(C)=C(C)[13CH3]", "CC(=C[2H])C", "C[13C](C)=CC",
        "OC(C=C)C=[13CH2]", "O[16CH2]C(CO)=CC", "[13CH3]C=CC(C)C",
    ],
    "sulfur and large rings": [
        "CO[S@](=O)(=S)c1ccccc1", "C[S@](=[17O])(=[18O])c1ccccc1", "C[S@](=O)(=[18O])c1ccccc1",
        "CC[S@](=O)(=[17O])C", "C[S@](=O)(=S)CC", "CO[S@](=O)(=[18O])OC(C)C", "C[S@@](=O)(=[18O])CC(N)C(=O)O", "C1Cc2ccc(cc2)C=Cc2ccc(cc2)CCC1", "C1CCc2ccc(cc2)C=Cc2ccc(cc2)CCC1",
        "C1CCCc2cccc(c2)C=Cc2cccc(c2)CC1", "OC(=O)C1=CCCCCCCC1", "CC1=CCCCCCCCC1",
    ],
    "sulfonium, sulfoximine and aziridine centres": [
        "C[S@+](CC)c1ccccc1", "C[S@+]([O-])c1ccccc1", "C[Se@+](CC)c1ccccc1", "C[S@@](=O)(=NC)c1ccccc1",
        "C[S@@](=O)(=N)CC", "C[P@](=NC)(CC)c1ccccc1", "CC[N@]1CC1C", "Cl[N@]1CC1C",
    ],
    "ring double bonds and spiro junctions": [
        "CC1CCC(=NO)CC1", "CC1CCC(=CC(=O)O)CC1", "OC1CCC(=CCl)CC1", "CC1CCC2(CC1)CCC(C)CC2", "CC1CC2(C1)CC(C)C2",
        "CC1CCC(CC1)=C1CCC(C)CC1", "OC(=O)C=C1CC2(C1)CC(C)C2",
    ],
}
MAX_ISOMERS = 64

# (SMILES of the record as RDKit reads it, atom number): why RDKit's letter is not the rules' one.
KNOWN = {
    # The carbon between three CH(OH)CH(OH)CH2OH branches whose centres are R,R, S,S and S,R: the unlike
    # branch ranks last by rule 4b and the two like ones are mirror images, so the centre is pseudo-
    # asymmetric by rule 5. RDKit labels it s in one epimer and drops it from the other (its canonical
    # SMILES loses the centre), so a 3D shape of that epimer gets r here and nothing from RDKit.
    ("OC[C@@H](O)[C@H](O)C([C@H](O)[C@H](O)CO)[C@H](O)[C@@H](O)CO", "7"): "r",
    # The same epimer's mirror image, where the centre keeps its letter, as a pseudo-asymmetric one does.
    ("OC[C@@H](O)[C@H](O)C([C@@H](O)[C@@H](O)CO)[C@H](O)[C@@H](O)CO", "7"): "s",
}


def alike_spiro_junction(mol, index):
    """A spiro atom whose four ring neighbours are alike in constitution (3,9-dimethylspiro[5.5]undecane).
    Each ring's two paths hold a centre seen from either side, R and S; a path of one ring and the path
    of the other ring that holds the same letter are alike by every rule, so the rules rank no ligands
    there and the atom gets no letter: the structure's chirality is that of its axis. RDKit gives one."""
    atom = mol.GetAtomWithIdx(index)
    rings = [set(ring) for ring in mol.GetRingInfo().AtomRings() if index in ring]
    if atom.GetDegree() != 4 or len(rings) != 2 or rings[0] & rings[1] != {index}:
        return False
    ranks = Chem.CanonicalRankAtoms(mol, breakTies=False, includeChirality=False)
    return len({ranks[n.GetIdx()] for n in atom.GetNeighbors()}) == 1


def isomers(smiles, rand):
    """Every stereoisomer of the scaffold, each once, from every centre and double bond that RDKit's
    perception of potential stereo finds (ring centres and pseudo-asymmetric ones among them)."""
    base = Chem.MolFromSmiles(smiles)
    # A centre that the scaffold gives a configuration of is taken too: RDKit does not look for centres at
    # sulfur with two double bonds.
    elements = [(a.GetIdx(), None) for a in base.GetAtoms() if a.GetChiralTag() != Chem.ChiralType.CHI_UNSPECIFIED]
    for info in Chem.FindPotentialStereo(base):
        if any(index == info.centeredOn and ends is None for index, ends in elements):
            continue
        if info.type == Chem.StereoType.Atom_Tetrahedral:
            elements.append((info.centeredOn, None))
        elif info.type == Chem.StereoType.Bond_Double:
            ends = [a for a in info.controllingAtoms[:2] if a != Chem.StereoInfo.NOATOM][:1] + \
                   [a for a in info.controllingAtoms[2:] if a != Chem.StereoInfo.NOATOM][:1]
            elements.append((info.centeredOn, ends))
    choices = list(itertools.product((0, 1), repeat=len(elements)))
    if len(choices) > 4 * MAX_ISOMERS:
        choices = rand.sample(choices, 4 * MAX_ISOMERS)
    found = {}
    for choice in choices:
        mol = Chem.Mol(base)
        for (index, ends), side in zip(elements, choice):
            if ends is None:
                mol.GetAtomWithIdx(index).SetChiralTag(
                    Chem.ChiralType.CHI_TETRAHEDRAL_CW if side else Chem.ChiralType.CHI_TETRAHEDRAL_CCW)
            else:
                bond = mol.GetBondWithIdx(index)
                bond.SetStereoAtoms(*ends)
                bond.SetStereo(Chem.BondStereo.STEREOCIS if side else Chem.BondStereo.STEREOTRANS)
        canonical = Chem.MolToSmiles(mol)
        found.setdefault(canonical, Chem.MolFromSmiles(canonical))
    isomers = [m for m in found.values() if m is not None]
    return isomers if len(isomers) <= MAX_ISOMERS else rand.sample(isomers, MAX_ISOMERS)


def drawn(mol):
    copy = Chem.Mol(mol)
    rdDepictor.Compute2DCoords(copy)
    Chem.WedgeMolBonds(copy, copy.GetConformer())
    return Chem.MolToMolBlock(copy)


def mirrored(block):
    """The mirror image of a drawing: x turned round, the wedges kept."""
    lines = block.splitlines()
    for i in range(4, 4 + int(lines[3][0:3])):
        lines[i] = f"{-float(lines[i][0:10]):10.4f}" + lines[i][10:]
    return "\n".join(lines) + "\n"


def embedded(mol):
    """A 3D shape of the isomer, its hydrogens dropped again and no wedges written; None when it cannot be
    embedded with the configuration asked for."""
    full = Chem.AddHs(mol)
    if AllChem.EmbedMolecule(full, randomSeed=0xF00D) != 0:
        return None
    shaped = Chem.RemoveHs(full)
    Chem.AssignStereochemistryFrom3D(shaped)
    if Chem.MolToSmiles(shaped) != Chem.MolToSmiles(mol):
        return None
    block = Chem.MolToMolBlock(shaped)
    lines = block.splitlines()
    atoms, bonds = int(lines[3][0:3]), int(lines[3][3:6])
    for i in range(4 + atoms, 4 + atoms + bonds):
        lines[i] = lines[i][:9] + "  0" + lines[i][12:]
    return "\n".join(lines) + "\n"


def records():
    rand = random.Random(56)
    for kind, scaffolds in KINDS.items():
        for smiles in scaffolds:
            for mol in isomers(smiles, rand):
                flat = drawn(mol)
                yield kind, "2D", flat
                yield kind, "2D mirrored", mirrored(flat)
                if (block := embedded(mol)) is not None:
                    yield kind, "3D", block


def main():
    written = []
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / "deep_rules.sdf"
        with open(path, "w") as out:
            for kind, shape, block in records():
                mol = Chem.MolFromMolBlock(block, removeHs=False)
                if mol is None:
                    continue
                out.write(block + "$$$$\n")
                labels = labels_of(mol)
                explained = {a for a in labels if alike_spiro_junction(mol, int(a) - 1)}
                written.append((kind, shape, labels, Chem.MolToSmiles(mol), explained))
        out = subprocess.run([str(probe_path()), "stereo", str(path)], capture_output=True, text=True,
                             check=True).stdout
    ours = [json.loads(line).get("stereo", {}) for line in out.splitlines()]
    assert len(ours) == len(written), f"{len(ours)} records, {len(written)} written"
    counts = collections.defaultdict(collections.Counter)
    examples = {}
    for mine, (kind, shape, expected, smiles, explained) in zip(ours, written):
        for atom in set(mine) | set(expected):
            theirs, given = expected.get(atom), mine.get(atom)
            if (KNOWN.get((smiles, atom)) == given and theirs is None) or (atom in explained and given is None):
                counts[kind]["explained"] += 1
                continue
            outcome = "right" if theirs == given else "missing" if given is None else "wrong" if theirs else "extra"
            counts[kind][outcome] += 1
            if outcome != "right":
                examples.setdefault((kind, f"{theirs} given as {given} ({shape})"), (atom, smiles))
    for kind in KINDS:
        c = counts[kind]
        print(f"{kind}: {c['right']} right, {c['wrong']} wrong, {c['missing']} missing, {c['extra']} extra, "
              f"{c['explained']} differ as explained")
    for (kind, what), (atom, smiles) in sorted(examples.items()):
        print(f"  {kind}: {what}, e.g. atom {atom}: {smiles}")
    print(f"{len(written)} records")
    return not examples


if __name__ == "__main__":
    sys.exit(0 if main() else 1)
